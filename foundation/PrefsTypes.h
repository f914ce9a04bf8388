#pragma once

// The typed tables of the preferences store: thin subclasses of KeyValuePair, one per value type.

#include <string>

#include "foundation/Color32.h"
#include "foundation/KeyValuePair.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

namespace Tavi::PrefsType {

class IntPrefs : public KeyValuePair<int> {};
class StringPrefs : public KeyValuePair<std::string> {};
class FloatPrefs : public KeyValuePair<float> {};
class BoolPrefs : public KeyValuePair<bool> {};
class QuaternionPrefs : public KeyValuePair<engine::Quat> {};
class Vector2Prefs : public KeyValuePair<engine::Vec2> {};
class Vector3Prefs : public KeyValuePair<engine::Vec3> {};
/// Pictures loaded in this run; in the save file only the keys outlive it (values read as null).
class SpritePrefs : public KeyValuePair<engine::Ref<engine::Texture>> {};
class ColorPrefs : public KeyValuePair<engine::Color> {};
class Color32Prefs : public KeyValuePair<Color32> {};
/// Engine objects such as materials, for this run only like SpritePrefs.
class MaterialPrefs : public KeyValuePair<engine::Ref<engine::Object>> {};

}  // namespace Tavi::PrefsType
