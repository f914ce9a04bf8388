// Fuzz target: the save-file reader. One input is one save file of one of the game's records,
// as the disk holds it or as the JSON inside an encrypted file. What must hold for every input:
// nothing crashes or throws; `hatrush records` and the game judge the file alike; a damaged file
// opens on the defaults, is kept as <name>.damaged, is reported on standard error with its path
// and reason, and the defaults are written in its place.
//
// The first byte chooses: bits 0-2 the record, bit 3 the encrypt setting, bit 4 whether the
// rest is the file itself or JSON text to be written as the setting writes it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "flow/GameData.h"
#include "flow/PlayerMatchManager.h"
#include "flow/PlayerSelectManager.h"
#include "foundation/Device.h"
#include "foundation/File.h"
#include "foundation/PlayerPrefs.h"
#include "platform/core/Log.h"
#include "shop/ShopManager.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/SaveWorld.h"

namespace {

namespace fs = std::filesystem;
using Tavi::File;

constexpr int kRecordKinds = 5;
constexpr uint8_t kEncrypt = 0x08;
constexpr uint8_t kAsJson = 0x10;

/// The file name of record kind k and, opening it as the game does, its JSON.
std::string FileOf(int kind) {
  static const char* const names[kRecordKinds] = {
      "(PlayerSelectManager+Data).ea", "(ShopManager+Data).ea", "(PlayerMatchManager+Data).ea",
      "(GameData).ea", "(Tavi.PlayerPrefs).ea"};
  return names[kind];
}

std::string Open(int kind) {
  switch (kind) {
    case 0:
      return File::Open<PlayerSelectManager::Data>("")->ToJson();
    case 1:
      return File::Open<ShopManager::Data>("")->ToJson();
    case 2:
      return File::Open<PlayerMatchManager::Data>("")->ToJson();
    case 3:
      return File::Open<GameData>("")->ToJson();
    default:
      return File::Open<Tavi::PlayerPrefs>("")->ToJson();
  }
}

std::string Defaults(int kind) {
  switch (kind) {
    case 0:
      return PlayerSelectManager::Data().ToJson();
    case 1:
      return ShopManager::Data().ToJson();
    case 2:
      return PlayerMatchManager::Data().ToJson();
    case 3:
      return GameData().ToJson();
    default:
      return Tavi::PlayerPrefs().ToJson();
  }
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Runs open with standard error going to a file, and returns what was written there.
template <class F>
std::string StandardErrorOf(F&& open) {
  std::fflush(stderr);
  FILE* capture = std::tmpfile();
  const int saved = ::dup(2);
  ::dup2(::fileno(capture), 2);
  open();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::rewind(capture);
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, capture)) > 0;)
    text.append(buffer, n);
  std::fclose(capture);
  return text;
}

testing_support::SaveWorld& Saves() {
  static auto* saves = [] {
    engine::Log::SetLevel(engine::Log::Level::Off);
    fuzz::UseTemporariesInMemory();
    return new testing_support::SaveWorld();
  }();
  return *saves;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  testing_support::SaveWorld& saves = Saves();
  const int kind = (data[0] & 0x07) % kRecordKinds;
  Tavi::Device& device = Tavi::Device::Require();
  device.encrypt = (data[0] & kEncrypt) != 0;
  device.logType = Tavi::LogType::None;  // the loss must still reach standard error
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string bytes = (data[0] & kAsJson) ? File::Encode(rest) : rest;

  const std::string file = FileOf(kind);
  const fs::path path = saves.PathOf(file);
  const fs::path kept = saves.PathOf(file + ".damaged");
  fs::remove(path);
  fs::remove(kept);
  saves.Write(file, bytes);

  std::string json, problem;
  const bool good = File::Inspect(path.string(), json, problem);
  std::string opened;
  const std::string reported = StandardErrorOf([&] { opened = Open(kind); });

  if (good) {
    if (fs::exists(kept)) fuzz::Finding("records called a file good that the game kept as damaged");
    if (ReadAll(path) != bytes) fuzz::Finding("a good file was rewritten on opening");
    fuzz::CountOutcome("good");
    return 0;
  }
  if (!fs::exists(kept) || ReadAll(kept) != bytes) fuzz::Finding("a damaged file was not kept");
  if (opened != Defaults(kind)) fuzz::Finding("a damaged file did not open on the defaults");
  if (reported.find(path.string()) == std::string::npos ||
      reported.find(problem) == std::string::npos) {
    fuzz::Finding("a damaged file was not reported with its reason: '" + reported + "' for '" +
                  problem + "'");
  }
  std::string written;
  if (!File::Inspect(path.string(), written, problem) || written != Defaults(kind)) {
    fuzz::Finding("the defaults were not written in place of a damaged file");
  }
  fuzz::CountOutcome("damaged");
  return 0;
}

namespace fuzz {

/// An input whose first byte is choice, followed by body.
std::string Input(int choice, const std::string& body) {
  std::string input(1, static_cast<char>(choice));
  input += body;
  return input;
}

std::vector<std::string> Seeds() {
  const std::string identity =
      R"({"playerName":"Zoë","currentCharacter":1,"currentVersion":"1.0"})";
  const std::string shop = R"({"equiptItem":4,"unlockedItems":[0,4,9]})";
  const std::string colour = R"({"r":0.25,"g":0.5,"b":1,"a":1})";
  std::string bot = R"({"hatId":3,"id":1,"name":"Bot","playerColor":)";
  bot += colour;
  bot += R"(,"colors":[)";
  for (int i = 0; i < 6; ++i) {
    if (i) bot += ',';
    bot += colour;
  }
  bot += "]}";
  const std::string match = R"({"firstTime":false,"curL":2,"isNewMatch":false,"qualified":[0,1],)"
                            R"("playedLevels":[0,2],"matchesCharacters":[)" +
                            bot + "," + bot + "]}";
  const std::string game =
      R"({"_currency":120,"lastFreeGacha":{"Year":2024,"Month":3,"Day":5,"Hour":1,"Minute":2,)"
      R"("Second":3},"isFreeGacha":false,"isRewardFirstWin":true,"isRequestRated":false,)"
      R"("isHaptic":true,"isUserRated":false})";
  const std::string prefs = R"({"Int":{"Keys":["a"],"Values":[3]},"Float":{"Keys":["f"],)"
                            R"("Values":[1.5]},"String":{"Keys":["s"],"Values":["t"]}})";
  const std::string records[kRecordKinds] = {identity, shop, match, game, prefs};
  std::vector<std::string> seeds;
  Saves();  // the settings, for the encrypted form
  for (int kind = 0; kind < kRecordKinds; ++kind) {
    const int k = kind;
    seeds.push_back(Input(k | kEncrypt | kAsJson, records[kind]));
    seeds.push_back(Input(k | kAsJson, records[kind]));
    Tavi::Device::Require().encrypt = true;
    seeds.push_back(Input(k | kEncrypt, File::Encode(records[kind])));
  }
  return seeds;
}

std::vector<std::string> Tokens() {
  return {"1e999",
          "-1e39",
          "3.5e38",
          "18446744073709551616",
          "2147483648",
          "-1",
          "31",
          "2",
          "-2",
          std::string(1, '\0'),
          "[[[[[[[[",
          "]]]]",
          "{\"r\":",
          "\"colors\":[]",
          "\"qualified\":[7]",
          "\\u0000",
          "\x0B",
          "\x80\x80\x80"};
}

}  // namespace fuzz
