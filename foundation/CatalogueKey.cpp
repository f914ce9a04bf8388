/*
 * Reduces asset names to plain ASCII keys and spaces such keys out again as titles.
 */
#include "foundation/CatalogueKey.h"

#include <cctype>

namespace Tavi {

namespace {
bool AsciiAlnum(char c) {
  const auto u = static_cast<unsigned char>(c);
  // The bound keeps locale-dependent letters out, and the unsigned value keeps std::isalnum
  // defined for bytes above 127.
  return u < 0x80 && std::isalnum(u);
}
}  // namespace

std::string CatalogueKey(std::string_view name) {
  const bool leadingDigit = !name.empty() && std::isdigit(static_cast<unsigned char>(name[0]));
  std::string key = leadingDigit ? "_" : "";
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool possessive =
        (c == 's' || c == 'S') && i > 0 && (name[i - 1] == '\'' || name[i - 1] == '"');
    if (!possessive && AsciiAlnum(c)) key += c;
  }
  return key == "_" ? std::string() : key;
}

std::string CatalogueTitle(std::string_view key) {
  if (key.empty()) return {};
  // Cleaning also drops an existing leading underscore: "_3Money" becomes "3Money".
  const std::string clean = CatalogueKey(key);
  std::string out;
  for (size_t i = 0; i < clean.size(); ++i) {
    // Only a lower-case letter before a capital makes a space, so "ABTest" stays whole.
    if (i > 0 && std::islower(static_cast<unsigned char>(clean[i - 1])) &&
        std::isupper(static_cast<unsigned char>(clean[i])))
      out += ' ';
    out += clean[i];
  }
  return out;
}

}  // namespace Tavi
