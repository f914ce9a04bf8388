#pragma once

class IHexLayer;

/// What a bot needs of one tile of a vanishing floor: the layer it belongs to. The hexagon
/// floor's tile component implements it, on the object that carries the tile's collider.
class IHexTile {
 public:
  virtual ~IHexTile() = default;
  /// The layer of this tile; null if it belongs to none.
  virtual IHexLayer* walkableLayer() const = 0;
};
