// Frame animations on the real-time clock (an interface image and a mesh's material showing
// three pictures in turn), the press button that reports a held finger, and the scene-loading
// wrapper, on headless worlds over the game's assets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Button.h"
#include "foundation/ImageAnimation.h"
#include "foundation/MeshAnimation.h"
#include "foundation/SceneManager.h"
#include "foundation/SpriteAnimation.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "tests/support/GameWorld.h"

namespace {

// The three frames shared by every animation scene here. With three different pictures, a frame
// index can be told from the picture shown.
constexpr const char* kFrames = R"([ { "asset": "pictures/demo/coin.png" },
    { "asset": "pictures/demo/stage.png" }, { "asset": "pictures/levels/Level_0.png" } ])";

// A frameRate of 10 means a step every tenth of a second, which is six world frames at 60 a
// second. The Image has no picture of its own, so what it shows comes from the animation.
std::string AnimatedImage(bool loop, bool reverse) {
  return std::string(R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ],
      "children": [ { "name": "Coin", "components": [ { "type": "RectTransform" },
        { "type": "Image" }, { "type": "ImageAnimation", "frameRate": 10, "Loop": )") +
         (loop ? "true" : "false") + R"(, "Reverse": )" + (reverse ? "true" : "false") +
         R"(, "Frames": )" + kFrames + " } ] } ] } ] }";
}

/// The same frames on a world-space sprite renderer, starting on the first picture.
std::string AnimatedSprite(bool loop, bool reverse) {
  return std::string(R"({ "objects": [ { "name": "Coin", "components": [
        { "type": "SpriteRenderer", "sprite": { "asset": "pictures/demo/coin.png" } },
        { "type": "SpriteAnimation", "frameRate": 10, "Loop": )") +
         (loop ? "true" : "false") + R"(, "Reverse": )" + (reverse ? "true" : "false") +
         R"(, "Frames": )" + kFrames + " } ] } ] }";
}

/// The picture the animated object shows now, whichever variant it carries.
const engine::Sprite* Shown(engine::GameObject* object) {
  // Tries the interface image first. An object with neither component would dereference null in
  // the line below, so call it only on the scenes built above.
  if (const auto* image = object->GetComponent<engine::Image>()) return image->sprite.get();
  return object->GetComponent<engine::SpriteRenderer>()->sprite();
}

/// Runs a second of frames, noting the frame index whenever it changes, and the completions.
struct Watch {
  std::vector<int> frames;
  int completions = 0;
};

// Samples after every world frame. Steps are about six frames apart, so none slips by between two
// samples.
Watch RunASecond(testing_support::GameWorld& game, Tavi::SimpleAnimation& animation) {
  Watch w;
  animation.OnComplete([&w] { ++w.completions; });
  // Starting from the current frame keeps it out of the list: a forward run from 0 gives {1, 2},
  // not {0, 1, 2}.
  int shown = animation.currentFrame;
  for (int i = 0; i < 60; ++i) {
    game.world().RunFrames(1);
    // The assignment inside push_back both records the new index and makes it the one to compare
    // with next.
    if (animation.currentFrame != shown) w.frames.push_back(shown = animation.currentFrame);
  }
  return w;
}

}  // namespace

// Runs each combination in a world of its own for a second. A looping row lists nine changes,
// three rounds of three frames, and expects at least six completions, two for each round; a row
// that plays once completes once and stops on its last frame.
TEST(FrameAnimation, StepsWrapAndCompleteAsTheirLoopAndDirectionSay) {
  struct Case {
    const char* what;
    bool sprite;  // a sprite renderer in the world rather than an interface image
    bool loop, reverse;
    // Forward begins at 0, reverse at 2, the last of the three frames.
    int firstFrame;
    std::vector<int> frames;  // the frames shown during the second, in order
    int completions;
    bool playingAfter;
  } cases[] = {
      {"forward, once", false, false, false, 0, {1, 2}, 1, false},
      {"forward, looping", false, true, false, 0, {1, 2, 0, 1, 2, 0, 1, 2, 0}, 6, true},
      {"reverse, once", false, false, true, 2, {1, 0}, 1, false},
      {"sprite, forward, once", true, false, false, 0, {1, 2}, 1, false},
      {"sprite, forward, looping", true, true, false, 0, {1, 2, 0, 1, 2, 0, 1, 2, 0}, 6, true},
      {"sprite, reverse, once", true, false, true, 2, {1, 0}, 1, false},
      {"sprite, reverse, looping", true, true, true, 2, {1, 0, 2, 1, 0, 2, 1, 0, 2}, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::GameWorld game;
    game.LoadText("Anim",
                  c.sprite ? AnimatedSprite(c.loop, c.reverse) : AnimatedImage(c.loop, c.reverse));
    engine::GameObject* coin = game.world().Find("Coin");
    // Looked up by the base type, so the same checks serve the image and the sprite variant.
    auto* animation = coin->GetComponent<Tavi::SimpleAnimation>();
    ASSERT_NE(animation, nullptr);
    // Checked before any frame runs: loading the scene alone must already put the animation on its
    // first frame.
    EXPECT_EQ(animation->currentFrame, c.firstFrame);
    const Watch w = RunASecond(game, *animation);
    // Ten steps a second at most; the looping one shows its ninth and tenth steps' frames.
    std::vector<int> head(w.frames.begin(),
                          w.frames.begin() + std::min(w.frames.size(), c.frames.size()));
    // Only the expected length is compared, since a tenth step may or may not fit into the second.
    // A run that is too short still fails, because head is then shorter than the list.
    EXPECT_EQ(head, c.frames);
    // A lower bound for looping rows, where that extra step may bring one more completion; the
    // exact count is checked only for those that play once.
    EXPECT_GE(w.completions, c.completions);
    if (!c.loop) {
      EXPECT_EQ(w.completions, c.completions) << "once, then it stops";
    }
    EXPECT_EQ(animation->playing, c.playingAfter);
    // Ties the index to the screen: without this, the index could advance while the old picture
    // stayed.
    EXPECT_EQ(Shown(coin), animation->Frames[animation->currentFrame].get());
  }
}

TEST(FrameAnimation, StopResetsPauseHoldsAndTheGamesTimeScaleDoesNot) {
  testing_support::GameWorld game;
  game.LoadText("Anim", AnimatedImage(true, false));
  auto* animation = game.world().Find("Coin")->GetComponent<Tavi::ImageAnimation>();
  // One step falls due after about six frames; the seventh gives slack for rounding and is still
  // well short of the second step at twelve.
  game.world().RunFrames(7);
  ASSERT_EQ(animation->currentFrame, 1);

  animation->Pause();
  // Half a second, long enough for five steps if the pause did not hold.
  game.world().RunFrames(30);
  EXPECT_EQ(animation->currentFrame, 1) << "paused";
  animation->Play();
  game.world().RunFrames(1);  // the step was due long ago: it comes at once
  // Only a single step is made up. Catching up on all five missed ones would run 2, 0, 1, 2, 0 and
  // end on 0.
  EXPECT_EQ(animation->currentFrame, 2) << "on from where it paused";

  animation->Stop();
  // Stop resets the index at once, without waiting for a frame.
  EXPECT_EQ(animation->currentFrame, 0);
  engine::Time::set_timeScale(0.0f);  // a paused game
  animation->Play();
  game.world().RunFrames(7);  // a tenth of a second after the last step
  // The time scale is global, so it goes back to 1 before anything else runs; left at 0 it would
  // carry over into later tests.
  engine::Time::set_timeScale(1.0f);
  EXPECT_EQ(animation->currentFrame, 1) << "from the reset frame, on real time";

  bool restarted = false;
  animation->OnRestart([&] { restarted = true; });
  animation->Restart();
  // No frame has run since Restart, so the callback must be called from within it.
  EXPECT_TRUE(restarted);
  EXPECT_EQ(animation->currentFrame, 0);
}

TEST(FrameAnimation, AMeshShowsItsFramesAsItsMaterialsTexture) {
  testing_support::GameWorld game;
  // Loop and Reverse are left out, so the defaults apply, and those run forward from frame 0.
  game.LoadText("Anim", std::string(R"({ "objects": [ { "name": "Sign", "components": [
      { "type": "MeshFilter", "mesh": { "primitive": "Quad" } }, { "type": "MeshRenderer" },
      { "type": "MeshAnimation", "frameRate": 10, "Frames": )") +
                            kFrames + " } ] } ] }");
  auto* sign = game.world().Find("Sign");
  game.world().RunFrames(7);
  auto* animation = sign->GetComponent<Tavi::MeshAnimation>();
  ASSERT_EQ(animation->currentFrame, 1);
  // A mesh has no sprite to swap, so the animation puts the frame's texture on the renderer's
  // material.
  EXPECT_EQ(sign->GetComponent<engine::MeshRenderer>()->material()->mainTexture.get(),
            animation->Frames[1]->texture());
}

TEST(FrameAnimation, ASpriteRendererDrawsItsPictureOnAnUnlitQuadUntilDisabled) {
  testing_support::GameWorld game;
  game.LoadText("Anim", AnimatedSprite(false, false));
  engine::GameObject* coin = game.world().Find("Coin");
  auto* sprite = coin->GetComponent<engine::SpriteRenderer>();
  // The sprite is drawn through a mesh renderer that the sprite renderer provides; the rest of the
  // test reads the result from that quad's material.
  engine::MeshRenderer* quad = sprite->quad();
  ASSERT_NE(quad, nullptr);
  EXPECT_TRUE(quad->enabled());
  EXPECT_FALSE(quad->castShadows);
  EXPECT_TRUE(quad->material()->transparent);
  // Holds before any frame has run, so the picture named in the scene is applied on loading.
  EXPECT_EQ(quad->material()->mainTexture.get(), sprite->sprite()->texture());
  game.world().RunFrames(7);
  EXPECT_EQ(quad->material()->mainTexture.get(),
            coin->GetComponent<Tavi::SimpleAnimation>()->Frames[1]->texture());

  sprite->flipX = true;
  // flipX is a plain field, so setting it alone changes nothing on the quad; Refresh carries it
  // over to the material.
  sprite->Refresh();
  // The picture is mirrored through its texture coordinates, u becoming 1 - u: the left edge 0
  // reads from 1 and the right edge 1 from 0. The offset of 1 brings the negative range back into
  // 0 to 1.
  EXPECT_FLOAT_EQ(quad->material()->mainTextureScale.x, -1.0f);
  EXPECT_FLOAT_EQ(quad->material()->mainTextureOffset.x, 1.0f);
  sprite->set_enabled(false);
  EXPECT_FALSE(quad->enabled());
  sprite->set_enabled(true);
  EXPECT_TRUE(quad->enabled());
  // The renderer is still enabled here, so the quad is visible only when the renderer is enabled
  // and there is a picture too.
  sprite->set_sprite(nullptr);
  EXPECT_FALSE(quad->enabled()) << "no picture, nothing drawn";
}

TEST(PressButton, HeldForTenFramesItHoversInEachAndPressesAndReleasesOnce) {
  testing_support::GameWorld game;
  game.LoadText("Btn", R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ],
      "children": [ { "name": "Hold", "components": [ { "type": "RectTransform" },
        { "type": "Image" }, { "type": "Tavi.UI.Button" } ] } ] } ] })");
  auto* button = game.world().Find("Hold")->GetComponent<Tavi::UI::Button>();
  int down = 0, up = 0, hover = 0;
  button->onPointerDown.Add([&] { ++down; });
  button->onPointerUp.Add([&] { ++up; });
  button->onPointerHover.Add([&] { ++hover; });

  // The handlers are called directly with a default event, so the test does not depend on where
  // the button lies on the screen.
  engine::PointerEvent finger;
  button->OnPointerDown(finger);
  EXPECT_TRUE(button->isPointerDown);
  // The hover callback comes from the world's frames, one in each while held: 10 in all. The five
  // frames after the release must add none, and the press and release must not count as hovers.
  game.world().RunFrames(10);
  button->OnPointerUp(finger);
  game.world().RunFrames(5);
  EXPECT_EQ(down, 1);
  EXPECT_EQ(up, 1);
  EXPECT_EQ(hover, 10);
  EXPECT_FALSE(button->isPointerDown);
}

TEST(SceneLoadWrapper, TheActionRunsBeforeTheLoad) {
  testing_support::GameWorld game;
  // Only makes the scene known under its name; the world stays empty until First is loaded.
  game.AddText("Next", R"({ "objects": [ { "name": "Arrived" } ] })");
  game.LoadText("First", R"({ "objects": [ { "name": "Here" } ] })");
  bool ranInFirstScene = false;
  // The action looks for an object that exists only in the first scene, so finding it proves that
  // the old scene was still in place when the action ran.
  Tavi::SceneManagement::SceneManager::LoadScene(
      "Next", [&] { ranInFirstScene = game.world().Find("Here") != nullptr; });
  // Gives the requested load frames in which to take effect before looking for the new scene's
  // object.
  game.world().RunFrames(2);
  EXPECT_TRUE(ranInFirstScene);
  EXPECT_NE(game.world().Find("Arrived"), nullptr);
}
