#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

/// One chest effect of the gacha stage: it shows a closed chest at its place; played, the chest
/// shakes, swaps for the open chest and lets out a burst of particles in its rarity's colour.
/// Chest models carry the tag "Icon" and bursts the tag "Effects"; clearing removes every such
/// object of the scene, so the four chests of a stage share one clean slate.
class LootBoxController : public engine::Component {
  HR_COMPONENT(LootBoxController)

  /// The moments of a chest opening a sound can accompany.
  enum class Cue { Shake, Open, Burst };
  /// Called at each cue of every chest; the audio side fills it (empty: silent).
  static inline std::function<void(Cue)> playCue;

  /// Kept in the template data; not read.
  int idIcon = 0;
  /// Index of the burst in EffectTemplates, kept within 1 ... 25.
  int idEffect = 1;
  /// The chest has been opened and not cleared since.
  bool isOpened = false;
  /// Entry 1: the closed chest; entry 2: the open chest.
  std::vector<engine::Ref<engine::GameObject>> IconTemplates;
  /// Burst effects; at least idEffect + 1 entries.
  std::vector<engine::Ref<engine::GameObject>> EffectTemplates;
  /// Degrees the closed chest rocks either way while it shakes before opening.
  float shakeAngle = 9.0f;
  /// The objects the last clearing found.
  std::vector<engine::Ref<engine::GameObject>> DesFxObjs;
  std::vector<engine::Ref<engine::GameObject>> DesIconObjs;

  template <class V>
  void Reflect(V& v) {
    v("idIcon", idIcon);
    v("idEffect", idEffect);
    v("IconTemplates", IconTemplates);
    v("EffectTemplates", EffectTemplates);
    v("shakeAngle", shakeAngle);
  }

  /// Seconds (scaled) the closed chest shakes before it opens, and from the opening to the burst.
  static constexpr float kShakeSeconds = 0.2f;
  static constexpr float kBurstSeconds = 0.1f;
  /// The lowest and highest burst index.
  static constexpr int kMinEffect = 1;
  static constexpr int kMaxEffect = 25;

  /// Shows the closed chest.
  void Start() override;

  /// Puts a copy of the closed chest at this component's place.
  void SetupVfx();
  /// Opens the chest (once until it is cleared).
  void Play();
  void PlayAllVfx() { Play(); }
  /// Destroys every chest model and burst of the scene; the chest may be played again.
  void ClearAll();
  /// Clears every chest given (absent ones are skipped) and hides it.
  static void ClearAndHide(std::initializer_list<LootBoxController*> chests);
  /// Clears, then rebuilds the closed chest.
  void ResetVfx();
  /// Clears and rebuilds, and moves the burst index by i within 1 ... 25.
  void ChangedFx(int i);

  /// The chest model shown now (absent once cleared).
  engine::GameObject* lootbox() const { return Lootbox.get(); }

 private:
  engine::Routine PlayFx();
  engine::Routine PlayIcon();
  engine::GameObject* Place(const engine::Ref<engine::GameObject>& templ);
  void Shake(engine::GameObject* chest);
  static void SoundCue(Cue cue);
  engine::Ref<engine::GameObject> Lootbox;
};
