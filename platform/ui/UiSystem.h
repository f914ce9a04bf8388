#pragma once

#include <map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Canvas;
class Graphic;
class GameObject;

/// Lays out and draws the user interface. Each frame's Render phase lays out every enabled
/// canvas (anchors, layout groups, scale from the screen size) and adds its graphics to the 2D
/// overlay in hierarchy order, canvases by sortingOrder. Its priority (-10) puts it before the
/// renderer (0) in that phase, so the renderer draws the list the same frame. It also answers
/// hit tests for the event system: the top-most graphic under a screen point.
class UiSystem : public EngineSystem {
 public:
  int priority() const override { return -10; }
  void Render() override;

  /// Where the overlay goes: the renderer's list (which it clears each frame), or null for the
  /// system's own list (cleared here before each frame's drawing).
  void SetOutput(DrawList2D* list) { output_ = list; }
  DrawList2D& output() { return output_ ? *output_ : own_; }
  /// Off: frames lay out every screen canvas (taps and positions stay right) but no canvas in
  /// the world, and build no geometry. On by default; a headless run of the program that
  /// nobody looks at turns it off.
  void set_drawing(bool drawing) { drawing_ = drawing; }
  bool drawing() const { return drawing_; }

  /// Lays out every canvas now (rectangles, screen positions, draw and hit-test order).
  void UpdateLayout();
  /// The top-most graphic taking the pointer at a screen point (top-left pixels), laid out as
  /// things stand now; null over empty screen.
  Graphic* Raycast(Vec2 screenPoint);
  /// Every graphic taking the pointer at that point, top-most first.
  std::vector<Graphic*> RaycastAll(Vec2 screenPoint);
  /// Draws a world-space canvas into list as laid out this frame (facing the viewer at its
  /// projected place). Valid in the Render phase after this system's own Render.
  void DrawWorldCanvas(const Canvas& canvas, DrawList2D& list);
  /// Graphics drawn into the overlay in the last Render.
  int drawnGraphics() const { return static_cast<int>(entries_.size()); }

  // Canvases register while enabled.
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);

 private:
  bool drawing_ = true;
  struct Entry {
    Graphic* graphic;
    ScreenRect rect;
    ScreenRect clip;
    bool clipped;
    float scale;
  };
  struct Frame {
    Vec2 size{0.0f};
    Vec2 min{0.0f};
    Vec2 screenPivot{0.0f};
    Vec2 scale{1.0f};
    ScreenRect clip;
    bool clipped = false;
  };
  struct WorldPlacement {
    bool visible = false;
    Vec2 screenPivot{0.0f};
    float pixelsPerUnit = 0.0f;
  };
  /// Where a world canvas shows on screen this frame, seen by the main camera.
  WorldPlacement PlaceWorldCanvas(const Canvas& canvas) const;
  void LayoutCanvas(Canvas& canvas, std::vector<Entry>& out);
  void Visit(GameObject* object, const Frame& parent, std::vector<Entry>& out);
  void Collect(GameObject* object, RectTransform& rt, const Frame& frame, std::vector<Entry>& out);
  void DrawEntries(const std::vector<Entry>& entries, DrawList2D& list);

  std::vector<Canvas*> canvases_;
  std::vector<Entry> entries_;
  std::map<const Canvas*, std::vector<Entry>> worldEntries_;
  DrawList2D own_;
  DrawList2D* output_ = nullptr;
  float screenHeight_ = 0.0f;
};

}  // namespace engine
