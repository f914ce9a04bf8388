// The save records of a run: opening all eight from their files and saving them again, with
// the files encrypted and plain; and the parts of an encrypted save (key derivation, cipher).
//
// The five records whose owners are not built yet stand in here with the fields their owners
// give them; the match record holds a full field of 31 bots and the preferences a few keys, so
// the figures are those of a long-played installation.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "flow/PlayerMatchManager.h"
#include "flow/PlayerSelectManager.h"
#include "foundation/Cryptography.h"
#include "foundation/DateTime.h"
#include "foundation/Device.h"
#include "foundation/PlayerPrefs.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Crypto.h"
#include "platform/services/DataDirectory.h"

namespace {

namespace fs = std::filesystem;

// Like the four records after it, this one lists its fields in Reflect, by name and by reference,
// so that one list can serve a reader as well as a writer. A field left out there would be missing
// from the measured work.
class GameData : public Tavi::Serializable<GameData> {
 public:
  static constexpr std::string_view fullTypeName = "GameData";
  int _currency = 0;
  Tavi::DateTime lastFreeGacha;
  bool isFreeGacha = true, isRewardFirstWin = true, isRequestRated = false, isHaptic = true,
       isUserRated = false;
  template <class V>
  void Reflect(V& v) {
    v("_currency", _currency);
    v("lastFreeGacha", lastFreeGacha);
    v("isFreeGacha", isFreeGacha);
    v("isRewardFirstWin", isRewardFirstWin);
    v("isRequestRated", isRequestRated);
    v("isHaptic", isHaptic);
    v("isUserRated", isUserRated);
  }
};

class LoaderData : public Tavi::Serializable<LoaderData> {
 public:
  static constexpr std::string_view fullTypeName = "Loader+Data";
  bool isPolicyAccepted = false;
  template <class V>
  void Reflect(V& v) {
    v("isPolicyAccepted", isPolicyAccepted);
  }
};

class ShopData : public Tavi::Serializable<ShopData> {
 public:
  static constexpr std::string_view fullTypeName = "ShopManager+Data";
  int equiptItem = 0;
  // Starts with one element, item 0, and not as an empty list.
  std::vector<int> unlockedItems{0};
  template <class V>
  void Reflect(V& v) {
    v("equiptItem", equiptItem);
    v("unlockedItems", unlockedItems);
  }
};

class DyeData : public Tavi::Serializable<DyeData> {
 public:
  static constexpr std::string_view fullTypeName = "DyeManager+Data";
  int equipedDye = 0;
  template <class V>
  void Reflect(V& v) {
    v("equipedDye", equipedDye);
  }
};

class AudioData : public Tavi::Serializable<AudioData> {
 public:
  static constexpr std::string_view fullTypeName = "Tavi.Audio+Data";
  bool enableMusic = true, enableSound = true;
  template <class V>
  void Reflect(V& v) {
    v("enableMusic", enableMusic);
    v("enableSound", enableSound);
  }
};

/// A data directory of a long-played installation, written once per setting.
class Installation {
 public:
  // Fills the records within a first run of the game and lets that run's quit write them, so the
  // benchmarks find files made the way the game makes them.
  explicit Installation(bool encrypt) : encrypt_(encrypt) {
    // mkdtemp writes the final name over the X's, so it needs a string it may change. The
    // directory must be set before the first run opens any record.
    std::string tmpl = (fs::temp_directory_path() / "hatrush-bench-XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    engine::DataDirectory::Set(dir_);
    auto world = NewRun();
    GameData::instance()._currency = 12345;
    ShopData::instance().unlockedItems = {0, 3, 5, 8, 13, 21};
    auto& match = PlayerMatchManager::Data::instance();
    match.isNewMatch = false;
    for (int i = 0; i < 31; ++i) {
      // The last argument cycles through -1 to 5: bot 0 gets -1, bot 6 gets 5 and bot 7 gets -1
      // again.
      match.matchesCharacters.emplace_back(1, "Bot" + std::to_string(i), i % 7 - 1);
      match.qualified.push_back(i);
    }
    match.playedLevels = {0, 2};
    PlayerSelectManager::Data::instance().playerName = "Player";
    for (int i = 0; i < 8; ++i)
      Tavi::PlayerPrefs::SetInt("key" + std::to_string(i), i);
    // These three keep their default values; asking for the instance is enough to bring them into
    // the run, so that they take part in the quit below.
    LoaderData::instance();
    DyeData::instance();
    AudioData::instance();
    // No Save is called in this constructor: the files depend on this notification, sent while the
    // world and its records are still alive.
    world->NotifyApplicationQuit();
  }
  ~Installation() {
    engine::DataDirectory::Reset();
    std::error_code ec;
    // The overload with an error code does not throw on a file system error, which matters inside
    // a destructor.
    fs::remove_all(dir_, ec);
  }
  /// A new run of the game over the installation's files.
  std::unique_ptr<engine::World> NewRun() const {
    engine::World::Settings s;
    s.assetsDir = fs::path(HATRUSH_SOURCE_DIR) / "assets";
    // The device settings follow the world's creation and come before any record is opened, so
    // that encryption already applies to the first read. The caller has to keep the returned world
    // alive while it uses the records.
    auto world = std::make_unique<engine::World>(s);
    Tavi::Device::Require().encrypt = encrypt_;
    Tavi::Device::Require().logType = Tavi::LogType::None;
    return world;
  }

 private:
  bool encrypt_;
  fs::path dir_;
};

// The results are dropped on purpose: the first call of instance() in a run is what opens a
// record. The list must stay in step with SaveAll.
void OpenAll() {
  GameData::instance();
  LoaderData::instance();
  PlayerMatchManager::Data::instance();
  PlayerSelectManager::Data::instance();
  ShopData::instance();
  DyeData::instance();
  AudioData::instance();
  Tavi::PlayerPrefs::instance();
}

void SaveAll() {
  GameData::Save();
  LoaderData::Save();
  PlayerMatchManager::Data::Save();
  PlayerSelectManager::Data::Save();
  ShopData::Save();
  DyeData::Save();
  AudioData::Save();
  Tavi::PlayerPrefs::Save();
}

void BM_OpenThenSaveAllEightRecords(benchmark::State& state) {
  // Logging is off so that messages about opening and saving do not count in the figures.
  engine::Log::SetLevel(engine::Log::Level::Off);
  const Installation installation(state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    // Every iteration needs a fresh run, because records that are already open would leave OpenAll
    // nothing to load. Building the world and tearing it down happen with the clock stopped.
    auto world = installation.NewRun();
    state.ResumeTiming();
    OpenAll();
    // Nothing changes between opening and saving, so the next iteration finds files with the same
    // contents.
    SaveAll();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetLabel(state.range(0) ? "encrypted" : "plain");
}
BENCHMARK(BM_OpenThenSaveAllEightRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SaveAllEightRecords(benchmark::State& state) {
  engine::Log::SetLevel(engine::Log::Level::Off);
  const Installation installation(state.range(0) != 0);
  // A single run serves all iterations here: the records are opened once before the loop, and only
  // the saving is timed.
  auto world = installation.NewRun();
  OpenAll();
  for (auto _ : state)
    SaveAll();
  state.SetLabel(state.range(0) ? "encrypted" : "plain");
}
BENCHMARK(BM_SaveAllEightRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_KeyDerivation(benchmark::State& state) {
  for (auto _ : state) {
    // SHA-1 yields 20 bytes a block, so a key of 32 bytes takes two blocks of 1000 rounds each.
    // DoNotOptimize keeps the unused result from being optimised away.
    benchmark::DoNotOptimize(
        engine::Pbkdf2HmacSha1("59658882933377204280", "076257459769345158", 1000, 32));
  }
}
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMicrosecond);

void BM_EncryptMatchRecordOf31Bots(benchmark::State& state) {
  engine::World world;
  // A local record, not the shared instance, so no installation or file is involved.
  PlayerMatchManager::Data match;
  for (int i = 0; i < 31; ++i)
    match.matchesCharacters.emplace_back(1, "Bot", 0);
  // Serialised once outside the loop, which leaves the conversion to JSON out of the time.
  const std::string json = match.ToJson();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Tavi::Cryptography::Encrypt(json, "59658882933377204280",
                                                         "076257459769345158", "3037123653926682"));
  }
  // Throughput is counted in bytes of plain JSON going in, not in the size of the encrypted
  // result.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_EncryptMatchRecordOf31Bots)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
