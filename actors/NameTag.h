#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace engine {
class Label;
}  // namespace engine

/// The name over a contestant, on a world canvas on the tag's own object: kept small and
/// steady on screen (its size follows the screen, shrinking a little with distance), fading out
/// with distance and gone beyond hideDistance, and hidden where it would cover the count-down,
/// the counter or the player's own tag, while a result panel shows, and where the screen's edge
/// would cut it. The player's own tag shows the player's name in its own colour with a marker above
/// it, at every distance, so the player finds their contestant in a crowd or seen from far above.
class NameTag : public engine::Component {
  HR_COMPONENT(NameTag)

  /// The name; the label on the tag's object if none is named.
  engine::Ref<engine::Label> label;
  /// Shown above the name of the player's tag (and hidden with it).
  engine::Ref<engine::Label> marker;
  /// The tag of the player's contestant: shows the player's name and is never faded out.
  bool isPlayer = false;
  /// Height of the name's em on screen up close, as a fraction of the screen's height.
  float screenSize = 0.026f;
  /// Beyond this distance (metres) the name shrinks with distance, down to minScale of its size.
  float nearDistance = 10.0f;
  float minScale = 0.6f;
  /// Bots' names fade from fadeDistance and are hidden from hideDistance (metres).
  float fadeDistance = 24.0f;
  float hideDistance = 32.0f;
  /// Metres between the top of the contestant's collider and the tag.
  float headroom = 0.45f;

  template <class V>
  void Reflect(V& v) {
    v("label", label);
    v("marker", marker);
    v("isPlayer", isPlayer);
    v("screenSize", screenSize);
    v("nearDistance", nearDistance);
    v("minScale", minScale);
    v("fadeDistance", fadeDistance);
    v("hideDistance", hideDistance);
    v("headroom", headroom);
  }

  void Start() override;
  void LateUpdate() override;

  /// How opaque a bot's name is at distance metres from the camera (1 near, 0 from hide).
  float FadeAt(float distance) const;
  /// The name's em height on screen in pixels at distance metres, on a screen screenHeight
  /// pixels high.
  float SizeAt(float distance, float screenHeight) const;

 private:
  void Show(bool visible, float alpha);
  bool CoversCountdown(const engine::ScreenRect& tag) const;
  bool CoversCounter(const engine::ScreenRect& tag) const;
  void PlaceAboveHead();

  bool placed_ = false;
  /// Where the tag was drawn last (screen pixels); empty while hidden.
  engine::ScreenRect box_;
  /// The player's tag: bots' names give way to it.
  static inline engine::Ref<NameTag> playerTag_;
};
