// The shop's thumbnails drawn for real by the OpenGL backend (SDL's offscreen driver without a
// display): a card in sight shows its hat on a clear background, and the hat turns. Skips where
// no OpenGL context can be made.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/UiPointerBridge.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "shop/ShopDataBase.h"
#include "shop/ShopItem.h"
#include "shop/ShopManager.h"
#include "tests/platform/render/OffscreenWindow.h"
#include "tests/support/GameWorld.h"

namespace {

// Holds an offscreen window with its OpenGL context and a game world that draws into it. The
// window must exist before the backend is created and must outlive the world.
class ShopThumbnailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = rendertest::OpenOffscreenWindow(270, 480, error);
    // The skip leaves SetUp at once with game still null. TearDown runs all the same, and
    // resetting an empty pointer does nothing.
    if (!window) GTEST_SKIP() << "no OpenGL context here: " << error;
    game = std::make_unique<testing_support::GameWorld>();
    app::ConnectUserInterface(game->world());
    renderer().SetBackend(std::make_unique<engine::GlRenderBackend>(1));
  }
  void TearDown() override {
    // The world goes first because its renderer still needs the window's OpenGL context while it
    // is torn down.
    game.reset();
    window.reset();
    rendertest::RestoreScreen();
  }
  engine::RenderSystem& renderer() { return game->world().GetSystem<engine::RenderSystem>(); }
  // Reads a texture back as RGBA, four bytes a pixel.
  std::vector<uint8_t> pixels(const engine::Texture& texture) {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(renderer().ReadTexturePixels(texture, rgba));
    return rgba;
  }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<testing_support::GameWorld> game;
};

}  // namespace

TEST_F(ShopThumbnailTest, ACardInSightShowsItsTurningHatOnAClearBackground) {
  game->Load("Home");
  game->world().RunFrames(1);
  ShopManager& shop = *ShopManager::instance;
  // Cards are listed first and their studios follow later, so each is waited for in turn, the
  // second with a larger limit.
  ASSERT_TRUE(game->world().RunUntil([&] { return !shop.ListedCards().empty(); }, 60));
  ShopItem* first = shop.ListedCards().front();
  ASSERT_TRUE(game->world().RunUntil([&] { return first->loaded; }, 600)) << "its studio exists";
  shop.OpenShop();
  game->world().RunFrames(3);
  ASSERT_TRUE(first->rendering);
  const engine::Texture& picture = *ShopDataBase::GetTexture(first->id);
  ASSERT_EQ(first->render->texture.get(), &picture);
  const std::vector<uint8_t> now = pixels(picture);
  ASSERT_EQ(now.size(), static_cast<size_t>(picture.width() * picture.height() * 4));
  size_t covered = 0;
  // Starts at byte 3 and steps by 4 to visit only the alpha of each pixel; one counts as covered
  // when it is more than half opaque.
  for (size_t i = 3; i < now.size(); i += 4)
    covered += now[i] > 128 ? 1 : 0;
  const size_t all = now.size() / 4;
  // For a picture of 100 by 100, the hat must cover more than 500 and fewer than 9000 of its 10000
  // pixels.
  EXPECT_GT(covered, all / 20) << "the hat fills a good part of the picture";
  EXPECT_LT(covered, all * 9 / 10) << "around it the card shows through";
  EXPECT_EQ(now[3], 0) << "the top left corner is clear";

  game->RunSeconds(1.0);
  EXPECT_NE(pixels(picture), now) << "a second later the hat has turned";
}
