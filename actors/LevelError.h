#pragma once

#include <string>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

/// The object's path from its scene root, as scene files name objects ("/Course/Bridges/Left").
std::string ObjectPath(const engine::GameObject* object);

/// Throws the ContentError of a level that breaks what one of its components relies on (a way
/// item without way points, a start grid too small): the loaded scene's file, the path of the
/// component's object and what was expected.
[[noreturn]] void ThrowLevelError(const engine::Component* where, const std::string& problem);
