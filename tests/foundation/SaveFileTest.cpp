// Save files in a real temporary data directory: first start and later starts, the file
// layout, damaged and foreign files, the automatic saves on pause and quit, opening once,
// logging, and saves that fail part-way.
#include <gtest/gtest.h>

#include "foundation/Cryptography.h"
#include "foundation/DateTime.h"
#include "foundation/Device.h"
#include "foundation/File.h"
#include "foundation/FileDelegate.h"
#include "foundation/PlayerPrefs.h"
#include "foundation/Serializable.h"
#include "foundation/StringContainer.h"
#include "platform/core/Log.h"
#include "platform/data/ContentError.h"
#include "platform/services/Crypto.h"
#include "tests/support/SaveWorld.h"

using Tavi::Device;
using Tavi::File;
using Tavi::FileDelegate;
using Tavi::LogType;
using Tavi::SaveEvent;

namespace {

/// A player record with the kinds of fields the game's records have.
class Progress : public Tavi::Serializable<Progress> {
 public:
  // This text becomes the part of the file name in parentheses, so changing it makes the record
  // look for a different file.
  static constexpr std::string_view fullTypeName = "Progress";
  int coins = 0;
  bool freeSpin = true;
  std::string title = "Rookie";
  Tavi::DateTime stamp;
  std::vector<int> owned{0};
  template <class V>
  void Reflect(V& v) {
    // The order of these calls is the order of the members in the file, which kDefaultProgress
    // spells out.
    v("coins", coins);
    v("freeSpin", freeSpin);
    v("title", title);
    v("stamp", stamp);
    v("owned", owned);
  }
};

/// A second record, named like a nested class of a namespaced owner.
class Switches : public Tavi::Serializable<Switches> {
 public:
  // The dot and the plus sign go into the file name unchanged.
  static constexpr std::string_view fullTypeName = "Tests.Switches+Data";
  bool music = true;
  template <class V>
  void Reflect(V& v) {
    v("music", music);
  }
};

const std::string kProgressFile = "(Progress).ea";
const std::string kSwitchesFile = "(Tests.Switches+Data).ea";
// Has to match the member initializers of Progress and the order of its Reflect, because tests
// compare it with whole files.
const std::string kDefaultProgress =
    R"({"coins":0,"freeSpin":true,"title":"Rookie",)"
    R"("stamp":{"Year":0,"Month":0,"Day":0,"Hour":0,"Minute":0,"Second":0},"owned":[0]})";
// Searched for exactly as it stands, including the line breaks and the space before the last one.
const std::string kDamaged =
    "Can't deserialize, file format not found.\nAttemping create another file. \n";

class SaveFileTest : public ::testing::Test {
 protected:
  // Looks the settings up on each call, so no reference to them is carried across a restart.
  Device& device() { return Device::Require(); }
  /// The JSON held by a save file under the current settings, or "" if it cannot be read.
  std::string Stored(const std::string& fileName) {
    std::string json;
    std::string problem;
    if (!File::Inspect(saves.PathOf(fileName).string(), json, problem)) return "";
    return json;
  }
  /// The bytes an encrypted file of json has.
  static std::string EncryptedFile(const std::string& json) {
    // Encrypt is called without key texts and uses its defaults. Comparing the result with a file
    // works only because the same text encrypts to the same bytes each time.
    return Tavi::StringContainer::Write(Tavi::Cryptography::Encrypt(json));
  }

  testing_support::SaveWorld saves;
};

}  // namespace

TEST_F(SaveFileTest, TheFirstStartWritesTheDefaultsAndTheNextStartReadsThemBackUnchanged) {
  EXPECT_FALSE(saves.Exists(kProgressFile));
  // The first instance() call opens the record, and as there is no file yet, it also writes one.
  EXPECT_EQ(Progress::instance().coins, 0);
  ASSERT_TRUE(saves.Exists(kProgressFile)) << "the defaults are written at once";
  EXPECT_EQ(Stored(kProgressFile), kDefaultProgress);
  EXPECT_EQ(Progress::instance().path(), saves.PathOf(kProgressFile).string());
  const std::string bytes = saves.Read(kProgressFile);

  saves.Restart();
  EXPECT_EQ(Progress::instance().ToJson(), kDefaultProgress);
  // Comparing raw bytes would also notice a rewrite that changed the file, which comparing the
  // parsed members could miss.
  EXPECT_EQ(saves.Read(kProgressFile), bytes) << "reading changes nothing";
}

TEST_F(SaveFileTest, QuitWritesWhatTheOwnerChangedAndAKilledRunLosesIt) {
  // The 40 exists only in memory. The file still holds the defaults written on opening, and that
  // is what the next run reads.
  Progress::instance().coins = 40;
  saves.Restart();  // killed: no quit notification
  EXPECT_EQ(Progress::instance().coins, 0);

  Progress::instance().coins = 50;
  Progress::instance().owned.push_back(3);
  Progress::instance().stamp = Tavi::DateTime(2024, 3, 5, 14, 7, 9);
  // Here the owner's changes do reach the disk: the notification saves the record without an
  // explicit Save(), including the nested stamp and the longer list.
  saves.world().NotifyApplicationQuit();
  saves.Restart();
  EXPECT_EQ(Progress::instance().coins, 50);
  EXPECT_EQ(Progress::instance().owned, (std::vector<int>{0, 3}));
  EXPECT_EQ(Progress::instance().stamp, Tavi::DateTime(2024, 3, 5, 14, 7, 9));
}

TEST_F(SaveFileTest, AFileIsItsJsonOrTheContainerOfItsCipherText) {
  for (bool encrypt : {false, true}) {
    device().encrypt = encrypt;
    // The value differs between the rounds, 1 plain and 2 encrypted, so the file left by the first
    // round cannot satisfy the second.
    Progress::instance().coins = encrypt ? 2 : 1;
    ASSERT_TRUE(Progress::Save());
    const std::string json = Progress::instance().ToJson();
    EXPECT_EQ(saves.Read(kProgressFile), encrypt ? EncryptedFile(json) : json);
  }
}

TEST_F(SaveFileTest, ADamagedOrForeignFileIsReportedDeletedAndReplacedByTheDefaults) {
  // If part of a bad file were taken over, these 99 coins would show up in place of the default 0.
  const std::string someRecord = R"({"coins":99})";
  // The rows fail at different stages: reading the container, decrypting, parsing the JSON or
  // filling the members. Each must end in the same recovery, with the problem text logged as well.
  // The 20-byte cipher, for instance, is one full 16-byte block and 4 bytes over.
  const struct {
    const char* what;
    bool encrypt;
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"random bytes", true, "\x13\x37 garbage", "not a serialized stream"},
      {"a cut-off container", true, EncryptedFile(someRecord).substr(0, 30), "ends inside"},
      {"plain JSON read encrypted", true, someRecord, "not a serialized stream"},
      {"an encrypted file read plain", false, EncryptedFile(someRecord), "a NUL byte"},
      {"other key texts", true,
       Tavi::StringContainer::Write(Tavi::Cryptography::Encrypt(
           someRecord, "00000000000000000000", "000000000000000000", "0000000000000000")),
       ""},
      {"a cipher of 20 bytes", true,
       Tavi::StringContainer::Write(engine::Base64Encode(std::string(20, 'c'))), "16-byte blocks"},
      {"an empty file", false, "", "malformed JSON"},
      {"an empty encrypted text", true, EncryptedFile(""), "malformed JSON"},
      {"a member of the wrong kind", true, EncryptedFile(R"({"coins":"lots"})"),
       "/coins: expected an integer"},
      {"a JSON array", false, "[1,2,3]", "expected an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // instance() opens a record once per run, so each row needs a new run to read its file. The
    // settings and the bytes must be in place before instance() is called below.
    saves.Restart();
    device().encrypt = c.encrypt;
    // At level 3 the damage report is logged together with the lines for opening and saving; at
    // level 0 none of them is.
    device().logType = static_cast<LogType>(3);
    saves.Write(kProgressFile, c.bytes);
    engine::Log::Capture log;
    EXPECT_EQ(Progress::instance().ToJson(), kDefaultProgress);
    EXPECT_TRUE(log.Contains(kDamaged));
    EXPECT_TRUE(log.Contains(c.problem)) << log.text();
    // The file is read back under the same encrypt setting, so the replacement is in the form the
    // settings ask for.
    EXPECT_EQ(Stored(kProgressFile), kDefaultProgress) << "the defaults replace it on disk";
  }
}

TEST_F(SaveFileTest, AnExtraMemberIsIgnoredAndAMissingOneKeepsItsDefault) {
  device().encrypt = false;
  device().logType = static_cast<LogType>(3);
  // The file brings one unknown member, bonus, and leaves out freeSpin, stamp and owned. Neither
  // counts as damage.
  saves.Write(kProgressFile, R"({"coins":7,"bonus":{"x":1},"title":"Champ"})");
  engine::Log::Capture log;
  const Progress& p = Progress::instance();
  EXPECT_EQ(p.coins, 7);
  EXPECT_EQ(p.title, "Champ");
  EXPECT_TRUE(p.freeSpin);
  EXPECT_EQ(p.owned, std::vector<int>{0});
  EXPECT_FALSE(log.Contains(kDamaged));
  // The unknown member therefore stays on disk until the next save, which writes only the members
  // listed in Reflect.
  EXPECT_EQ(saves.Read(kProgressFile), R"({"coins":7,"bonus":{"x":1},"title":"Champ"})")
      << "a good file is not rewritten on opening";
}

TEST_F(SaveFileTest, PauseSavesEveryOpenedRecordOnlyWhenTheSettingsSaySo) {
  for (SaveEvent setting : {SaveEvent::OnPause, SaveEvent::OnQuit}) {
    SCOPED_TRACE(static_cast<int>(setting));
    // The second setting would have no effect on records that are already open, so each round
    // starts a new run.
    saves.Restart();
    device().saveEvent = setting;  // read when a record is opened
    Progress::instance().coins = 5;
    Switches::instance().music = false;
    saves.world().NotifyApplicationPause(false);
    // Switches() is a fresh temporary with the default music = true, not the shared instance,
    // which holds false by now. The file must still match the temporary.
    EXPECT_EQ(Switches().ToJson(), Stored(kSwitchesFile)) << "returning never saves";

    saves.world().NotifyApplicationPause(true);
    // With OnPause both files now hold the changes. With OnQuit they still hold the defaults until
    // the quit notification below.
    const bool saved = setting == SaveEvent::OnPause;
    EXPECT_EQ(Stored(kSwitchesFile), saved ? R"({"music":false})" : R"({"music":true})");
    EXPECT_EQ(Stored(kProgressFile).find(R"("coins":5)") != std::string::npos, saved);

    saves.world().NotifyApplicationQuit();
    EXPECT_EQ(Stored(kSwitchesFile), R"({"music":false})") << "quit always saves";
    // Puts the defaults back on disk for the next round. Otherwise its files would already hold
    // false and 5, and the check that pausing saves nothing would fail.
    Progress::instance().coins = 0;
    Switches::instance().music = true;
    Progress::Save();
    Switches::Save();
  }
}

TEST_F(SaveFileTest, QuitSavesTheRecordsInTheOrderTheyWereOpened) {
  device().logType = LogType::Info;
  // Switches is opened before Progress, and the saves are expected to follow that order.
  Switches::instance();
  Progress::instance();
  engine::Log::Capture log;
  saves.world().NotifyApplicationQuit();
  const std::string& text = log.text();
  // The event line is searched for together with the path after it, so each position belongs to a
  // particular record.
  const size_t first =
      text.find("File saved, event OnApplicationQuit\n" + saves.PathOf(kSwitchesFile).string());
  const size_t second =
      text.find("File saved, event OnApplicationQuit\n" + saves.PathOf(kProgressFile).string());
  // These checks must come before the comparison: npos is the largest size_t, so a missing second
  // line would still count as later than the first.
  ASSERT_NE(first, std::string::npos) << text;
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_LT(first, second);
}

TEST_F(SaveFileTest, InstanceOpensItsFileOnceAndTheSavesAreRegisteredOnce) {
  device().logType = LogType::Info;
  engine::Log::Capture log;
  Progress& first = Progress::instance();
  // Changed in memory only, which lets the checks below tell this object from anything read from
  // the disk.
  first.coins = 3;
  // A later instance() call that went back to the file would find damage and return the defaults,
  // not 3.
  saves.Write(kProgressFile, "changed behind the game's back");
  EXPECT_EQ(&Progress::instance(), &first);
  EXPECT_EQ(Progress::instance().coins, 3);
  EXPECT_EQ(log.Count("File Openned."), 1);
  EXPECT_TRUE(log.Contains("File Openned.\n" + saves.PathOf(kProgressFile).string()));

  FileDelegate* relay = FileDelegate::instance();
  // Stops the test here if the list is empty, because the next lines use its first element.
  ASSERT_EQ(relay->openedFiles.size(), 1u);
  EXPECT_EQ(relay->openedFiles[0].path, saves.PathOf(kProgressFile).string());
  // The entry keeps a snapshot of the text from the time of opening: it still says 0 coins while
  // the record in memory has 3.
  EXPECT_EQ(relay->openedFiles[0].jsonData, kDefaultProgress) << "as it stood when opened";

  // Opening directly always reads the file, so it meets the text written above and returns a
  // separate object. The path is already registered, so neither the list of opened files nor the
  // quit handlers grow.
  auto again = File::Open<Progress>("");  // a second open of the same file
  EXPECT_EQ(again->coins, 0) << "the damaged file was replaced by defaults";
  EXPECT_EQ(relay->openedFiles.size(), 1u);
  EXPECT_EQ(relay->onQuit.size(), 1u);
  saves.world().NotifyApplicationQuit();
  // Position 0 is the opening brace, so a find at 1 means the file begins with the 3 coins of the
  // first object and not with the 0 of the second.
  EXPECT_EQ(Stored(kProgressFile).find(R"("coins":3)"), 1u) << "the first record is the one saved";
}

TEST_F(SaveFileTest, TheSettingsDecideWhatTheLibraryLogs) {
  for (int logType : {0, 3}) {
    SCOPED_TRACE(logType);
    saves.Restart();
    device().logType = static_cast<LogType>(logType);
    // Damage before opening, followed by a quit, brings up all three kinds of message in one run:
    // the damage report, the opening and the save.
    saves.Write(kProgressFile, "damaged");
    FileDelegate::Init();  // its own start-up line is not a save-file message
    engine::Log::Capture log;
    Progress::instance();
    saves.world().NotifyApplicationQuit();
    EXPECT_EQ(log.Contains(kDamaged), logType == 3);
    EXPECT_EQ(log.Contains("File Openned.\n"), logType == 3);
    EXPECT_EQ(log.Contains("File saved, event OnApplicationQuit\n"), logType == 3);
    if (logType == 0) {
      // Stronger than the three checks above, because at level 0 no other line may appear either.
      EXPECT_EQ(log.text(), "");
    }
  }
}

TEST_F(SaveFileTest, FileNamesFollowTheRecordsFullTypeNames) {
  // These names locate files that are already on players' disks under the rule shown here, so a
  // change to a name or to the rule would make the record start again from its defaults.
  const std::pair<const char*, const char*> cases[] = {
      {"GameData", "(GameData).ea"},
      {"Loader+Data", "(Loader+Data).ea"},
      {"PlayerMatchManager+Data", "(PlayerMatchManager+Data).ea"},
      {"PlayerSelectManager+Data", "(PlayerSelectManager+Data).ea"},
      {"ShopManager+Data", "(ShopManager+Data).ea"},
      {"DyeManager+Data", "(DyeManager+Data).ea"},
      {"Tavi.Audio+Data", "(Tavi.Audio+Data).ea"},
      {"Tavi.PlayerPrefs", "(Tavi.PlayerPrefs).ea"},
  };
  for (auto [type, name] : cases)
    EXPECT_EQ(File::FileName(type, ""), name);
  // Ties the row for the preferences store to the constant the class really uses; the other rows
  // are plain texts.
  EXPECT_EQ(Tavi::PlayerPrefs::fullTypeName, "Tavi.PlayerPrefs");
  // The second argument goes between the closing parenthesis and the file type.
  EXPECT_EQ(File::FileName("GameData", "Slot2"), "(GameData)Slot2.ea");
  EXPECT_EQ(Device::path(), saves.dataDir());
  EXPECT_EQ(Device::filePath("(GameData).ea"), saves.dataDir() / "(GameData).ea");
  // The extension has to change before Switches is first opened, since opening works out the path
  // and writes the file.
  device().fileType = ".sav";
  Switches::instance();
  EXPECT_TRUE(saves.Exists("(Tests.Switches+Data).sav"));
}

TEST_F(SaveFileTest, ASaveThatFailsPartWayLeavesTheOldRecordOnDiskAndTheNewOneInMemory) {
  for (bool encrypt : {false, true}) {
    SCOPED_TRACE(encrypt);
    saves.Restart();
    device().encrypt = encrypt;
    // Taken anew in each round, because Restart() ends the run that the previous reference
    // belonged to.
    Progress& p = Progress::instance();
    p.coins = 1;
    ASSERT_TRUE(Progress::Save());
    const std::string oldBytes = saves.Read(kProgressFile);
    p.coins = 2;
    // Makes the new record far longer than the old one, so that the cuts fall at clearly different
    // places and a mixture of both records could not match the old bytes.
    p.title = std::string(300, 't');
    // These are the bytes a complete save would write. They set where the cuts fall and are
    // compared with the file at the end.
    const std::string newBytes = File::Encode(p.ToJson());
    for (long cut : {0L, 1L, 17L, static_cast<long>(newBytes.size() / 2),
                     static_cast<long>(newBytes.size() - 1)}) {
      // The number is how many bytes are written before the failure, from 0, where nothing gets
      // out, to one byte short of a complete file.
      engine::SetAtomicWriteFailureAfter(cut);
      engine::Log::Capture log;
      EXPECT_FALSE(Progress::Save()) << cut;
      EXPECT_TRUE(log.Contains("Can't save " + saves.PathOf(kProgressFile).string()));
      EXPECT_EQ(saves.Read(kProgressFile), oldBytes) << "cut after " << cut << " bytes";
      // A failed save must not roll back the record, otherwise the later retry would have nothing
      // new to write.
      EXPECT_EQ(p.coins, 2);
      for (const std::string& name : saves.Files())
        EXPECT_FALSE(name.starts_with(".")) << "no torn leftovers: " << name;
    }
    // The quit handlers meet the same failure: logged, nothing lost, no crash.
    engine::Log::Capture log;
    // The last cut is still in force here, so this save fails as well.
    saves.world().NotifyApplicationQuit();
    EXPECT_TRUE(log.Contains("Can't save"));
    EXPECT_EQ(saves.Read(kProgressFile), oldBytes);

    // A negative number turns the failure off. It is a setting outside the record, so it must be
    // reset before the save that is meant to succeed.
    engine::SetAtomicWriteFailureAfter(-1);
    ASSERT_TRUE(Progress::Save()) << "the next save writes it again";
    EXPECT_EQ(saves.Read(kProgressFile), newBytes);
  }
}

TEST_F(SaveFileTest, ADamagedFileWhoseReplacementCannotBeWrittenStillOpensWithDefaults) {
  saves.Write(kProgressFile, "damaged");
  // Fails at the first byte, so the damaged file can be deleted but the defaults cannot take its
  // place.
  engine::SetAtomicWriteFailureAfter(0);
  engine::Log::Capture log;
  EXPECT_EQ(Progress::instance().ToJson(), kDefaultProgress);
  EXPECT_TRUE(log.Contains("Can't save"));
  EXPECT_FALSE(saves.Exists(kProgressFile)) << "the damaged file is deleted";
  engine::SetAtomicWriteFailureAfter(-1);
  // The record was registered although its first write failed, so the quit save creates the file
  // once writing works again.
  saves.world().NotifyApplicationQuit();
  EXPECT_EQ(Stored(kProgressFile), kDefaultProgress);
}

TEST_F(SaveFileTest, ARecordNeverOpenedHasNoFileToSave) {
  // Constructed directly and not through instance() or File::Open, so it was never given a path.
  Progress loose;
  engine::Log::Capture log;
  EXPECT_FALSE(File::Save(loose));
  EXPECT_TRUE(log.Contains("never opened"));
}

TEST_F(SaveFileTest, TheShippedSettingsHoldKeyTextsOfTheRequiredLengths) {
  const Device& d = device();
  // The three checks go by length: 20 characters for the password hash, 18 for the salt and 16 for
  // the last text. The password hash is therefore refused as a salt key below.
  EXPECT_TRUE(d.PasswordHashVal(d.passwordHash));
  EXPECT_TRUE(d.SaltKeyVal(d.saltKey));
  EXPECT_TRUE(d.VIKeyVal(d.viKey));
  EXPECT_FALSE(d.PasswordHashVal("1234"));
  EXPECT_FALSE(d.SaltKeyVal(d.passwordHash));
  EXPECT_FALSE(d.VIKeyVal(""));
  EXPECT_EQ(d.fileType, ".ea");
}

TEST(SaveFileSettings, MissingSettingsOrKeyTextsOfTheWrongLengthAreClearContentErrors) {
  // Each row with an asset has one text of the wrong length and two of the right one, so the
  // message can only come from the text it names. A null asset means that no settings file is
  // written, and the error then points at the root, /.
  const struct {
    const char* asset;
    const char* message;
  } cases[] = {
      {nullptr, "resources/Device.json: /: the save-file settings are missing"},
      {R"({"passwordHash":"1","saltKey":"123456789012345678","viKey":"1234567890123456"})",
       "resources/Device.json: /passwordHash: expected a text of 20 characters, found 1"},
      {R"({"passwordHash":"12345678901234567890","saltKey":"12345","viKey":"1234567890123456"})",
       "resources/Device.json: /saltKey: expected a text of 18 characters, found 5"},
      {R"({"passwordHash":"12345678901234567890","saltKey":"123456789012345678","viKey":""})",
       "resources/Device.json: /viKey: expected a text of 16 characters, found 0"},
  };
  for (const auto& c : cases) {
    // A new fixture per row keeps the settings of one row from being seen by the next.
    testing_support::SceneFixture assets;
    if (c.asset) assets.assets().Write("resources/Device.json", c.asset);
    try {
      // Opening a record is what makes the settings load, so the error surfaces here and not when
      // the asset is written.
      File::Open<Progress>("");
      ADD_FAILURE() << "no error for " << (c.asset ? c.asset : "a missing asset");
    } catch (const engine::ContentError& e) {
      // The whole message is compared, so the asset path, the member and both lengths must all be
      // right.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}
