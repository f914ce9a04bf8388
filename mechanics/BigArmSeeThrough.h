#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Player;
namespace engine {
class Material;
class Renderer;
class Transform;
}  // namespace engine

/// Keeps the big-arm level readable from the follow camera: the machine's column and head stand
/// 15 m tall in the middle of the arena, and from behind a contestant on its far side they hide
/// the target mark, or the contestant itself. While the main camera's line of sight to the shown
/// mark or to the player's contestant passes the machine's axis within reach, what is drawn
/// under parts turns see-through (its materials' see-through copies, at alpha), the mark and
/// the balls excepted; once the view is clear the machine is drawn solid again.
class BigArmSeeThrough : public engine::Component {
  HR_COMPONENT(BigArmSeeThrough)

  /// What turns see-through: the renderers below it.
  engine::Ref<engine::Transform> parts;
  /// The target mark: looked for while it shows, and never faded.
  engine::Ref<engine::Transform> mark;
  /// The machine's axis runs up from this object's position, from bottom to top metres above it.
  float bottom = 2.0f;
  float top = 17.5f;
  /// A line of sight this near the axis (flat) is blocked.
  float reach = 2.4f;
  /// Opacity of the see-through machine.
  float alpha = 0.3f;
  /// Seconds the view must stay clear before the machine is drawn solid again.
  float hold = 0.8f;

  template <class V>
  void Reflect(V& v) {
    v("parts", parts);
    v("mark", mark);
    v("bottom", bottom);
    v("top", top);
    v("reach", reach);
    v("alpha", alpha);
    v("hold", hold);
  }

  bool seeThrough() const { return seeThrough_; }
  /// The line of sight from eye to target passes the machine's axis within reach.
  bool Blocks(const engine::Vec3& eye, const engine::Vec3& target) const;

  void Update() override;

 private:
  void Show(bool seeThrough);
  /// The renderers under parts, the mark's and the balls' left out.
  std::vector<engine::Renderer*> Faded() const;

  engine::Ref<Player> player_;
  bool seeThrough_ = false;
  double lastBlocked_ = 0.0;
  /// Each faded renderer's own material, given back when the view clears.
  std::vector<std::pair<engine::Ref<engine::Renderer>, engine::Ref<engine::Material>>> solid_;
  /// The see-through copy of each material, made once.
  std::map<const engine::Material*, engine::Ref<engine::Material>> copies_;
};
