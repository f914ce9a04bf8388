// The race courses built from way items as level data the bots rely on (the first course and
// the moving-platform race), each loaded from its file: the grid on the
// plaza's floor, every spot a way point hands out on the navmesh, a path from every way point to
// every way point of the next item, triggers that cover the spots and do not run into the next
// item's, and respawn points on the course outside every way point's trigger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Finish.h"
#include "actors/RespawnZone.h"
#include "actors/SpawnZone.h"
#include "actors/WayPath.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "tests/support/GameWorld.h"

namespace {

using engine::Vec3;

class Level0CourseTest : public ::testing::TestWithParam<const char*> {
 protected:
  Level0CourseTest() {
    game.Load(GetParam());
    navigation = &game.world().GetSystem<engine::NavigationWorld>();
    path = WayPath::instance.get();
  }
  /// The spot's nearest navmesh point is right under it (an agent sent there goes there).
  bool OnNavMesh(const Vec3& spot) const {
    Vec3 onMesh;
    if (!navigation->SamplePosition(spot, &onMesh)) return false;
    return glm::length(Vec3{onMesh.x - spot.x, 0, onMesh.z - spot.z}) < 0.3f &&
           std::abs(onMesh.y - spot.y) < 0.6f;
  }
  /// The centre of the way point and eight spots round its rim.
  static std::vector<Vec3> Spots(const WayPoint* point) {
    std::vector<Vec3> spots = {point->transform()->position()};
    for (int i = 0; i < 8; ++i) {
      const float a = glm::radians(45.0f * i);
      spots.push_back(point->transform()->position() +
                      Vec3{std::sin(a), 0, std::cos(a)} * point->radius);
    }
    return spots;
  }
  static engine::Bounds Trigger(const WayPoint* point) {
    for (engine::Collider* c : point->gameObject()->GetComponents<engine::Collider>()) {
      if (c->isTrigger()) return c->bounds();
    }
    return {};
  }
  static std::string Name(const WayPoint* point) {
    return point->gameObject()->parentObject()->name() + "/" + point->gameObject()->name();
  }

  testing_support::GameWorld game;
  engine::NavigationWorld* navigation = nullptr;
  WayPath* path = nullptr;
};

}  // namespace

TEST_P(Level0CourseTest, TheGridHoldsThirtyTwoPlacesOnThePlazaFloor) {
  const SpawnZone* grid = engine::FindObjectOfType<SpawnZone>();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->positions.size(), 32u) << "made by hatrush author";
  for (const Vec3& p : grid->positions) {
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(p + Vec3{0, 1, 0}, {0, -1, 0}, &hit, 1.2f,
                                         engine::QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.point.y, p.y, 0.01f);
    EXPECT_TRUE(OnNavMesh(p)) << p.x << " " << p.z;
  }
}

TEST_P(Level0CourseTest, EverySpotAWayPointHandsOutIsOnTheNavmeshAndTheNextItemIsReachable) {
  ASSERT_NE(path, nullptr);
  ASSERT_GT(path->wayItems.size(), 10u);
  for (size_t i = 0; i < path->wayItems.size(); ++i) {
    const WayItem* item = path->wayItems[i].get();
    ASSERT_NE(item, nullptr);
    ASSERT_FALSE(item->wayPoints.empty()) << item->gameObject()->name();
    for (const engine::Ref<WayPoint>& point : item->wayPoints) {
      for (const Vec3& spot : Spots(point.get())) {
        EXPECT_TRUE(OnNavMesh(spot)) << Name(point.get()) << " at " << spot.x << " " << spot.z;
      }
      if (i + 1 == path->wayItems.size()) continue;
      for (const engine::Ref<WayPoint>& next : path->wayItems[i + 1]->wayPoints) {
        EXPECT_TRUE(navigation->CalculatePath(point->transform()->position(),
                                              next->transform()->position(), nullptr))
            << Name(point.get()) << " to " << Name(next.get());
      }
    }
  }
}

TEST_P(Level0CourseTest, TriggersCoverTheirSpotsAndStayClearOfTheNextItems) {
  for (size_t i = 0; i < path->wayItems.size(); ++i) {
    for (const engine::Ref<WayPoint>& point : path->wayItems[i]->wayPoints) {
      const engine::Bounds trigger = Trigger(point.get());
      ASSERT_GT(trigger.size().x, 0.0f) << Name(point.get()) << " has a trigger";
      for (const Vec3& spot : Spots(point.get())) {
        EXPECT_TRUE(trigger.Contains(spot + Vec3{0, 0.5f, 0})) << Name(point.get());
      }
      if (i + 1 == path->wayItems.size()) continue;
      for (const engine::Ref<WayPoint>& next : path->wayItems[i + 1]->wayPoints) {
        EXPECT_FALSE(trigger.Intersects(Trigger(next.get())))
            << Name(point.get()) << " runs into " << Name(next.get())
            << ": a bot would stand in its next trigger before aiming at it";
      }
    }
  }
}

TEST_P(Level0CourseTest, RespawnPointsAreOnTheCourseOutsideEveryWayPointTrigger) {
  const std::vector<RespawnZone*> catchers = engine::FindObjectsOfType<RespawnZone>();
  ASSERT_GE(catchers.size(), 3u);
  game.world().Frame();  // the catchers collect their way points at start
  for (const RespawnZone* catcher : catchers) {
    ASSERT_FALSE(catcher->wp.empty()) << catcher->gameObject()->name();
    for (const engine::Ref<WayPoint>& point : catcher->wp) {
      for (const Vec3& spot : Spots(point.get())) {
        EXPECT_TRUE(OnNavMesh(spot)) << Name(point.get());
        for (const engine::Ref<WayItem>& item : path->wayItems) {
          for (const engine::Ref<WayPoint>& way : item->wayPoints) {
            EXPECT_FALSE(Trigger(way.get()).Contains(spot + Vec3{0, 0.5f, 0}))
                << Name(point.get()) << " is inside " << Name(way.get());
          }
        }
      }
    }
  }
}

TEST_P(Level0CourseTest, TheLastWayItemLiesBeyondTheFinish) {
  const Finish* finish = engine::FindObjectOfType<Finish>();
  ASSERT_NE(finish, nullptr);
  const engine::Bounds line = finish->GetComponent<engine::BoxCollider>()->bounds();
  for (const engine::Ref<WayPoint>& point : path->wayItems.back()->wayPoints) {
    EXPECT_GT(point->transform()->position().z - point->radius, line.max().z)
        << "bots run through the finish on their way to " << Name(point.get());
  }
}

INSTANTIATE_TEST_SUITE_P(Courses, Level0CourseTest, ::testing::Values("Level_0", "Level_7"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });
