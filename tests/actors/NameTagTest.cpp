// The names over the contestants of the first race with 31 bots, as the player sees them
// during the count-down: small and whole on screen, clear of the count-down and the counter,
// the player's own name in gold under its marker; faded with distance; all gone once a result
// panel shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/BaseActor.h"
#include "actors/Enemy.h"
#include "actors/NameTag.h"
#include "actors/Player.h"
#include "app/practice/PracticeMatch.h"
#include "flow/PlayerSelectManager.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "rules/RuleManager.h"
#include "tests/support/GameWorld.h"

using engine::ScreenRect;

namespace {

/// The box around the ink of the field glyphs of a list (empty if there are none).
ScreenRect InkBox(const engine::DrawList2D& list) {
  // Starts inside out, so that the first glyph sets all four sides. If no glyph follows, x1 stays
  // below x0 and the result is an empty box.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& r : list.rects()) {
    if (!r.distanceField) continue;
    // A field glyph's quad is larger than its ink by the spread of the field on each side. A quad
    // from 100 to 130 with a margin of 4 has its ink between 104 and 126; without this, names
    // would seem to overlap when only their padding does.
    const float margin = engine::Font::kFieldSpread * r.fieldScale * engine::Font::FieldStep();
    x0 = std::min(x0, r.x + margin);
    y0 = std::min(y0, r.y + margin);
    x1 = std::max(x1, r.x + r.w - margin);
    y1 = std::max(y1, r.y + r.h - margin);
  }
  return x1 > x0 ? ScreenRect{x0, y0, x1 - x0, y1 - y0} : ScreenRect{};
}

// Sets up a full field of 31 bots and the player and stops in the middle of the count-down. The
// tests draw a tag's canvas, or the count-down label, into a list of its own and measure the ink
// in it, so that sizes and overlaps are judged by what is drawn and not by layout boxes.
class NameTags : public ::testing::Test {
 protected:
  // SetUp and not a constructor, because ASSERT_TRUE needs a void function; if it fails here, the
  // test body is not run. The match is filled before the level is loaded.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(app::FillPracticeMatch(31, 0, error)) << error;
    game.Load("Level_0");
    game.RunSeconds(2.2);  // "READY", then 4 and 3: the count-down shows
  }
  engine::UiSystem& ui() { return game.world().GetSystem<engine::UiSystem>(); }

  /// What the tag's canvas draws now.
  ScreenRect Drawn(NameTag& tag) {
    engine::DrawList2D list;
    ui().DrawWorldCanvas(*tag.GetComponent<engine::Canvas>(), list);
    return InkBox(list);
  }
  // A tag without a label counts as not shown.
  static bool Shown(NameTag& tag) { return tag.label && tag.label->isActiveAndEnabled(); }

  /// The box of the count-down's letters, drawn through the label itself.
  ScreenRect CountdownBox() {
    engine::Label* countdown = RuleManager::instance->countdown.get();
    engine::DrawList2D list;
    engine::UiDrawContext ctx;
    ctx.list = &list;
    const ScreenRect area = countdown->rectTransform()->screenRect();
    // Pixels per layout unit: a label 50 units high that covers 100 pixels is drawn at scale 2.
    ctx.scale = area.h / countdown->rectTransform()->size().y;
    countdown->Draw(ctx, area);
    return InkBox(list);
  }

  testing_support::GameWorld game;
};

}  // namespace

TEST_F(NameTags, DuringTheCountdownNamesAreSmallWholeOnScreenAndClearOfTheCountdown) {
  // Without text the count-down's box would be empty, and the overlap checks below would pass
  // without testing anything.
  ASSERT_FALSE(RuleManager::instance->countdown->text.empty()) << "the count-down shows";
  const ScreenRect countdown = CountdownBox();
  ASSERT_FALSE(countdown.empty());
  const ScreenRect counter =
      game.world().Find("Canvas/Counter")->GetComponent<engine::RectTransform>()->screenRect();
  const ScreenRect screen{0, 0, static_cast<float>(engine::Screen::width()),
                          static_cast<float>(engine::Screen::height())};
  const auto tags = engine::FindObjectsOfType<NameTag>();
  ASSERT_EQ(tags.size(), 32u) << "31 bots and the player";
  // Hidden tags are skipped, so the number of checked ones is needed at the end to show that the
  // loop did test some names.
  int shown = 0;
  for (NameTag* tag : tags) {
    if (tag->isPlayer || !Shown(*tag)) continue;
    ++shown;
    const ScreenRect box = Drawn(*tag);
    ASSERT_FALSE(box.empty()) << tag->label->text;
    // Cutting a box to the screen leaves its size unchanged only if it lies wholly inside: a name
    // 60 wide starting at x -5 would keep 55.
    EXPECT_EQ(box.Intersect(screen).w, box.w) << tag->label->text << " is cut by the edge";
    EXPECT_EQ(box.Intersect(screen).h, box.h) << tag->label->text << " is cut by the edge";
    EXPECT_TRUE(box.Intersect(countdown).empty()) << tag->label->text << " covers the count-down";
    EXPECT_TRUE(box.Intersect(counter).empty()) << tag->label->text << " covers the counter";
    // On a screen 1080 pixels high the two limits are 54 and 8.64 pixels.
    EXPECT_LT(box.h, 0.05f * screen.h) << tag->label->text << " is small";
    EXPECT_GT(box.h, 0.008f * screen.h) << tag->label->text << " is readable";
  }
  EXPECT_GE(shown, 6) << "the names of the bots around the player show";
}

TEST_F(NameTags, ThePlayersOwnNameIsGoldUnderAMarkerAndShows) {
  NameTag* mine = nullptr;
  for (NameTag* tag : engine::FindObjectsOfType<NameTag>())
    if (tag->isPlayer) mine = tag;
  ASSERT_NE(mine, nullptr);
  EXPECT_NE(mine->gameObject()->GetComponentInParent<Player>(), nullptr)
      << "on the player's contestant";
  // The tag must carry the name stored in the player's data, not a text from the prefab.
  EXPECT_EQ(mine->label->text, PlayerSelectManager::Data::instance().playerName);
  EXPECT_TRUE(Shown(*mine));
  ASSERT_TRUE(mine->marker);
  EXPECT_TRUE(mine->marker->isActiveAndEnabled());
  const engine::Color gold = mine->label->color;
  EXPECT_GT(gold.r, 0.9f);
  EXPECT_LT(gold.b, 0.4f);
  for (NameTag* tag : engine::FindObjectsOfType<NameTag>()) {
    if (!tag->isPlayer) {
      EXPECT_FALSE(tag->marker) << "only the player wears the marker";
    }
  }
  const ScreenRect box = Drawn(*mine);
  ASSERT_FALSE(box.empty());
  EXPECT_GT(box.h, 0.02f * engine::Screen::height()) << "name and marker, one over the other";
}

TEST_F(NameTags, BotNamesFadeWithDistanceAndAllGoWhenTheResultShows) {
  NameTag* any = nullptr;
  for (NameTag* tag : engine::FindObjectsOfType<NameTag>())
    if (!tag->isPlayer) any = tag;
  ASSERT_NE(any, nullptr);
  struct Case {
    float distance, alpha;
  };
  // FadeAt is 1 up to fadeDistance and 0 from hideDistance on. The outer two cases check that it
  // stays within 0 and 1 beyond those ends.
  const Case cases[] = {{2, 1}, {any->fadeDistance, 1}, {any->hideDistance, 0}, {100, 0}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(any->FadeAt(c.distance), c.alpha) << c.distance << " m";
  // Half-way between the two distances a straight fade gives 0.5; with 10 and 30 m that would be
  // at 20 m.
  const float middle = (any->fadeDistance + any->hideDistance) * 0.5f;
  EXPECT_NEAR(any->FadeAt(middle), 0.5f, 1e-4f);
  // The smallest size is minScale times the full size, screenSize * 960. The small allowance lets
  // a size exactly at that limit pass despite rounding.
  EXPECT_GT(any->SizeAt(50, 960), any->minScale * any->screenSize * 960 - 1e-3f)
      << "far names shrink only so far";
  EXPECT_LT(any->SizeAt(50, 960), any->SizeAt(5, 960));

  // The player falls out: the lose panel shows, and no name may cover it.
  Player* player = engine::FindObjectOfType<Player>();
  ASSERT_NE(player, nullptr);
  // Together with the 2.2 s of SetUp this is 6.2 s, the wait that the practice play test uses too.
  game.RunSeconds(4.0);
  player->Eliminated();
  game.RunSeconds(0.5);
  ASSERT_TRUE(RuleManager::instance->isGameFinished());
  // The player's own tag is included here, unlike in the loops above.
  for (NameTag* tag : engine::FindObjectsOfType<NameTag>())
    EXPECT_FALSE(Shown(*tag)) << tag->label->text;
}
