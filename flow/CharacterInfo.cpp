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
  return engine::Random::ColorHSV(0, 1, 0, 1, 0, 1);
}
