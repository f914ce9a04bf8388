// Contact and trigger calls on real Bullet: who hears them, how often, what they carry, and
// what happens when colliders are ignored, disabled or destroyed.
#include <string>
#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "tests/platform/physics/PhysicsFixture.h"

using engine::Collider;
using engine::Collision;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;

namespace physics_test {
namespace {

// Steps small scenes on the physics fixture and compares the contact calls that components receive
// with what should be heard. Recorders attached with Listen append one line per call to this list,
// and the tests count exact lines with Count or compare the whole list. An object without a
// recorder adds no lines even when it takes part in a contact. The list is shared by the whole
// process, so the fixture clears it before each test, and names must differ within a test for the
// lines to tell objects apart.
std::vector<std::string> gHeard;

/// Writes "<object> <call> <other collider's object>" for every contact call it hears.
class ContactRecorder : public engine::Component {
  HR_COMPONENT(ContactRecorder)
  void OnCollisionEnter(const Collision& c) override {
    Note("collision enter", *c.collider());
    // Kept by value so that a test can look at it after the step is over. A later enter replaces
    // it, while exits leave it alone.
    lastEnter = c;
  }
  void OnCollisionExit(const Collision& c) override { Note("collision exit", *c.collider()); }
  void OnTriggerEnter(Collider& other) override { Note("trigger enter", other); }
  void OnTriggerExit(Collider& other) override { Note("trigger exit", other); }
  // The line starts with the object that hears the call and ends with the one that owns the other
  // collider. For a child collider that is the child, as in "Floor collision enter Model", even
  // when the body sits on its parent.
  void Note(const char* call, const Collider& other) {
    gHeard.push_back(gameObject()->name() + " " + call + " " + other.gameObject()->name());
  }
  Collision lastEnter;
};
HR_REGISTER_COMPONENT(ContactRecorder, "TestContactRecorder")

/// Disables its object's collider when it hears of a contact.
class DisableOnContact : public engine::Component {
  HR_COMPONENT(DisableOnContact)
  void OnCollisionEnter(const Collision&) override { GetComponent<Collider>()->set_enabled(false); }
};
HR_REGISTER_COMPONENT(DisableOnContact, "TestDisableOnContact")

class ContactsTest : public PhysicsFixture {
 protected:
  ContactsTest() { gHeard.clear(); }
  ContactRecorder* Listen(GameObject* o) { return o->AddComponent<ContactRecorder>(); }
  // Matches whole lines, not parts of them, so "Gate trigger enter Ball" is not mixed up with the
  // ball's own line about the gate. Each equal line adds one, which lets the tests notice repeated
  // calls.
  static int Count(const std::string& line) {
    int n = 0;
    for (const auto& h : gHeard)
      n += h == line;
    return n;
  }
  /// A ball that flies along +x without gravity at 6 m/s from x = from.
  GameObject* Ball(const std::string& name, float from) {
    GameObject* ball = Object(name, {from, 0, 0});
    ball->AddComponent<engine::SphereCollider>()->set_radius(0.25f);
    auto* body = ball->AddComponent<Rigidbody>();
    body->set_useGravity(false);
    body->set_velocity({6, 0, 0});
    return ball;
  }
  // The box is 1 m thick along x, from -0.5 to 0.5. A ball of radius 0.25 starting at -3 with 6
  // m/s therefore touches it at x = -0.75 after about 0.38 s and leaves it at 0.75 after about
  // 0.63 s.
  GameObject* Gate(const std::string& name) {
    GameObject* gate = StaticBox(name, {0, 0, 0}, {1, 2, 2});
    gate->GetComponent<engine::BoxCollider>()->set_isTrigger(true);
    return gate;
  }
};

TEST_F(ContactsTest, ATriggerReportsOneEntryPerEntryAndAnExitOnLeaving) {
  GameObject* gate = Gate("Gate");
  GameObject* ball = Ball("Ball", -3.0f);
  Listen(gate);
  Listen(ball);

  Steps(30);  // half a second: the ball is inside the gate after about 0.35 s
  EXPECT_EQ(Count("Gate trigger enter Ball"), 1);
  EXPECT_EQ(Count("Ball trigger enter Gate"), 1);
  EXPECT_EQ(Count("Gate trigger exit Ball"), 0);

  Steps(30);  // gone through by 0.6 s
  EXPECT_EQ(Count("Gate trigger enter Ball"), 1) << "one entry for one passage";
  EXPECT_EQ(Count("Gate trigger exit Ball"), 1);
  EXPECT_EQ(Count("Ball trigger exit Gate"), 1);
  // Two enters and two exits make the four lines; a collision call on either side would make the
  // list longer.
  EXPECT_EQ(gHeard.size(), 4u) << "no collision calls for a trigger";
  EXPECT_NEAR(Body(ball)->velocity().x, 6.0f, 1e-4f) << "a trigger pushes nothing";
}

TEST_F(ContactsTest, AKinematicCapsuleIsInATriggerBoxExactlyWhileTheyOverlap) {
  // A way point's zone 4 m across and a bot's capsule (radius 0.5) moved by its transform:
  // in while their surfaces overlap, by a few centimetres or wholly inside, out otherwise.
  GameObject* zone = StaticBox("Zone", {0, 0, 0}, {4, 2, 4});
  zone->GetComponent<engine::BoxCollider>()->set_isTrigger(true);
  GameObject* bot = Object("Bot", {-5, 0, 0});
  auto* capsule = bot->AddComponent<engine::CapsuleCollider>();
  capsule->set_radius(0.5f);
  capsule->set_height(2.0f);
  bot->AddComponent<Rigidbody>()->set_isKinematic(true);
  Listen(zone);
  struct Place {
    const char* name;
    float x;  // the capsule's centre
    bool in;
  };
  // The zone's faces are at x = -2 and 2 and the capsule's radius is 0.5, so they overlap while
  // the centre is within 2.5 of the middle. At -2.45 the overlap is 5 cm and at -2.6 there are 10
  // cm between them. The order matters, since the places form one passage from left to right.
  const Place places[] = {
      {"a hand's breadth short", -2.6f, false},
      {"overlapping by 5 cm", -2.45f, true},
      {"wholly inside", 0.0f, true},
      {"still inside for long", 0.5f, true},
      {"across the far face", 1.9f, true},
      {"10 cm past it", 2.6f, false},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    bot->transform()->set_position({p.x, 0, 0});
    // The stay at 0.5 lasts half a second, long enough for a call that is wrongly repeated in each
    // step to be counted.
    Steps(p.x == 0.5f ? 30 : 1);
    // Entries less exits tell whether the bot is inside now: 1 while it is in, 0 before and after.
    const int in = Count("Zone trigger enter Bot") - Count("Zone trigger exit Bot");
    EXPECT_EQ(in, p.in ? 1 : 0);
  }
  EXPECT_EQ(Count("Zone trigger enter Bot"), 1) << "one passage, one entry";
  EXPECT_EQ(Count("Zone trigger exit Bot"), 1);
}

TEST_F(ContactsTest, ATurnedZoneHasRoundedCornersAndATiltedCapsuleCountsByItsWholeLength) {
  // The same zone turned 45 degrees about the vertical, so that its corner points along x at
  // 2.83 m, and capsules about it: upright, and lying along the corner's diagonal.
  GameObject* zone = StaticBox("Zone", {0, 0, 0}, {4, 2, 4});
  zone->transform()->set_rotation(glm::angleAxis(glm::radians(45.0f), engine::Vec3(0, 1, 0)));
  zone->GetComponent<engine::BoxCollider>()->set_isTrigger(true);
  Listen(zone);
  struct Place {
    const char* name;
    engine::Vec3 at;
    float tiltDegrees;  // about z: 90 lays the capsule along x
    bool in;
  };
  // The zone's corner is at 2 × √2, about 2.83 m, and its top at y = 1. An upright capsule reaches
  // 0.5 m sideways and 1 m up and down; lying along x it reaches 1 m towards the corner. So at 3.2
  // upright it reaches 2.7, which is 13 cm inside, and at 3.73 lying it reaches 2.73, 10 cm
  // inside.
  const Place places[] = {
      {"upright, 13 cm into the corner", {3.2f, 0, 0}, 0.0f, true},
      {"upright, 12 cm short of the corner", {3.45f, 0, 0}, 0.0f, false},
      {"upright above the zone, its foot 5 cm in", {0, 1.95f, 0}, 0.0f, true},
      {"upright above the zone, its foot 10 cm clear", {0, 2.1f, 0}, 0.0f, false},
      {"lying, its near end 10 cm into the corner", {3.73f, 0, 0}, 90.0f, true},
      {"lying, its near end 10 cm short", {3.93f, 0, 0}, 90.0f, false},
  };
  int i = 0;
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    // Each place gets a body with its own name, so one count tells about one place although the
    // earlier capsules stay in the world.
    const std::string name = "Bot" + std::to_string(i++);
    GameObject* bot = Object(name, p.at);
    bot->transform()->set_rotation(
        glm::angleAxis(glm::radians(p.tiltDegrees), engine::Vec3(0, 0, 1)));
    auto* capsule = bot->AddComponent<engine::CapsuleCollider>();
    capsule->set_radius(0.5f);
    capsule->set_height(2.0f);
    bot->AddComponent<Rigidbody>()->set_isKinematic(true);
    Steps(1);
    EXPECT_EQ(Count("Zone trigger enter " + name), p.in ? 1 : 0);
  }
}

TEST_F(ContactsTest, ASweepingBeamIsInATurnedZoneOnlyWhereTheirBoxesMeet) {
  // The zone turned 45 degrees (corners along the axes at 2.83 m) and long kinematic beams
  // (6 m by 0.4 m) whose bounding boxes all overlap the zone's: in only where the boxes meet.
  GameObject* zone = StaticBox("Zone", {0, 0, 0}, {4, 2, 4});
  const engine::Quat turn = glm::angleAxis(glm::radians(45.0f), engine::Vec3(0, 1, 0));
  zone->transform()->set_rotation(turn);
  zone->GetComponent<engine::BoxCollider>()->set_isTrigger(true);
  Listen(zone);
  // The zone's local x axis after the turn. Multiplying it by a distance places a beam straight
  // out from the turned face, which itself lies 2 m from the centre.
  const engine::Vec3 faceNormal = turn * engine::Vec3(1, 0, 0);
  struct Place {
    const char* name;
    engine::Vec3 at;
    float yawDegrees;  // 135 lays the beam along the zone's face
    bool in;
  };
  // A beam reaches 0.2 m to each side of its long axis. Along the face at 2.3 its near side is at
  // 2.1, 10 cm clear of the face at 2; at 2.15 it is at 1.95, 5 cm in. Past the corner at z =
  // 2.83, a beam at 3.13 reaches 2.93 and one at 2.93 reaches 2.73.
  const Place places[] = {
      {"along the face, 10 cm clear", faceNormal * 2.3f, 135.0f, false},
      {"along the face, 5 cm into it", faceNormal * 2.15f, 135.0f, true},
      {"straight across the middle", {0, 0, 0}, 0.0f, true},
      {"past the corner, 10 cm clear", {0, 0, 3.13f}, 0.0f, false},
      {"across the corner, 10 cm into it", {0, 0, 2.93f}, 0.0f, true},
  };
  int i = 0;
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    const std::string name = "Beam" + std::to_string(i++);
    GameObject* beam = Object(name, p.at);
    beam->transform()->set_rotation(
        glm::angleAxis(glm::radians(p.yawDegrees), engine::Vec3(0, 1, 0)));
    beam->AddComponent<engine::BoxCollider>()->set_size({6.0f, 0.4f, 0.4f});
    beam->AddComponent<Rigidbody>()->set_isKinematic(true);
    // One step has to settle the answer, and a beam whose bounding box alone overlaps the zone
    // must not be reported even for that step.
    Steps(1);
    EXPECT_EQ(Count("Zone trigger enter " + name), p.in ? 1 : 0);
  }
}

TEST_F(ContactsTest, AnIgnoredPairMakesNoTriggerCalls) {
  GameObject* gate = Gate("Gate");
  GameObject* ghost = Ball("Ghost", -3.0f);
  GameObject* ball = Ball("Ball", -3.0f);
  // Moved half a metre to the side so that the two balls, each 0.25 m in radius, do not overlap.
  // The gate reaches 1 m to each side, so this ball still flies through it.
  ball->transform()->set_position({-3, 0, 0.5f});
  Listen(gate);
  engine::Physics::IgnoreCollision(gate->GetComponent<Collider>(), ghost->GetComponent<Collider>());

  // One second covers the whole flight through the gate, so the missing exit is checked as well as
  // the missing entry.
  Steps(60);
  EXPECT_EQ(Count("Gate trigger enter Ghost"), 0);
  EXPECT_EQ(Count("Gate trigger exit Ghost"), 0);
  EXPECT_EQ(Count("Gate trigger enter Ball"), 1) << "other pairs still count";
}

TEST_F(ContactsTest, IgnoringATouchingPairEndsItAndLettingItGoBeginsItAgain) {
  Floor();
  GameObject* box = DynamicBox("Box", {0, 0.5f, 0});
  Listen(box);
  Steps(5);
  ASSERT_EQ(Count("Box collision enter Floor"), 1);
  Collider* floor = world.Find("Floor")->GetComponent<Collider>();
  Collider* boxCollider = box->GetComponent<Collider>();

  // The pair is touching at this moment, so ignoring it has to end a contact that has begun and
  // not just prevent new ones.
  engine::Physics::IgnoreCollision(floor, boxCollider);
  Steps(45);
  EXPECT_EQ(Count("Box collision exit Floor"), 1);
  EXPECT_LT(box->transform()->position().y, -1.0f) << "falls through the floor";

  box->transform()->set_position({0, 0.6f, 0});
  // The box has been falling for 45 steps. Without clearing its speed it would hit the floor hard
  // from the new position instead of settling there.
  Body(box)->set_velocity({0, 0, 0});
  // The last argument lifts the ignoring. The box is then 10 cm above its resting height, so the
  // second enter comes from a fresh landing.
  engine::Physics::IgnoreCollision(floor, boxCollider, false);
  Steps(30);
  EXPECT_EQ(Count("Box collision enter Floor"), 2);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.01f);
}

TEST_F(ContactsTest, CollisionCallsReachBothObjectsAndTheBodysObjectOfAChildCollider) {
  GameObject* floor = Floor();
  GameObject* actor = Object("Actor", {0, 2, 0});
  // The collider sits on the child and the body on the parent, so three objects could hear a
  // landing: the floor, the collider's own object and the body's object.
  GameObject* model = Object("Model", {0, 2, 0}, actor->transform());
  model->AddComponent<engine::CapsuleCollider>()->set_center({0, 1, 0});
  actor->AddComponent<Rigidbody>()->set_freezeRotation(true);
  auto* onFloor = Listen(floor);
  auto* onActor = Listen(actor);
  auto* onModel = Listen(model);

  Steps(60);
  EXPECT_EQ(Count("Floor collision enter Model"), 1);
  EXPECT_EQ(Count("Model collision enter Floor"), 1);
  EXPECT_EQ(Count("Actor collision enter Floor"), 1);
  // One call for each of the three recorders: the floor hears of one contact, not of one for the
  // model and another for the actor.
  EXPECT_EQ(gHeard.size(), 3u);

  // What each side is told about the other.
  EXPECT_EQ(onFloor->lastEnter.collider(), model->GetComponent<Collider>());
  EXPECT_EQ(onFloor->lastEnter.rigidbody(), Body(actor));
  EXPECT_EQ(onFloor->lastEnter.gameObject(), actor)
      << "the object of the body, not of the collider";
  // The floor has no body, so the collision gives null here and falls back to the collider's
  // object for gameObject().
  EXPECT_EQ(onActor->lastEnter.rigidbody(), nullptr);
  EXPECT_EQ(onActor->lastEnter.gameObject(), floor);
  ASSERT_GT(onModel->lastEnter.contactCount(), 0);
  const engine::ContactPoint& contact = onModel->lastEnter.GetContact(0);
  // The normal points towards the side that is being told, so the same contact reads as +1 in y
  // for the model and as -1 for the floor below.
  EXPECT_GT(contact.normal.y, 0.99f) << "pointing from the floor up at the falling capsule";
  EXPECT_NEAR(contact.point.y, 0.0f, 0.02f);
  EXPECT_EQ(contact.thisCollider, model->GetComponent<Collider>());
  EXPECT_LT(onFloor->lastEnter.GetContact(0).normal.y, -0.99f);
  // Falling 2 m takes about 0.64 s: the impact speed is about 6.3 m/s.
  EXPECT_NEAR(onModel->lastEnter.relativeVelocity().y, 6.3f, 0.3f);
  // Relative velocity is the other side's velocity less one's own. The model falls at -6.3 and
  // hears 0 - (-6.3) = 6.3, while the floor hears -6.3 - 0.
  EXPECT_NEAR(onFloor->lastEnter.relativeVelocity().y, -6.3f, 0.3f);

  // Thrown up at 8 m/s, the actor is about a metre above the floor ten steps later, so the contact
  // has clearly ended.
  Body(actor)->set_velocity({0, 8, 0});
  Steps(10);
  EXPECT_EQ(Count("Floor collision exit Model"), 1);
  EXPECT_EQ(Count("Model collision exit Floor"), 1);
  EXPECT_EQ(Count("Actor collision exit Floor"), 1);
}

TEST_F(ContactsTest, AKinematicBodyMovedByCodeIsHeardByStaticAndKinematicColliders) {
  // A bot driven by its agent is kinematic: the tile it steps on and the door it bumps into
  // (held in place, so kinematic too) must hear it.
  GameObject* tile = StaticBox("Tile", {3, -0.5f, 0}, {2, 1, 2});
  GameObject* door = StaticBox("Door", {6, 1, 0}, {0.2f, 2, 2});
  door->AddComponent<Rigidbody>()->set_isKinematic(true);
  GameObject* bot = Object("Bot", {0, 0, 0});
  bot->AddComponent<engine::CapsuleCollider>()->set_center({0, 1, 0});
  bot->AddComponent<Rigidbody>()->set_isKinematic(true);
  Listen(tile);
  Listen(door);
  Steps(1);

  // Stops at 5.5, beside the door whose near face is at 5.9. From 0 in steps of 0.1 that takes
  // about 55 rounds, and the limit of 60 keeps the loop finite.
  for (int i = 0; i < 60 && bot->transform()->position().x < 5.5f; ++i) {
    // Moves the transform and sets no velocity, the way code that drives a kinematic body does.
    // Contacts must be found from the positions alone.
    bot->transform()->Translate({0.1f, 0, 0});
    Steps(1);
  }
  EXPECT_EQ(Count("Tile collision enter Bot"), 1);
  // The tile ends at x = 4, so the bot has left it well before it reaches the door.
  EXPECT_EQ(Count("Tile collision exit Bot"), 1) << "walked off its far side";
  EXPECT_EQ(Count("Door collision enter Bot"), 1);
  EXPECT_NEAR(door->transform()->position().x, 6.0f, 1e-5f) << "nothing pushes a kinematic body";
}

TEST_F(ContactsTest, ATriggerBelowABodyMovesWithItAndNeverSeesItsOwnBody) {
  // A falling pipe piece whose collider was made a trigger: it falls without touching and its
  // trigger passes through what it meets.
  GameObject* shelf = StaticBox("Shelf", {0, -2, 0}, {4, 1, 4});
  GameObject* piece = Object("Piece", {0, 0, 0});
  // The sensor has no body of its own and hangs under the piece, so it moves with the piece's
  // body. It overlaps the piece's sphere from the start, which is the pair that must stay silent.
  GameObject* sensor = Object("Sensor", {0, 0, 0}, piece->transform());
  sensor->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
  piece->AddComponent<engine::SphereCollider>()->set_radius(0.25f);
  piece->AddComponent<Rigidbody>();
  Listen(shelf);
  Listen(piece);
  Steps(1);
  EXPECT_EQ(Count("Piece trigger enter Piece"), 0) << "its own sphere is not seen";

  // Done while the body is already in the world, so the change has to reach a collider that has
  // been created. From here on both of the piece's colliders are triggers and nothing holds it up.
  piece->GetComponent<engine::SphereCollider>()->set_isTrigger(true);
  Steps(60);
  EXPECT_LT(piece->transform()->position().y, -3.0f) << "fell through the shelf";
  EXPECT_EQ(Count("Shelf trigger enter Sensor"), 1);
  // The body's object also hears of the triggers below it: one call comes from the sensor on the
  // child and one from the sphere on the piece itself.
  EXPECT_EQ(Count("Piece trigger enter Shelf"), 2) << "told for the sensor and for the sphere";
  EXPECT_EQ(Count("Shelf trigger exit Sensor"), 1);
  EXPECT_EQ(Count("Shelf collision enter Piece"), 0);
}

TEST_F(ContactsTest, ADisabledComponentHearsNothing) {
  Floor();
  GameObject* box = DynamicBox("Box", {0, 1, 0});
  // The box still lands on the floor from half a metre above its resting height, so there is a
  // contact to hear; only the recorder is switched off.
  Listen(box)->set_enabled(false);
  Steps(60);
  EXPECT_TRUE(gHeard.empty());
}

TEST_F(ContactsTest, ADisabledColliderEndsItsContactsWithExitCallsAndReturnsWithEnterCalls) {
  GameObject* floor = Floor();
  GameObject* shelf = StaticBox("Shelf", {0, -3.5f, 0}, {10, 1, 10});
  GameObject* box = DynamicBox("Box", {0, 0.5f, 0});
  Listen(floor);
  Listen(box);
  Steps(5);
  ASSERT_EQ(Count("Box collision enter Floor"), 1);

  // Only the collider goes; the object and its recorder stay active, which is why the box can
  // still hear the end of its own contact.
  box->GetComponent<Collider>()->set_enabled(false);
  Steps(2);
  EXPECT_EQ(Count("Box collision exit Floor"), 1);
  EXPECT_EQ(Count("Floor collision exit Box"), 1);
  EXPECT_EQ(physics().touchingPairCount(), 0);

  // After two steps without a collider the box has sunk by no more than a centimetre or so, so it
  // touches the floor again as soon as the collider is back.
  box->GetComponent<Collider>()->set_enabled(true);
  Steps(2);
  EXPECT_EQ(Count("Box collision enter Floor"), 2);

  // Deactivating the floor's object: the box is told, the floor's object hears nothing.
  gHeard.clear();
  // Unlike the disabled collider above, this switches off the floor's recorder together with its
  // collider, so only the other side is left to be told.
  floor->SetActive(false);
  Steps(2);
  EXPECT_EQ(gHeard, std::vector<std::string>{"Box collision exit Floor"});
  Steps(60);
  // The shelf's top is at -3 and the box is 1 m high, so it comes to rest with its centre at -2.5.
  EXPECT_NEAR(box->transform()->position().y, -2.5f, 0.01f) << "fell onto the shelf below";
  (void)shelf;
}

TEST_F(ContactsTest, ADestroyedColliderEndsItsPairsWithoutCallsAndLeavesNoPairBehind) {
  GameObject* floor = Floor();
  GameObject* box = DynamicBox("Box", {0, 0.5f, 0});
  Listen(box);
  Steps(5);
  ASSERT_EQ(physics().touchingPairCount(), 1);

  // Destroying differs from disabling: the pair is dropped without an exit call, so code that
  // counts enters against exits cannot rely on one here.
  engine::Destroy(floor);
  Steps(3);
  EXPECT_EQ(Count("Box collision exit Floor"), 0);
  // Checked apart from the calls, because a pair left in the books would refer to a collider that
  // no longer exists.
  EXPECT_EQ(physics().touchingPairCount(), 0);
  EXPECT_LT(box->transform()->position().y, 0.5f) << "falls";

  // The same with the body's side destroyed while it is touching, and a new floor in its place.
  GameObject* again = Floor();
  box->transform()->set_position({0, 0.5f, 0});
  Steps(5);
  ASSERT_EQ(physics().touchingPairCount(), 1);
  // Attached after the contact has begun, so the enter is not recorded and an exit is the one call
  // it could hear from this pair.
  Listen(again);
  engine::Destroy(box);
  Steps(3);
  EXPECT_EQ(physics().touchingPairCount(), 0);
  EXPECT_EQ(Count("Floor collision exit Box"), 0);
}

TEST_F(ContactsTest, AColliderDisabledInsideAContactCallIsTakenOutSafely) {
  Floor();
  GameObject* a = DynamicBox("A", {0, 0.6f, 0});
  GameObject* b = DynamicBox("B", {3, 0.6f, 0});
  // Both boxes fall from the same height and land together, so two colliders are taken out while
  // the calls for the same landing are being made.
  a->AddComponent<DisableOnContact>();
  b->AddComponent<DisableOnContact>();
  Listen(a);
  Steps(45);
  // The recorder was added after the component that disables the collider, and it must still hear
  // the enter call that caused the disabling.
  EXPECT_EQ(Count("A collision enter Floor"), 1);
  EXPECT_FALSE(a->GetComponent<Collider>()->enabled());
  EXPECT_LT(a->transform()->position().y, -1.0f) << "without its collider it falls through";
  // The second box has no recorder, so its position is what shows that its collider was taken out
  // as well.
  EXPECT_LT(b->transform()->position().y, -1.0f);
}

}  // namespace
}  // namespace physics_test
