#pragma once

#include <functional>
#include <vector>

#include "foundation/Scripton.h"
#include "platform/core/Math.h"

namespace Tavi {

/// Accepts requests for temporary debug shapes from anywhere (ground checks, fall checks) and
/// draws nothing: every request is dropped, so callers see no effect beyond the call.
class GizmosSimulator : public Scripton<GizmosSimulator> {
 public:
  /// One shape on display: shown until finishTime (seconds), drawn by drawCallback.
  struct GizmosDrawer {
    float finishTime = 0.0f;
    std::function<void()> drawCallback;
  };

  /// Shapes on display; stays empty.
  std::vector<GizmosDrawer> drawers;

  const char* TypeName() const override { return "GizmosSimulator"; }

  /// Solid sphere of radius size (metres) at position, shown for duration seconds.
  void DrawSphere(const engine::Vec3& position, float size, const engine::Color& color,
                  float duration);
  /// Wire sphere of radius size (metres) at position, shown for duration seconds.
  void DrawWireSphere(const engine::Vec3& position, float size, const engine::Color& color,
                      float duration);
  /// Solid box of the given size (metres) around center, shown for duration seconds.
  void DrawCube(const engine::Vec3& center, const engine::Vec3& size, const engine::Color& color,
                float duration);
  /// Wire box of the given size (metres) around center, shown for duration seconds.
  void DrawWireCube(const engine::Vec3& center, const engine::Vec3& size,
                    const engine::Color& color, float duration);
  /// Line segment between two world points, shown for duration seconds.
  void DrawLine(const engine::Vec3& from, const engine::Vec3& to, const engine::Color& color,
                float duration);
  /// Ray from origin along direction (its length in metres), shown for duration seconds.
  void DrawRay(const engine::Vec3& origin, const engine::Vec3& direction,
               const engine::Color& color, float duration);
  /// Any drawing action in color for duration seconds. Dropped: nothing is drawn.
  void Draw(std::function<void()> drawing, const engine::Color& color, float duration);
};

}  // namespace Tavi
