// hatrush records as players and support run it: every save file as one line of JSON, damaged
// files named as such, and nothing in the data directory changed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "app/GameApp.h"
#include "flow/PlayerSelectManager.h"
#include "foundation/File.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SaveWorld.h"

using testing_support::RunHatrush;

namespace {

namespace fs = std::filesystem;

// HATRUSH_SOURCE_DIR is a macro holding a plain literal, and two literals cannot be joined with +,
// so it becomes a std::string first.
const std::string kAssets = std::string(HATRUSH_SOURCE_DIR) + "/assets";

/// Every file of a directory with its bytes and modification time.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(
    const testing_support::SaveWorld& saves) {
  // The map sorts by name, so comparing two snapshots does not depend on the order in which the
  // directory lists its files. The time beside the bytes also catches a file rewritten with the
  // same content.
  std::map<std::string, std::pair<std::string, fs::file_time_type>> out;
  for (const auto& name : saves.Files()) {
    out[name] = {saves.Read(name), fs::last_write_time(saves.PathOf(name))};
  }
  return out;
}

}  // namespace

TEST(RecordsCommand, PrintsEachSaveFileAsOneLineAndMarksDamagedOnesWithoutChangingAnything) {
  testing_support::SaveWorld saves;
  // The name mixes a letter outside ASCII with quotes: the first must come out unchanged, the
  // second escaped.
  PlayerSelectManager::Data::instance().playerName = "Zoë \"Z\"";
  PlayerSelectManager::Data::Save();
  saves.Write("(GameData).ea", "\x01\x02 not a save file");
  // Each line break of a valid record is printed as one space. The break and the two spaces of
  // indent after the brace therefore become the three spaces in the expected line.
  saves.Write("(Loader+Data).ea", Tavi::File::Encode("{\n  \"isPolicyAccepted\": true\n}"));
  // Neither this log nor the unfinished write below ends in .ea, so the command has to leave both
  // out.
  saves.Write("analytics.ndjson", "{\"event\":\"Start\"}\n");
  saves.Write(".(GameData).ea.Ab12Cd", "an unfinished write");
  const auto before = Snapshot(saves);

  const auto r =
      RunHatrush({"records", "--data-dir", saves.dataDir().string(), "--assets", kAssets});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Comparing the whole output also checks the order by name and that nothing else is listed. The
  // damaged first file neither stops the other two nor changes the exit code.
  EXPECT_EQ(
      r.output,
      "(GameData).ea damaged: not a serialized stream (no stream header)\n"
      "(Loader+Data).ea {   \"isPolicyAccepted\": true }\n"
      "(PlayerSelectManager+Data).ea "
      "{\"playerName\":\"Zoë \\\"Z\\\"\",\"currentCharacter\":0,\"currentVersion\":\"1.0\"}\n");
  EXPECT_EQ(Snapshot(saves), before) << "records never writes";
}

TEST(RecordsCommand, AMissingDataDirectoryHasNoRecordsAndIsNotCreated) {
  testing_support::TempDir dir;
  const fs::path missing = dir.path() / "nothing-here";
  const auto r = RunHatrush({"records", "--data-dir", missing.string(), "--assets", kAssets});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.output.find("no save files"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(missing));
}

TEST(RecordsCommand, TheHelpNamesTheCommandAndOnlyItsOwnOptionsAreAccepted) {
  const auto help = RunHatrush({"--help"});
  EXPECT_NE(help.output.find("hatrush records [--data-dir DIR] [--assets DIR]"), std::string::npos)
      << help.output;
  // The option --frames belongs to play, as the next test uses it; records refuses it with exit
  // code 2.
  EXPECT_EQ(RunHatrush({"records", "--frames", "3"}).exitCode, 2);
}

TEST(RecordsCommand, PlayKeepsItsSavesInTheDataDirectoryGiven) {
  testing_support::TempDir dir;
  // The game runs inside the test process here, so the data directory it chose can be read
  // afterwards.
  const int status = app::RunGame(
      {"--headless", "--scene", "Demo_Core", "--frames", "1", "--data-dir", dir.path().string()});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(engine::DataDirectory::Location(), dir.path());
  // The location is shared by the whole process and would otherwise still name this temporary
  // directory in later tests.
  engine::DataDirectory::Reset();
}

TEST(RecordsCommand, EveryEntryWithASaveFileNameIsOneLineEvenWhenItCannotBeRead) {
  testing_support::SaveWorld saves;
  fs::create_directories(saves.PathOf("(Folder).ea"));
  // Opening a FIFO for reading waits until somebody writes to it, so the command has to tell the
  // kind of entry before it reads.
  ASSERT_EQ(mkfifo(saves.PathOf("(Fifo).ea").c_str(), 0644), 0);
  fs::create_symlink(saves.dataDir() / "gone", saves.PathOf("(Link).ea"));
  // A line break in a name would split the entry over two lines. It is printed as \n, and the
  // backslash is doubled so that the two cannot be confused.
  saves.Write("(Two\nLines)\\.ea", "x");
  saves.Write("(Bell\a).ea", Tavi::File::Encode("{}"));
  const auto r = RunHatrush({"records", "--data-dir", saves.dataDir().string()});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output,
            "(Bell\\x07).ea {}\n"
            "(Fifo).ea damaged: a FIFO, not a file\n"
            "(Folder).ea damaged: a directory, not a file\n"
            "(Link).ea damaged: a link to nothing\n"
            "(Two\\nLines)\\\\.ea damaged: not a serialized stream (no stream header)\n");
}
