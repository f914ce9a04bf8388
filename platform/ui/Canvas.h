#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

/// The root of a user interface: the elements below it (objects with a RectTransform) are laid
/// out in canvas units and drawn in hierarchy order, later siblings on top. An overlay canvas
/// covers the screen and is scaled from a portrait reference resolution, so a layout made for
/// 1080 x 1920 looks the same on any phone; canvases draw in sortingOrder (higher on top). A
/// canvas inside another canvas is part of the outer one.
class Canvas : public Component {
  HR_COMPONENT(Canvas)
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  /// Overlay (camera mode draws the same way); a world-space canvas is laid out in its own
  /// rectangle (its RectTransform's sizeDelta) and left to the renderer to place in the scene.
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  /// Screen pixels per canvas unit with ConstantPixelSize.
  float scaleFactor = 1.0f;
  /// The screen size (pixels) the layout was made for.
  Vec2 referenceResolution{1080.0f, 1920.0f};
  /// MatchWidthOrHeight: 0 follows the screen's width, 1 its height, between blends them.
  /// Expand keeps the whole reference visible; Shrink fills the screen with it.
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("renderMode", renderMode);
    v("sortingOrder", sortingOrder);
    v("uiScaleMode", uiScaleMode);
    v("scaleFactor", scaleFactor);
    v("referenceResolution", referenceResolution);
    v("screenMatchMode", screenMatchMode);
    v("matchWidthOrHeight", matchWidthOrHeight);
  }

  /// Screen pixels per canvas unit for a screen of this size.
  float ScaleFor(Vec2 screenSize) const;
  /// Screen pixels per canvas unit now (1 for a world-space canvas).
  float scale() const;
  /// The canvas's own rectangle in canvas units (the screen divided by the scale for overlays).
  Vec2 canvasSize() const;
  bool isWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
  /// Not inside another active canvas.
  bool isRootCanvas() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
