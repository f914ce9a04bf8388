#pragma once

// The table of damaged save files that the save-file tests, the records command and the
// program are all tried with: the game's own records under the shipped (encrypted) settings.
// Building it needs a world over the game's assets (the save-file settings).

#include <ostream>
#include <string>
#include <vector>

#include "foundation/Cryptography.h"
#include "foundation/File.h"
#include "foundation/StringContainer.h"

namespace testing_support {

inline const std::string kIdentity = "(PlayerSelectManager+Data).ea";
inline const std::string kShop = "(ShopManager+Data).ea";
inline const std::string kMatch = "(PlayerMatchManager+Data).ea";

/// The file holding json under the shipped settings (encrypted).
inline std::string Saved(const std::string& json) {
  return Tavi::File::Encode(json);
}

/// The one-string container around text, with one of its bytes changed.
inline std::string ContainerWith(const std::string& text, size_t at, char value) {
  std::string bytes = Tavi::StringContainer::Write(text);
  bytes[at] = value;
  return bytes;
}

inline std::string Color(const char* r = "0.5") {
  return std::string(R"({"r":)") + r + R"(,"g":0.5,"b":0.5,"a":1})";
}

/// A bot of the match record with n model colours.
inline std::string Bot(int id, int hatId, int colours, const char* red = "0.5") {
  std::string bot = R"({"hatId":)";
  bot += std::to_string(hatId);
  bot += R"(,"id":)";
  bot += std::to_string(id);
  bot += R"(,"name":"Bot","playerColor":)";
  bot += Color();
  bot += R"(,"colors":[)";
  for (int i = 0; i < colours; ++i) {
    if (i) bot += ',';
    bot += Color(red);
  }
  return bot + "]}";
}

inline std::string Match(const std::string& qualified, const std::string& bots) {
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
/// What a test name shows of a case.
inline void PrintTo(const DamagedCase& c, std::ostream* out) {
  *out << c.what;
}

inline std::vector<DamagedCase> DamagedCases() {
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

}  // namespace testing_support
