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
#include "tests/support/SaveWorld.h"

namespace {

namespace fs = std::filesystem;
using Tavi::File;

const std::string kIdentity = "(PlayerSelectManager+Data).ea";
const std::string kShop = "(ShopManager+Data).ea";
const std::string kMatch = "(PlayerMatchManager+Data).ea";

/// The file holding json under the shipped settings (encrypted).
std::string Saved(const std::string& json) {
  return File::Encode(json);
}

/// The one-string container around text, with one of its bytes changed.
std::string ContainerWith(const std::string& text, size_t at, char value) {
  std::string bytes = Tavi::StringContainer::Write(text);
  bytes[at] = value;
  return bytes;
}

std::string Color(const char* r = "0.5") {
  return std::string(R"({"r":)") + r + R"(,"g":0.5,"b":0.5,"a":1})";
}

/// A bot of the match record with n model colours.
std::string Bot(int id, int hatId, int colours, const char* red = "0.5") {
  std::string list;
  for (int i = 0; i < colours; ++i)
    list += (i ? "," : "") + Color(red);
  return R"({"hatId":)" + std::to_string(hatId) + R"(,"id":)" + std::to_string(id) +
         R"(,"name":"Bot","playerColor":)" + Color() + R"(,"colors":[)" + list + "]}";
}

std::string Match(const std::string& qualified, const std::string& bots) {
  return R"({"firstTime":false,"curL":1,"isNewMatch":false,"qualified":)" + qualified +
         R"(,"playedLevels":[0],"matchesCharacters":)" + bots + "}";
}

struct DamagedCase {
  const char* what;
  std::string file;
  std::string bytes;
  const char* problem;  // part of the reason given
};

/// Every kind of damage the reader must survive. Each row crashed the game, was read as a
/// different record, or was passed by `records` while the game rejected it, before the mend.
std::vector<DamagedCase> DamagedCases() {
  const std::string identity =
      R"({"playerName":"Zed","currentCharacter":1,"currentVersion":"1.0"})";
  const std::string cipherText = Tavi::Cryptography::Encrypt(identity);
  // The same length (below 128, one byte at offset 22) with an empty last group.
  std::string padded = Tavi::StringContainer::Write(cipherText);
  padded[22] = static_cast<char>(padded[22] | 0x80);
  padded.insert(padded.begin() + 23, '\0');
  return {
      {"a number beyond a double", kIdentity,
       Saved(R"({"playerName":"Zed","currentCharacter":1e999})"), "number overflow"},
      {"a colour beyond a float", kMatch, Saved(Match("[0]", "[" + Bot(1, 0, 6, "1e300") + "]")),
       "/matchesCharacters/0/colors/0/r: expected a number within the range of a float"},
      {"text after a NUL byte", kIdentity,
       Saved(std::string(R"({"playerName":"Zed"})") + '\0' + R"(,"currentCharacter":1})"),
       "a NUL byte inside the text"},
      {"a root id that is not 1", kIdentity, ContainerWith(cipherText, 1, 2), "root id is not 1"},
      {"a header id that is not -1", kIdentity, ContainerWith(cipherText, 5, 0),
       "header id is not -1"},
      {"an object id that is not the root's", kIdentity, ContainerWith(cipherText, 18, 7),
       "the root object is not a string"},
      {"no message end", kIdentity,
       Tavi::StringContainer::Write(cipherText)
           .substr(0, Tavi::StringContainer::Write(cipherText).size() - 1),
       "no message end"},
      {"bytes after the message end", kIdentity, Tavi::StringContainer::Write(cipherText) + "xyz",
       "bytes after the message end"},
      {"a length in a padded encoding", kIdentity, padded, "padded encoding"},
      {"nesting far too deep", kIdentity,
       Saved(R"({"playerName":"Zed","extra":)" + std::string(100000, '[') +
             std::string(100000, ']') + "}"),
       "nested deeper than 256 levels"},
      {"a player figure outside the characters", kIdentity,
       Saved(R"({"playerName":"Zed","currentCharacter":2})"),
       "/currentCharacter: expected a character id from 0 to 1, found 2"},
      {"a negative player figure", kIdentity, Saved(R"({"currentCharacter":-1})"),
       "/currentCharacter: expected a character id"},
      {"a worn item below 0", kShop, Saved(R"({"equiptItem":-1,"unlockedItems":[0]})"),
       "/equiptItem: expected a catalogue index from 0 to 30, found -1"},
      {"a worn item past the catalogue", kShop, Saved(R"({"equiptItem":31})"),
       "/equiptItem: expected a catalogue index"},
      {"a bot's hat past the catalogue", kMatch, Saved(Match("[0]", "[" + Bot(1, 31, 6) + "]")),
       "/matchesCharacters/0/hatId: expected -1 (no hat) or a hat from 0 to 30, found 31"},
      {"a bot's hat below -1", kMatch, Saved(Match("[0]", "[" + Bot(1, -2, 6) + "]")),
       "/matchesCharacters/0/hatId"},
      {"a bot's figure outside the characters", kMatch,
       Saved(Match("[0]", "[" + Bot(1, 0, 6) + "," + Bot(5, 0, 6) + "]")),
       "/matchesCharacters/1/id: expected a character id from 0 to 1, found 5"},
      {"fewer colours than the figure has parts", kMatch,
       Saved(Match("[0]", "[" + Bot(1, 0, 2) + "]")),
       "/matchesCharacters/0/colors: expected a colour for each of the figure's"},
      {"a match naming a bot it does not hold", kMatch,
       Saved(Match("[0,3]", "[" + Bot(1, 0, 6) + "]")),
       "/qualified/1: the match holds no bot 3 (it has 1)"},
  };
}

class DamagedSaveFileTest : public ::testing::Test {
 protected:
  /// What opening the record of file gives, as JSON.
  static std::string OpenAndDescribe(const std::string& file) {
    if (file == kIdentity) return File::Open<PlayerSelectManager::Data>("")->ToJson();
    if (file == kShop) return File::Open<ShopManager::Data>("")->ToJson();
    return File::Open<PlayerMatchManager::Data>("")->ToJson();
  }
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
    saves.Restart();
    saves.Write(c.file, c.bytes);
    const std::string verdict = RecordsVerdict(c.file);
    EXPECT_NE(verdict.find(c.problem), std::string::npos) << "records says: " << verdict;

    engine::Log::Capture log;
    EXPECT_EQ(OpenAndDescribe(c.file), Defaults(c.file));
    EXPECT_TRUE(log.Contains(saves.PathOf(c.file).string() + ": " + verdict)) << log.text();
    EXPECT_TRUE(log.Contains("kept as " + c.file + ".damaged"));
    EXPECT_EQ(saves.Read(c.file + ".damaged"), c.bytes) << "the player's file is kept";
    EXPECT_EQ(RecordsVerdict(c.file), "") << "the defaults replace it";
  }
}

TEST_F(DamagedSaveFileTest, GoodFilesBesideThemOpenUnchangedAndRecordsAgrees) {
  const int parts = GameConfig::Require().data.characters[1]->SkinPartCount();
  ASSERT_GT(parts, 0);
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
    EXPECT_NE(OpenAndDescribe(c.file), Defaults(c.file));
    EXPECT_FALSE(log.Contains("Can't deserialize"));
    EXPECT_FALSE(saves.Exists(c.file + ".damaged"));
    EXPECT_EQ(saves.Read(c.file), c.bytes) << "a good file is not rewritten on opening";
  }
}

TEST_F(DamagedSaveFileTest, WhatIsNoFileAtTheSavesNameIsMovedAsideNeverWaitedOnOrFollowed) {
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
         ASSERT_EQ(::ftruncate(fd, 3LL << 30), 0);  // sparse: costs no disk
         ::close(fd);
       },
       "larger than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    saves.Restart();
    const fs::path path = saves.PathOf(kIdentity);
    fs::remove(path);
    c.make(path);
    EXPECT_NE(RecordsVerdict(kIdentity).find(c.problem), std::string::npos)
        << RecordsVerdict(kIdentity);
    engine::Log::Capture log;
    EXPECT_EQ(OpenAndDescribe(kIdentity), Defaults(kIdentity));
    EXPECT_TRUE(log.Contains(c.problem)) << log.text();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_NE(fs::symlink_status(saves.PathOf(kIdentity + ".damaged")).type(),
              fs::file_type::not_found);
    std::error_code ec;
    fs::remove_all(saves.PathOf(kIdentity + ".damaged"), ec);
  }
}

TEST_F(DamagedSaveFileTest, OnlyTheNewestDamagedFileIsKept) {
  saves.Write(kIdentity, "first damage");
  OpenAndDescribe(kIdentity);
  saves.Write(kIdentity, "second damage");
  OpenAndDescribe(kIdentity);
  EXPECT_EQ(saves.Read(kIdentity + ".damaged"), "second damage");
}

TEST_F(DamagedSaveFileTest, WithTheLibrarysLoggingOffTheLossIsStillReportedOnceOnStandardError) {
  for (const auto& [logType, level] :
       {std::pair{0, engine::Log::Level::Info}, std::pair{2, engine::Log::Level::Off}}) {
    SCOPED_TRACE(logType);
    saves.Restart();
    Tavi::Device::Require().logType = static_cast<Tavi::LogType>(logType);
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
    EXPECT_EQ(err.find("damaged"), err.rfind("damaged (")) << "reported once: " << err;
  }
}

TEST_F(DamagedSaveFileTest, TemporariesOfInterruptedSavesAreRemovedWhenTheRecordOpens) {
  PlayerSelectManager::Data::instance().playerName = "Zed";
  PlayerSelectManager::Data::Save();
  saves.Write("." + kIdentity + ".a1B2c3", "half a save");
  saves.Write("." + kShop + ".Zz9Yy8", "half another");
  saves.Write("." + kIdentity + ".bak", "not one of ours");
  saves.Restart();
  EXPECT_EQ(PlayerSelectManager::Data::instance().playerName, "Zed");
  EXPECT_FALSE(saves.Exists("." + kIdentity + ".a1B2c3"));
  EXPECT_TRUE(saves.Exists("." + kShop + ".Zz9Yy8")) << "removed when its own record opens";
  EXPECT_TRUE(saves.Exists("." + kIdentity + ".bak"));
  ShopManager::Data::instance();
  EXPECT_FALSE(saves.Exists("." + kShop + ".Zz9Yy8"));
}
