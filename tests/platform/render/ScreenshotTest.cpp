#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/render/PngFile.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempAssets.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
  int r, g, b;
};

/// Runs the real program on the demo scene without a display (SDL's offscreen driver) and looks
/// at the picture it writes.
class Screenshot : public ::testing::Test {
 protected:
  /// Runs hatrush on SDL's offscreen driver; its messages go to output.
  int Run(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--data-dir", (dir / "data").string()};
    all.insert(all.end(), args.begin(), args.end());
    const testing_support::ProgramResult r =
        testing_support::RunHatrush(all, "SDL_VIDEODRIVER=offscreen");
    output = r.output;
    return r.exitCode;
  }
  Rgb Pixel(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  static bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
  }

  testing_support::TempDir temp;
  const fs::path& dir = temp.path();
  std::string output;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

TEST_F(Screenshot, TheDemoSceneDrawnWithoutADisplayLooksAsDesigned) {
  const fs::path shot = dir / "demo.png";
  const int status =
      Run({"--scene", "Demo_Render", "--frames", "60", "--screenshot", shot.string()});
  if (status == 4 && output.find("no screenshot") == std::string::npos) {
    GTEST_SKIP() << "no OpenGL context can be made here: " << output;
  }
  ASSERT_EQ(status, 0) << output;
  std::string error;
  ASSERT_TRUE(engine::ReadPngFile(shot, width, height, pixels, error)) << error;
  ASSERT_EQ(width, 540) << "the portrait window's default size";
  ASSERT_EQ(height, 960);

  // The sky over the course: a clear blue.
  const Rgb sky = Pixel(270, 20);
  EXPECT_GT(sky.b, 220);
  EXPECT_GT(sky.b - sky.r, 50);
  // Grass beside the course on both sides.
  for (int x : {20, 520}) {
    const Rgb grass = Pixel(x, 300);
    EXPECT_GT(grass.g - grass.r, 50) << x;
    EXPECT_GT(grass.g - grass.b, 50) << x;
  }
  // The pink track near the camera.
  const Rgb track = Pixel(270, 940);
  EXPECT_GT(track.r, 170);
  EXPECT_GT(track.r - track.g, 40);
  // The studio's purple background through the render texture: on the HUD card (overlay) and
  // on the big screen over the finish (a 3D quad; flying confetti may cover single pixels).
  EXPECT_TRUE(Near(Pixel(40, 40), {158, 107, 255}, 6));
  int screenHits = 0;
  for (int x : {190, 200, 210, 345, 350}) {
    for (int y : {120, 130, 200})
      screenHits += Near(Pixel(x, y), {158, 107, 255}, 8) ? 1 : 0;
  }
  EXPECT_GE(screenHits, 12) << "of 15 points on the big screen's edge";
  // The jump button of the HUD, bottom right.
  EXPECT_TRUE(Near(Pixel(460, 820), {255, 184, 26}, 10));
}

TEST_F(Screenshot, APictureThatCannotBeWrittenWholeExitsWith4) {
  // /dev/full takes the file open and refuses every byte, as a full disk does.
  const struct {
    const char* what;
    std::string file;
  } cases[] = {{"a full disk", "/dev/full"},
               {"a missing folder", (dir / "no/such/x.png").string()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int status = Run({"--scene", "Demo_Render", "--frames", "2", "--screenshot", c.file});
    if (status == 4 && output.find("no screenshot") == std::string::npos) {
      GTEST_SKIP() << "no OpenGL context can be made here: " << output;
    }
    EXPECT_EQ(status, 4) << output;
    EXPECT_NE(output.find("hatrush: no screenshot: cannot write " + c.file), std::string::npos)
        << output;
  }
}

TEST_F(Screenshot, AHeadlessRunWarnsThatItDrawsNoPicture) {
  const fs::path shot = dir / "never.png";
  EXPECT_EQ(
      Run({"--headless", "--scene", "Demo_Render", "--frames", "2", "--screenshot", shot.string()}),
      0);
  EXPECT_NE(output.find("--screenshot needs the window"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
