// Damaged save files of the game's own records, as a hostile user or a failing disk leaves them:
// every one opens on the record's defaults, is kept beside the save as <name>.damaged, is
// reported with its file and reason, and is judged the same way by the check `hatrush records`
// makes. Good files next to them open unchanged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "actors/Character.h"
#include "flow/GameConfig.h"
#include "flow/PlayerMatchManager.h"
#include "flow/PlayerSelectManager.h"
#include "foundation/Cryptography.h"
#include "foundation/Device.h"
#include "foundation/File.h"
#include "foundation/StringContainer.h"
#include "platform/core/Log.h"
#include "shop/ShopManager.h"
#include "tests/support/DamagedSaves.h"
#include "tests/support/SaveWorld.h"

namespace {

namespace fs = std::filesystem;
using Tavi::File;

using testing_support::Bot;
using testing_support::DamagedCase;
using testing_support::DamagedCases;
using testing_support::kIdentity;
using testing_support::kMatch;
using testing_support::kShop;
using testing_support::Match;
using testing_support::Saved;

// Looks at a save file in two ways: by opening its record, which may replace the file, and by
// inspecting it, as the records check does. Both outcomes are reduced to strings so that the tests
// can compare them directly.
class DamagedSaveFileTest : public ::testing::Test {
 protected:
  /// What opening the record of file gives, as JSON.
  static std::string OpenAndDescribe(const std::string& file) {
    // Any name other than kIdentity and kShop is taken for the match record, here and in Defaults.
    // A further save file needs a branch in both, or it would be compared as a match.
    if (file == kIdentity) return File::Open<PlayerSelectManager::Data>("")->ToJson();
    if (file == kShop) return File::Open<ShopManager::Data>("")->ToJson();
    return File::Open<PlayerMatchManager::Data>("")->ToJson();
  }
  // Taken from a freshly constructed record, so the tests follow when a default value changes.
  static std::string Defaults(const std::string& file) {
    if (file == kIdentity) return PlayerSelectManager::Data().ToJson();
    if (file == kShop) return ShopManager::Data().ToJson();
    return PlayerMatchManager::Data().ToJson();
  }
  /// What `hatrush records` decides about the file: "" for good, else the problem.
  std::string RecordsVerdict(const std::string& file) {
    std::string json, problem;
    return File::Inspect(saves.PathOf(file).string(), json, problem) ? "" : problem;
  }

  testing_support::SaveWorld saves;
};

}  // namespace

TEST_F(DamagedSaveFileTest, EachDamagedFileOpensOnDefaultsIsKeptAndIsJudgedAlikeByRecords) {
  for (const DamagedCase& c : DamagedCases()) {
    SCOPED_TRACE(c.what);
    // Each case starts afresh, so that no record or setting of the case before decides the result.
    saves.Restart();
    saves.Write(c.file, c.bytes);
    // The verdict has to be taken before the record opens, since opening moves the damaged file
    // aside and puts good defaults in its place.
    const std::string verdict = RecordsVerdict(c.file);
    EXPECT_NE(verdict.find(c.problem), std::string::npos) << "records says: " << verdict;

    engine::Log::Capture log;
    EXPECT_EQ(OpenAndDescribe(c.file), Defaults(c.file));
    // Expects the whole verdict in the log, not just the fragment c.problem, so the two paths must
    // give the same reason word for word.
    EXPECT_TRUE(log.Contains(saves.PathOf(c.file).string() + ": " + verdict)) << log.text();
    EXPECT_TRUE(log.Contains("kept as " + c.file + ".damaged"));
    EXPECT_EQ(saves.Read(c.file + ".damaged"), c.bytes) << "the player's file is kept";
    EXPECT_EQ(RecordsVerdict(c.file), "") << "the defaults replace it";
  }
}

TEST_F(DamagedSaveFileTest, GoodFilesBesideThemOpenUnchangedAndRecordsAgrees) {
  // The number of colours a bot of character 1 needs comes from the game's configuration, so the
  // hatless bot below stays exactly at its limit if the character changes.
  const int parts = GameConfig::Require().data.characters[1]->SkinPartCount();
  ASSERT_GT(parts, 0);
  // Values at the edge of what is accepted, to catch a check that is one too strict: 3.4e38, for
  // instance, lies just below the largest float, about 3.4028e38.
  const DamagedCase good[] = {
      {"the last character", kIdentity, Saved(R"({"playerName":"Zed","currentCharacter":1})"), ""},
      {"the last worn item", kShop, Saved(R"({"equiptItem":30,"unlockedItems":[0,30]})"), ""},
      {"a bot without a hat and exactly its parts' colours", kMatch,
       Saved(Match("[0,1]", "[" + Bot(1, -1, parts) + "," + Bot(0, 30, 6) + "]")), ""},
      {"a float at the edge of its range", kMatch,
       Saved(Match("[]", "[" + Bot(1, 0, 6, "3.4e38") + "]")), ""},
  };
  for (const DamagedCase& c : good) {
    SCOPED_TRACE(c.what);
    saves.Restart();
    saves.Write(c.file, c.bytes);
    EXPECT_EQ(RecordsVerdict(c.file), "");
    engine::Log::Capture log;
    // Each of these records differs from the defaults, so equality here would mean that the file
    // was silently dropped.
    EXPECT_NE(OpenAndDescribe(c.file), Defaults(c.file));
    EXPECT_FALSE(log.Contains("Can't deserialize"));
    EXPECT_FALSE(saves.Exists(c.file + ".damaged"));
    EXPECT_EQ(saves.Read(c.file), c.bytes) << "a good file is not rewritten on opening";
  }
}

TEST_F(DamagedSaveFileTest, WhatIsNoFileAtTheSavesNameIsMovedAsideNeverWaitedOnOrFollowed) {
  // Each make puts something other than an ordinary small file at the path. A FIFO without a
  // writer would block a plain open for reading, so the kind must be known before the content is
  // read. A failed ASSERT inside a lambda leaves only that lambda; the test goes on.
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* problem;
  } cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "inner"); }, "a directory"},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "a FIFO"},
      {"a link to nothing", [](const fs::path& p) { fs::create_symlink("/nonexistent/x", p); },
       "a link to nothing"},
      {"a file of 3 GiB",
       [](const fs::path& p) {
         const int fd = ::open(p.c_str(), O_CREAT | O_WRONLY, 0644);
         ASSERT_GE(fd, 0);
         // 3LL << 30 is 3,221,225,472 bytes, more than a 32-bit int can hold, hence the LL. The
         // accepted limit is 1048576, 1 MiB.
         ASSERT_EQ(::ftruncate(fd, 3LL << 30), 0);  // sparse: costs no disk
         ::close(fd);
       },
       "larger than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    saves.Restart();
    const fs::path path = saves.PathOf(kIdentity);
    // The path must be free first: mkfifo and create_symlink fail on an existing name. Removing a
    // file that is not there is no error.
    fs::remove(path);
    c.make(path);
    EXPECT_NE(RecordsVerdict(kIdentity).find(c.problem), std::string::npos)
        << RecordsVerdict(kIdentity);
    engine::Log::Capture log;
    EXPECT_EQ(OpenAndDescribe(kIdentity), Defaults(kIdentity));
    EXPECT_TRUE(log.Contains(c.problem)) << log.text();
    // symlink_status does not follow links, so a link still standing at the save's name would not
    // pass as a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    // The kept link points to nothing, and exists() would follow it and report it missing;
    // symlink_status sees the link itself.
    EXPECT_NE(fs::symlink_status(saves.PathOf(kIdentity + ".damaged")).type(),
              fs::file_type::not_found);
    std::error_code ec;
    // The folder case leaves a directory with another inside, which plain remove would refuse to
    // delete.
    fs::remove_all(saves.PathOf(kIdentity + ".damaged"), ec);
  }
}

TEST_F(DamagedSaveFileTest, OnlyTheNewestDamagedFileIsKept) {
  saves.Write(kIdentity, "first damage");
  OpenAndDescribe(kIdentity);
  // Overwrites the defaults that the first opening left at this name, so the second opening finds
  // damage again and has to replace the kept file.
  saves.Write(kIdentity, "second damage");
  OpenAndDescribe(kIdentity);
  EXPECT_EQ(saves.Read(kIdentity + ".damaged"), "second damage");
}

TEST_F(DamagedSaveFileTest, WithTheLibrarysLoggingOffTheLossIsStillReportedOnceOnStandardError) {
  // Two combinations, logType 0 with the log level at Info and logType 2 with the level Off; the
  // report must reach standard error under both.
  for (const auto& [logType, level] :
       {std::pair{0, engine::Log::Level::Info}, std::pair{2, engine::Log::Level::Off}}) {
    SCOPED_TRACE(logType);
    saves.Restart();
    Tavi::Device::Require().logType = static_cast<Tavi::LogType>(logType);
    // The log level is shared by the whole process, so it is put back once the output has been
    // captured.
    const engine::Log::Level before = engine::Log::GetLevel();
    engine::Log::SetLevel(level);
    saves.Write(kIdentity, "damaged");
    testing::internal::CaptureStderr();
    OpenAndDescribe(kIdentity);
    const std::string err = testing::internal::GetCapturedStderr();
    engine::Log::SetLevel(before);
    const std::string line = "hatrush: the save file " + saves.PathOf(kIdentity).string() +
                             " is damaged (not a serialized stream (no stream header)); kept as " +
                             kIdentity + ".damaged; starting from defaults\n";
    EXPECT_NE(err.find(line), std::string::npos) << err;
    // One report holds "damaged" twice, in "is damaged (" and in the kept file's name, and only
    // the first is followed by a bracket. The first "damaged" is therefore also the last "damaged
    // (" as long as there is one report; a second would move the rfind further on.
    EXPECT_EQ(err.find("damaged"), err.rfind("damaged (")) << "reported once: " << err;
  }
}

TEST_F(DamagedSaveFileTest, TemporariesOfInterruptedSavesAreRemovedWhenTheRecordOpens) {
  PlayerSelectManager::Data::instance().playerName = "Zed";
  // Leaves a good file, so the later opening shows that clearing up temporaries does not touch the
  // save itself.
  PlayerSelectManager::Data::Save();
  // A temporary is a dot, the save's name, another dot and six characters. The ".bak" below has
  // the same start but only three, and must survive.
  saves.Write("." + kIdentity + ".a1B2c3", "half a save");
  saves.Write("." + kShop + ".Zz9Yy8", "half another");
  saves.Write("." + kIdentity + ".bak", "not one of ours");
  saves.Restart();
  EXPECT_EQ(PlayerSelectManager::Data::instance().playerName, "Zed");
  EXPECT_FALSE(saves.Exists("." + kIdentity + ".a1B2c3"));
  EXPECT_TRUE(saves.Exists("." + kShop + ".Zz9Yy8")) << "removed when its own record opens";
  EXPECT_TRUE(saves.Exists("." + kIdentity + ".bak"));
  // Called only for its side effect: the first use after the restart opens the shop record, which
  // clears that record's temporaries.
  ShopManager::Data::instance();
  EXPECT_FALSE(saves.Exists("." + kShop + ".Zz9Yy8"));
}
