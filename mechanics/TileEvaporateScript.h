#pragma once

#include "actors/IHexTile.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine
class hexLayerScript;

/// One floor tile that gives way shortly after anything first touches it while the level runs:
/// it dips, flashes white and disappears, its navigation obstacle cutting a hole where it stood.
/// A touch during the count-down is kept for the moment the level starts; a touch after the
/// level has finished is never acted on.
class TileEvaporateScript : public engine::Component, public IHexTile {
  HR_COMPONENT(TileEvaporateScript)

  /// Set once the tile has started to give way.
  bool hasCollided = false;
  /// Touched while the level was not running: give way as soon as it runs.
  bool scheduleDispose = false;
  /// The give-way sequence has started.
  bool isDisposed = false;

  /// The nearest layer on the tile or above it, found at creation (null outside any layer).
  hexLayerScript* hexLayer() const { return hexLayer_.get(); }
  /// The layer as the bots see it: where to run next.
  IHexLayer* walkableLayer() const override;
  /// The tile's renderer, found at creation.
  engine::Renderer* _renderer() const { return rendererRef_.get(); }

  /// Draws the tile with mat, shared with the other tiles of its colour.
  void SetMaterial(engine::Material* mat);
  /// Starts the give-way sequence once (later calls do nothing): the tile leaves its layer's
  /// list at once, dips 0.035 m and rises 0.04 m over 0.5 s, turns white over the second
  /// quarter-second and vanishes 0.5 s after the call (scaled seconds).
  void Dispose();
  /// The end of the sequence: hides the renderer, turns the navigation obstacle on and
  /// destroys the collider (at the end of the frame).
  void SetDisable();

  /// Finds the renderer and the layer; switches the navigation obstacle off, so that bots may
  /// path across the intact tile.
  void Awake() override;
  /// A touch during the count-down is kept: the tile's layer (or, outside any layer, the tile
  /// itself) makes it give way in the first frame the level runs, in that frame's updates.
  void OnCollisionEnter(const engine::Collision& collision) override;

  /// The level is running: started and not yet finished. False without a level controller.
  static bool LevelRunning();

 private:
  /// Outside any layer: waits a frame at a time for the level to run, then gives way.
  engine::Routine GiveWayOnceRunning();
  void SetObstacleEnabled(bool enabled);

  engine::Ref<hexLayerScript> hexLayer_;
  engine::Ref<engine::Renderer> rendererRef_;
};
