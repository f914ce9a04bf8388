/*
 * Gives static, typed access to the one settings record that instance() supplies. Each getter and
 * setter picks the table of its type and runs InitKey before it touches the value, so a read can
 * change the record too. The tables are separate: one key may hold an int and a string at the same
 * time, while HasKey and the delete operations look across tables.
 */
#include "foundation/PlayerPrefs.h"

namespace Tavi {

void PlayerPrefs::SetInt(const std::string& key, int value) {
  auto& table = instance().Int;
  // InitKey goes first so that the key exists when Set runs; the 0 is overwritten at once.
  table.InitKey(key, 0);
  table.Set(key, value);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  auto& table = instance().Int;
  // The first default sticks: GetInt("a", 5) on an absent key stores 5, and a later GetInt("a", 9)
  // returns 5.
  table.InitKey(key, defaultValue);
  return table.Get(key);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  auto& table = instance().Float;
  table.InitKey(key, 0.0f);
  table.Set(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  auto& table = instance().Float;
  table.InitKey(key, defaultValue);
  return table.Get(key);
}

void PlayerPrefs::SetBool(const std::string& key, bool value) {
  auto& table = instance().Bool;
  table.InitKey(key, false);
  table.Set(key, value);
}

bool PlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
  auto& table = instance().Bool;
  table.InitKey(key, defaultValue);
  return table.Get(key);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  auto& table = instance().String;
  table.InitKey(key, "");
  table.Set(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  auto& table = instance().String;
  table.InitKey(key, defaultValue);
  return table.Get(key);
}

bool PlayerPrefs::HasKey(const std::string& key) {
  PlayerPrefs& p = instance();
  // An earlier Get call is enough to make this true, so test for a key before reading it.
  return p.Int.HasKey(key) || p.Float.HasKey(key) || p.String.HasKey(key) || p.Bool.HasKey(key) ||
         p.Vector2.HasKey(key) || p.Vector3.HasKey(key) || p.Sprite.HasKey(key) ||
         p.Color.HasKey(key) || p.Color32.HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  PlayerPrefs& p = instance();
  p.Int.Delete(key);
  p.Float.Delete(key);
  p.String.Delete(key);
  p.Bool.Delete(key);
  p.Vector2.Delete(key);
  p.Vector3.Delete(key);
  p.Sprite.Delete(key);
  p.Color.Delete(key);
  p.Color32.Delete(key);
}

void PlayerPrefs::DeleteAll() {
  PlayerPrefs& p = instance();
  p.Int.Clear();
  p.Bool.Clear();
  p.Float.Clear();
  p.String.Clear();
  p.Vector2.Clear();
  p.Vector3.Clear();
  p.Sprite.Clear();
  p.Color.Clear();
  p.Color32.Clear();
}

}  // namespace Tavi
