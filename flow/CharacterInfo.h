#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

/// One bot's identity in a match: its model, name, hat and colours. Made once per bot when a
/// new match is made and never changed afterwards.
struct CharacterInfo {
  /// Index of the hat among the shop's equippable items; -1 means no hat.
  int hatId = -1;
  /// Index of the character template in the configuration's characters.
  int id = 0;
  std::string name;
  /// Colour of the bot's name wherever it is written.
  engine::Color playerColor;
  /// One colour per skinned mesh renderer of the model, in renderer order.
  std::vector<engine::Color> colors;

  CharacterInfo() = default;
  /// A bot of character id with this name and hat: a random name colour, then six random model
  /// colours (engine::Random, drawn in that order).
  CharacterInfo(int id, std::string name, int hat);

  /// Number of model colours a new bot gets.
  static constexpr int kColorCount = 6;
  /// A bright colour: hue uniform in [0, 1], saturation in [kMinSaturation, kMaxSaturation],
  /// value in [kMinValue, 1], alpha 1.
  static engine::Color RandomColor();
  static constexpr float kMinSaturation = 0.55f;
  static constexpr float kMaxSaturation = 0.9f;
  static constexpr float kMinValue = 0.82f;

  template <class V>
  void Reflect(V& v) {
    v("hatId", hatId);
    v("id", id);
    v("name", name);
    v("playerColor", playerColor);
    v("colors", colors);
  }
};
