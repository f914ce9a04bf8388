// A pipe bridge that sheds pieces: the first piece drops at level start, then one every 20
// seconds; a dropped piece no longer carries anyone and falls away.
#include <gtest/gtest.h>

#include "mechanics/PipesDown.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameWorld.h"

namespace {

// Three pieces of pipe end to end, each a kinematic body with a hull collider.
const char* kLevel = R"({ "objects": [
  { "name": "Pipe", "position": [0, 2, 0], "components": [{ "type": "PipesDown" }], "children": [
      { "name": "Piece0", "position": [0, 0, 0], "rotation": [90, 0, 0], "scale": [1, 1, 1],
        "components": [{ "type": "MeshCollider", "mesh": "cylinder" },
                       { "type": "Rigidbody", "isKinematic": true, "useGravity": false }] },
      { "name": "Piece1", "position": [0, 0, 2], "rotation": [90, 0, 0], "scale": [1, 1, 1],
        "components": [{ "type": "MeshCollider", "mesh": "cylinder" },
                       { "type": "Rigidbody", "isKinematic": true, "useGravity": false }] },
      { "name": "Piece2", "position": [0, 0, 4], "rotation": [90, 0, 0], "scale": [1, 1, 1],
        "components": [{ "type": "MeshCollider", "mesh": "cylinder" },
                       { "type": "Rigidbody", "isKinematic": true, "useGravity": false }] } ] } ] })";

// Counts pieces by their body state: all three start kinematic, and dropping one makes its body
// dynamic. A piece picked twice still counts once.
int Dropped(const PipesDown& pipe) {
  int n = 0;
  for (const auto& part : pipe.allMyParts)
    n += part->isKinematic() ? 0 : 1;
  return n;
}

}  // namespace

TEST(PipesDownTest, TheFirstPieceDropsAtOnceAndOneMoreEveryTwentySeconds) {
  testing_support::GameWorld game;
  game.LoadText("Level", kLevel);
  auto* pipe = engine::FindObjectOfType<PipesDown>();
  game.world().Frame();
  ASSERT_EQ(pipe->allMyParts.size(), 3u);
  EXPECT_EQ(pipe->howMuchPartsItDrops, 1) << "at level start";
  ASSERT_EQ(Dropped(*pipe), 1);
  // whatPart is the index of the piece picked last; with one drop so far, it must be the one that
  // Dropped counted.
  engine::Rigidbody* first = pipe->allMyParts[static_cast<size_t>(pipe->whatPart)].get();
  EXPECT_TRUE(first->useGravity());
  EXPECT_TRUE(first->GetComponent<engine::Collider>()->isTrigger()) << "it no longer carries";
  const float from = first->transform()->position().y;
  game.RunSeconds(1.0);
  // Free fall covers about 4.9 m in the first second, and the level has no floor to stop the
  // piece, so 3 m leaves a margin.
  EXPECT_LT(first->transform()->position().y, from - 3.0f) << "falling";

  // One frame, 1 s and 18.9 s make about 19.92 s, just short of the second drop; the next 0.2 s
  // crosses 20 s.
  game.RunSeconds(18.9);
  EXPECT_EQ(pipe->howMuchPartsItDrops, 1) << "not before 20 s";
  game.RunSeconds(0.2);
  EXPECT_EQ(pipe->howMuchPartsItDrops, 2);
  // The clock reaches about 60.1 s, past the drops due at 40 s and 60 s. That makes four picks
  // from three pieces, so the counter exceeds the number of pieces and at least one was picked
  // twice.
  game.RunSeconds(40.0);
  EXPECT_EQ(pipe->howMuchPartsItDrops, 4) << "a piece already gone may be picked again";
  EXPECT_LE(Dropped(*pipe), 3);
}
