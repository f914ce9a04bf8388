#include "flow/CharacterInfo.h"

#include "platform/core/Random.h"

CharacterInfo::CharacterInfo(int id, std::string name, int hat)
    : hatId(hat), id(id), name(std::move(name)) {
  playerColor = RandomColor();
  colors.reserve(kColorCount);
  for (int i = 0; i < kColorCount; ++i)
    colors.push_back(RandomColor());
}

engine::Color CharacterInfo::RandomColor() {
  // Any hue, but saturated and light: no washed-out greys and no near-black bodies or heads,
  // so every contestant stands out on every floor. Three draws, as for any colour.
  return engine::Random::ColorHSV(0, 1, kMinSaturation, kMaxSaturation, kMinValue, 1);
}
