// The on-screen controls of the first race as the player meets them: the look stick shows with
// the move stick once the count-down lets them; the result panel covers every control; the
// setting hides them all (mouse and keyboard) and is kept for the next run.
#include <gtest/gtest.h>

#include <string>

#include "flow/ControlsSetting.h"
#include "foundation/PlayerPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/OnScreenControl.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "rules/RuleManager.h"
#include "tests/support/GameWorld.h"

namespace {

class ControlsSettingTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::OnScreenControl::SetShownBySettings(true); }

  void Open() {
    game.Load("Level_0");
    game.world().Frame();
  }
  engine::GameObject* Object(const std::string& path) { return game.world().Find(path); }
  /// What a tap on the middle of the control would reach first.
  engine::Graphic* HitAt(const std::string& path) {
    const engine::Vec2 at =
        Object(path)->GetComponent<engine::RectTransform>()->screenRect().center();
    return game.world().GetSystem<engine::UiSystem>().Raycast(at);
  }
  bool Drawn(const std::string& path) {
    engine::GameObject* o = Object(path);
    if (!o || !o->activeInHierarchy()) return false;
    for (engine::Graphic* g : o->GetComponents<engine::Graphic>())
      if (g->isActiveAndEnabled()) return true;
    return false;
  }
  /// A tap on the control reaches it (or its knob).
  bool Answers(const std::string& path) {
    engine::Graphic* hit = HitAt(path);
    for (engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
      if (t->gameObject() == Object(path)) return true;
    return false;
  }

  testing_support::GameWorld game;
};

}  // namespace

TEST_F(ControlsSettingTest, TheLookStickShowsWithTheMoveStickAndPanelsCoverEveryControl) {
  Open();
  game.RunSeconds(1.0);
  EXPECT_FALSE(Drawn("Canvas/MoveStick")) << "the count-down hides the controls";
  EXPECT_FALSE(Drawn("Canvas/LookStick")) << "the look stick follows the move stick";
  game.RunSeconds(6.0);
  ASSERT_TRUE(RuleManager::instance->isGameStarted());
  for (const char* control : {"Canvas/MoveStick", "Canvas/Jump", "Canvas/LookStick"}) {
    EXPECT_TRUE(Drawn(control)) << control;
    EXPECT_TRUE(Answers(control)) << control;
  }

  engine::GameObject* panel = RuleManager::instance->winPanel.get();
  ASSERT_NE(panel, nullptr);
  panel->SetActive(true);
  game.world().Frame();
  for (const char* control : {"Canvas/MoveStick", "Canvas/Jump", "Canvas/LookStick"}) {
    engine::Graphic* hit = HitAt(control);
    ASSERT_NE(hit, nullptr) << control;
    bool onPanel = false;
    for (engine::Transform* t = hit->transform(); t; t = t->parent())
      onPanel = onPanel || t->gameObject() == panel;
    EXPECT_TRUE(onPanel) << control << " shows through the win panel";
  }
}

TEST_F(ControlsSettingTest, TheSettingHidesEveryControlAndIsKept) {
  Open();
  game.RunSeconds(7.0);
  ControlsSetting::SetShown(false);
  game.world().Frame();
  for (const char* control : {"Canvas/MoveStick", "Canvas/Jump", "Canvas/LookStick"}) {
    EXPECT_FALSE(Drawn(control)) << control;
    EXPECT_FALSE(Answers(control)) << control;
  }
  EXPECT_FALSE(Tavi::PlayerPrefs::GetBool(ControlsSetting::kKey, true)) << "kept in the prefs";

  // The next level (or the next run) wakes with the setting as it was left.
  engine::OnScreenControl::SetShownBySettings(true);
  Open();
  game.RunSeconds(7.0);
  EXPECT_FALSE(Drawn("Canvas/MoveStick"));

  ControlsSetting::SetShown(true);
  game.world().Frame();
  for (const char* control : {"Canvas/MoveStick", "Canvas/Jump", "Canvas/LookStick"}) {
    EXPECT_TRUE(Drawn(control)) << control;
    EXPECT_TRUE(Answers(control)) << control;
  }
}
