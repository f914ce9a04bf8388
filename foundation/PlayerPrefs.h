#pragma once

#include <string>
#include <string_view>

#include "foundation/PrefsTypes.h"
#include "foundation/Serializable.h"

namespace Tavi {

/// A key-value store for small settings, one table per value type, kept in its own save record.
/// The static operations open the record on first use; none of them writes the file: changes
/// reach the disk through the automatic saves or an explicit Save.
class PlayerPrefs : public Serializable<PlayerPrefs> {
 public:
  static constexpr std::string_view fullTypeName = "Tavi.PlayerPrefs";

  PrefsType::IntPrefs Int;
  PrefsType::StringPrefs String;
  PrefsType::FloatPrefs Float;
  PrefsType::BoolPrefs Bool;
  PrefsType::QuaternionPrefs Quaternion;
  PrefsType::Vector2Prefs Vector2;
  PrefsType::Vector3Prefs Vector3;
  PrefsType::SpritePrefs Sprite;
  PrefsType::ColorPrefs Color;
  PrefsType::Color32Prefs Color32;

  template <class V>
  void Reflect(V& v) {
    v("Int", Int);
    v("String", String);
    v("Float", Float);
    v("Bool", Bool);
    v("Quaternion", Quaternion);
    v("Vector2", Vector2);
    v("Vector3", Vector3);
    v("Sprite", Sprite);
    v("Color", Color);
    v("Color32", Color32);
  }

  /// Creates key with 0 if absent, then stores value under it.
  static void SetInt(const std::string& key, int value);
  /// Creates key with defaultValue if absent, then reads it: a read creates the key.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key, bool defaultValue = false);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  /// True if any table but Quaternion has the key.
  static bool HasKey(const std::string& key);
  /// Deletes the key from every table but Quaternion.
  static void DeleteKey(const std::string& key);
  /// Empties every table but Quaternion.
  static void DeleteAll();
};

}  // namespace Tavi
