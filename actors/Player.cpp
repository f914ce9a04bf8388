#include "actors/Player.h"

#include <algorithm>

#include "actors/Character.h"
#include "audio/Audio.h"
#include "flow/GameConfig.h"
#include "flow/PlayerSelectManager.h"
#include "foundation/GizmosSimulator.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "rules/RuleManager.h"
#include "shop/ShopDataBase.h"
#include "shop/ShopManager.h"

HR_REGISTER_COMPONENT(Player, "Player")

namespace {

constexpr float kGroundCheckRadius = 0.5f;
constexpr float kGroundCheckInterval = 0.5f;
constexpr float kFallingCheckInterval = 1.0f;

/// The walking direction on the ground for a joystick deflection: the camera-local vector
/// (x, y, 0) in world space (joystick up is the camera's up axis), flattened and normalised.
/// A camera looking exactly level has no up axis on the ground; its forward axis takes its place.
bool GroundDirection(engine::Vec2 input, engine::Vec3& direction) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    direction = engine::Vec3{input.x, 0.0f, input.y};
  } else {
    const engine::Transform* view = camera->transform();
    direction = view->TransformDirection(engine::Vec3{input.x, input.y, 0.0f});
    direction.y = 0.0f;
    if (engine::HorizontalLength(direction) < 1e-4f) {
      engine::Vec3 ahead = view->forward() * input.y + view->right() * input.x;
      direction = engine::Vec3{ahead.x, 0.0f, ahead.z};
    }
  }
  if (engine::HorizontalLength(direction) < 1e-4f) return false;
  direction = glm::normalize(direction);
  return true;
}

}  // namespace

void Player::Start() {
  set_body(gameObject()->GetComponentInChildren<engine::Rigidbody>(true));
  if (dontLoadCharacter) return;
  Character* model = LoadCharacter(PlayerSelectManager::Data::instance().currentCharacter);
  // The equipped hat is on from the level's first frame: the start grid and the count-down
  // show the player as they dressed. A worn item beyond the catalogue (a save from a larger
  // one) shows the last hat.
  const int last = static_cast<int>(GameConfig::Require().data.shopDataBase.itemsEquipt.size()) - 1;
  if (model) model->LoadHat(std::min(ShopManager::Data::instance().equiptItem, last));
}

bool Player::InPlay() const {
  if (isQualified || isEliminated) return false;
  const RuleManager* rules = RuleManager::instance.get();
  return !rules || (rules->isGameStarted() && !rules->isGameFinished());
}

void Player::Update() {
  if (dontLoadCharacter || isBlockControl) return;
  if (engine::Animator* a = animator()) a->applyRootMotion = false;
  if (engine::Input::GetKeyDown(engine::Key::Space)) Jump();
  if (!InPlay()) {
    SetSpeed(0.0f);
    return;
  }
  Move();
}

void Player::Move() {
  if (isBlockControl || !RuleManager::instance) return;
  const engine::Vec2 input = engine::Joystick::Get("Player").Direction();
  const float step = engine::Time::deltaTime() / transitionDuration;
  if (glm::dot(input, input) < 0.01f) {
    SetSpeed(std::clamp(Speed() - step, 0.0f, 1.0f));
    return;
  }
  SetSpeed(std::clamp(Speed() + step, 0.0f, 1.0f));
  engine::Vec3 direction;
  if (!GroundDirection(input, direction)) return;
  transform()->set_rotation(engine::LookRotation(direction, engine::kUp));
  myRot = transform()->rotation();
  engine::Rigidbody* rigidbody = body();
  if (!rigidbody) return;
  // The push is applied to the velocity at once rather than at the next physics step, so that
  // the cap bounds the speed the body then moves with.
  engine::Vec3 velocity =
      rigidbody->velocity() + transform()->forward() * (moveVelc / rigidbody->mass());
  velocity.x = std::clamp(velocity.x, -maxForce, maxForce);
  velocity.z = std::clamp(velocity.z, -maxForce, maxForce);
  rigidbody->set_velocity(velocity);
}

void Player::Jump() {
  if (!InPlay() || !jumpable || isBlockControl) return;
  jumpable = false;
  if (engine::Animator* a = animator()) a->SetTrigger("Jump");
  if (engine::Rigidbody* rigidbody = body()) {
    rigidbody->AddForce(engine::kUp * jumpVelc, engine::ForceMode::Impulse);
  }
  StartRoutine(JumpGroundCheck());
}

void Player::DeactiveControl() {
  isBlockControl = true;
  SetHit(true);
  if (fc) StopRoutine(fc);
  fc = StartRoutine(FallingCheck());
}

bool Player::OnGround() const {
  const engine::Vec3 feet = transform()->position();
  Tavi::GizmosSimulator::instance()->DrawWireSphere(feet, kGroundCheckRadius,
                                                    engine::Color{0, 0, 1, 1}, 0.5f);
  for (engine::Collider* c : engine::Physics::OverlapSphere(feet, kGroundCheckRadius)) {
    if (!c->gameObject()->GetComponentInParent<Player>()) return true;
  }
  return false;
}

engine::Routine Player::JumpGroundCheck() {
  co_await engine::WaitSeconds{delayGroundCheck};
  for (;;) {
    if (jumpable) co_return;
    if (OnGround()) {
      isBlockControl = false;
      jumpable = true;
      SetHit(false);
      co_return;
    }
    co_await engine::WaitSeconds{kGroundCheckInterval};
  }
}

engine::Routine Player::FallingCheck() {
  for (;;) {
    co_await engine::WaitSeconds{kFallingCheckInterval};
    if (!isBlockControl) co_return;
    if (OnGround()) {
      isBlockControl = false;
      SetHit(false);
      co_return;
    }
  }
}

void Player::SetSpeed(float value) {
  if (engine::Animator* a = animator()) a->SetFloat("Speed", value);
}

float Player::Speed() const {
  const engine::Animator* a = animator();
  return a ? a->GetFloat("Speed") : 0.0f;
}

void Player::SetHit(bool value) {
  if (value) Tavi::Audio::Play(Tavi::AudioList::Splat);  // the player's own knock-downs only
  if (engine::Animator* a = animator()) a->SetBool("Hit", value);
}
