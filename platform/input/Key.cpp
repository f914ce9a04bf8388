/*
 * Converts between Key values and their text names through a single table, so both directions
 * agree on the spelling.
 */
#include "platform/input/Key.h"

namespace engine {

const char* KeyName(Key key) {
  // Indexed by the enum's value, so the entries must stand in the order of Key.
  static const char* const names[] = {"None",      "A",          "B",           "C",
                                      "D",         "E",          "F",           "G",
                                      "H",         "I",          "J",           "K",
                                      "L",         "M",          "N",           "O",
                                      "P",         "Q",          "R",           "S",
                                      "T",         "U",          "V",           "W",
                                      "X",         "Y",          "Z",           "Alpha0",
                                      "Alpha1",    "Alpha2",     "Alpha3",      "Alpha4",
                                      "Alpha5",    "Alpha6",     "Alpha7",      "Alpha8",
                                      "Alpha9",    "Space",      "Return",      "Escape",
                                      "Backspace", "Tab",        "Delete",      "Insert",
                                      "Home",      "End",        "PageUp",      "PageDown",
                                      "LeftArrow", "RightArrow", "UpArrow",     "DownArrow",
                                      "LeftShift", "RightShift", "LeftControl", "RightControl",
                                      "LeftAlt",   "RightAlt",   "F1",          "F2",
                                      "F3",        "F4",         "F5",          "F6",
                                      "F7",        "F8",         "F9",          "F10",
                                      "F11",       "F12",        "Minus",       "Equals",
                                      "Comma",     "Period",     "Slash"};
  // Catches a key added without a name, but not two names in the wrong order.
  static_assert(sizeof(names) / sizeof(names[0]) == static_cast<int>(Key::Count));
  const int i = static_cast<int>(key);
  // Values outside the table, such as Key::Count itself, read as "None" instead of indexing past
  // its end.
  return i >= 0 && i < static_cast<int>(Key::Count) ? names[i] : "None";
}

// Compares exact, case-sensitive names one by one: "A" matches at index 1, while "a" matches
// nothing and gives Key::None. An unknown name and "None" itself therefore return the same value,
// and a caller cannot tell them apart.
Key KeyFromName(std::string_view name) {
  for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
    if (name == KeyName(Key(k))) return Key(k);
  }
  return Key::None;
}

}  // namespace engine
