// The program started on each kind of damaged save: it plays, keeps the player's file as
// <name>.damaged, says which file and why, and writes the defaults; `hatrush records` called the
// same file damaged for the same reason before, and good after.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/DamagedSaves.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SaveWorld.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunHatrush;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The line records prints for file, without the file name.
std::string RecordsLine(const fs::path& dataDir, const std::string& file) {
  const auto r = RunHatrush({"records", "--data-dir", dataDir.string()});
  std::istringstream lines(r.output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.starts_with(file + " ")) return line.substr(file.size() + 1);
  }
  return "(no line) " + r.output;
}

/// Runs the first race long enough for every record it reads (the worn hat is put on after the
/// count-down) and returns its output; the status must be 0.
std::string Play(const fs::path& dataDir) {
  const auto r = RunHatrush(
      {"--headless", "--scene", "Level_0", "--frames", "420", "--data-dir", dataDir.string()});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return r.output;
}

std::vector<testing_support::DamagedCase> Cases() {
  testing_support::SaveWorld world;  // the shipped settings, to encode the files
  return testing_support::DamagedCases();
}

class DamagedSaves : public ::testing::TestWithParam<testing_support::DamagedCase> {};

}  // namespace

TEST_P(DamagedSaves, TheGameRunsKeepsTheFileWritesDefaultsAndRecordsAgrees) {
  const testing_support::DamagedCase& c = GetParam();
  testing_support::TempDir data;
  std::ofstream(data.path() / c.file, std::ios::binary) << c.bytes;

  const std::string before = RecordsLine(data.path(), c.file);
  ASSERT_TRUE(before.starts_with("damaged: ")) << before;
  const std::string problem = before.substr(9);
  EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;

  const std::string output = Play(data.path());
  EXPECT_NE(output.find((data.path() / c.file).string() + ": " + problem), std::string::npos)
      << output;
  EXPECT_EQ(ReadFile(data.path() / (c.file + ".damaged")), c.bytes);
  EXPECT_TRUE(RecordsLine(data.path(), c.file).starts_with("{")) << "the defaults are written";
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedSaves, ::testing::ValuesIn(Cases()), [](const auto& info) {
  std::string name;
  for (const char ch : std::string(info.param.what))
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  return name;
});

TEST(DamagedSaveEntries, AFolderAFifoOrADanglingLinkInPlaceOfASaveIsReportedAndMovedAside) {
  const std::string file = testing_support::kIdentity;
  for (const char* kind : {"folder", "fifo", "link"}) {
    SCOPED_TRACE(kind);
    testing_support::TempDir data;
    const fs::path path = data.path() / file;
    if (std::string(kind) == "folder") fs::create_directories(path / "photos");
    if (std::string(kind) == "fifo") {
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    }
    if (std::string(kind) == "link") fs::create_symlink(data.path() / "gone", path);
    EXPECT_TRUE(RecordsLine(data.path(), file).starts_with("damaged: "));
    Play(data.path());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_NE(fs::symlink_status(data.path() / (file + ".damaged")).type(),
              fs::file_type::not_found);
    EXPECT_TRUE(RecordsLine(data.path(), file).starts_with("{"));
  }
}
