#pragma once

#include <cstdint>

namespace Tavi {

/// A colour with 8-bit channels (0 to 255).
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Color32&) const = default;

  /// In save files each channel is a whole number from 0 to 255.
  template <class V>
  void Reflect(V& v) {
    Channel(v, "r", r);
    Channel(v, "g", g);
    Channel(v, "b", b);
    Channel(v, "a", a);
  }

 private:
  template <class V>
  static void Channel(V& v, const char* name, uint8_t& channel) {
    int value = channel;
    v(name, value);
    channel = static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
  }
};

}  // namespace Tavi
