#pragma once

#include <vector>

#include "actors/IHexLayer.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

class TileEvaporateScript;

/// One floor of hexagonal tiles. The tiles are its descendants; before its first frame the
/// layer collects them, scatters its palette over them (mostly the common colour, a few of the
/// two rarer ones) and from then on keeps the list of tiles still intact, from which bots on
/// this floor draw the places they run to.
class hexLayerScript : public engine::Component, public IHexLayer {
  HR_COMPONENT(hexLayerScript)

  /// Base colour handed to the colorSynchronizerScript components below the layer.
  engine::Color StartColor{1.0f, 1.0f, 1.0f, 1.0f};
  /// The tile palette: entry 0 is the common colour, entries 1 and 2 the rarer ones.
  std::vector<engine::Color> starColors;
  /// Template material of the tiles; each palette entry gets a copy in its colour.
  engine::Ref<engine::Material> hexMaterial;

  template <class V>
  void Reflect(V& v) {
    v("StartColor", StartColor);
    v("starColors", starColors);
    v("hexMaterial", hexMaterial);
  }

  /// The tiles still intact, in hierarchy order; a tile leaves the moment it starts to give way.
  const std::vector<engine::Ref<TileEvaporateScript>>& tiles() const { return tiles_; }
  void set_tiles(std::vector<engine::Ref<TileEvaporateScript>> value) { tiles_ = std::move(value); }
  /// World height (y, metres) of the layer's first tile, recorded at set-up.
  float height() const { return height_; }
  void set_height(float value) { height_ = value; }

  /// Takes tile out of tiles if it is there; otherwise does nothing.
  void RemoveTile(TileEvaporateScript* tile);
  /// A tile of the layer was touched before the level runs: in the first frame it runs, the
  /// layer's update makes every such tile give way, in the order of tiles.
  void KeepForTheStart() { kept_ = true; }
  /// A random place over a tile still intact: a uniformly drawn tile's world position moved by
  /// up to 1 m horizontally, at the tile's height. (0, 0, 0) once no tile is left. c, the
  /// asking bot's position, does not change the result. Draws from the game's random generator.
  engine::Vec3 GetWalkablePosition(const engine::Vec3& c) override;

  /// Collects the tiles, records the height and paints the palette over them. A layer without
  /// tiles, or with fewer palette colours than its size needs, is a content error.
  void Start() override;
  /// Makes the tiles kept for the start give way once the level runs.
  void Update() override;

 private:
  void CollectTiles();
  /// How many tiles show each palette entry, shuffled: entry i of the result is the palette
  /// index of tile i.
  std::vector<int> DrawPalette(int tileCount) const;
  void PaintTiles(const std::vector<int>& palette);
  void CheckContent() const;

  std::vector<engine::Ref<TileEvaporateScript>> tiles_;
  float height_ = 0.0f;
  bool kept_ = false;
};
