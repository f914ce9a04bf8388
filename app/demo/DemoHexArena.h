#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace app {

/// Lays out a floor of hexagonal tiles (copies of a tile template in random colours) under its
/// object and scatters contestants (copies of a character template, each tinted) over it: the
/// party-game floor of the demos and of the render benchmark. The layout repeats for a seed.
class DemoHexArena : public engine::Component {
  HR_COMPONENT(DemoHexArena)
  engine::Ref<engine::GameObject> tile;
  std::vector<engine::Ref<engine::Material>> tileMaterials;
  int columns = 15;
  int rows = 20;
  /// Centre to corner of a tile in metres, and the gap between neighbours.
  float tileRadius = 1.0f;
  float gap = 0.08f;
  engine::Ref<engine::GameObject> character;
  int characterCount = 32;
  /// The character material that is tinted, and the colours handed out in turn.
  engine::Ref<engine::Material> characterSkin;
  std::vector<engine::Color> characterColors;

  template <class V>
  void Reflect(V& v) {
    v("tile", tile);
    v("tileMaterials", tileMaterials);
    v("columns", columns);
    v("rows", rows);
    v("tileRadius", tileRadius);
    v("gap", gap);
    v("character", character);
    v("characterCount", characterCount);
    v("characterSkin", characterSkin);
    v("characterColors", characterColors);
  }
  void Awake() override;

 private:
  std::vector<engine::Vec3> LayTiles();
  void PlaceCharacters(const std::vector<engine::Vec3>& spots);
};

}  // namespace app
