#pragma once

// How obstacles reach the contestants they touch.

namespace engine {
class GameObject;
}
class BaseActor;

/// The contestant object belongs to: the BaseActor on it or on its nearest ancestor; null for
/// anything else (floors, balls, other obstacles).
BaseActor* ContestantOf(const engine::GameObject* object);

/// Knocks down the contestant object belongs to (its DeactiveControl); false, and nothing
/// happens, when object belongs to no contestant.
bool KnockDown(const engine::GameObject* object);
