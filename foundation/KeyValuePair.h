#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Device.h"
#include "foundation/String.h"
#include "platform/core/Log.h"

namespace Tavi::PrefsType {

/// A table of text keys and values of one type: Values[i] belongs to Keys[i]. Keys may repeat;
/// reads take the first entry, writes change every entry with the key.
template <class T>
class KeyValuePair {
 public:
  std::vector<std::string> Keys;
  std::vector<T> Values;

  /// Empties both lists.
  void Clear() {
    Keys.clear();
    Values.clear();
  }
  /// Removes the last entry with this key (nothing if absent).
  void Delete(const std::string& key) {
    for (size_t i = Keys.size(); i-- > 0;) {
      if (Keys[i] != key) continue;
      Keys.erase(Keys.begin() + static_cast<std::ptrdiff_t>(i));
      if (i < Values.size()) Values.erase(Values.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
  bool HasKey(const std::string& key) const {
    for (const auto& k : Keys) {
      if (k == key) return true;
    }
    return false;
  }
  /// Appends (key, defaultValue) if the key is absent, logging the creation when the settings
  /// log information; nothing if present.
  void InitKey(const std::string& key, const T& defaultValue) {
    if (HasKey(key)) return;
    Keys.push_back(key);
    Values.push_back(defaultValue);
    const Device* device = Device::instance();
    if (device && device->Logs(LogType::Info)) {
      engine::Log::Info(String::format("[PlayerPrefs]Created key [{0}]", key));
    }
  }
  /// The value of the first entry with key; a missing key throws std::out_of_range.
  T Get(const std::string& key) const {
    for (size_t i = 0; i < Keys.size() && i < Values.size(); ++i) {
      if (Keys[i] == key) return Values[i];
    }
    throw std::out_of_range("[PlayerPrefs] key not found: " + key);
  }
  /// Sets the value of every entry with key; a missing key stays missing.
  void Set(const std::string& key, const T& value) {
    for (size_t i = 0; i < Keys.size() && i < Values.size(); ++i) {
      if (Keys[i] == key) Values[i] = value;
    }
  }

  /// table[key] reads like Get and, assigned to, writes like Set.
  class Entry {
   public:
    Entry(KeyValuePair& table, std::string key) : table_(table), key_(std::move(key)) {}
    operator T() const { return table_.Get(key_); }  // NOLINT: reads as the value
    Entry& operator=(const T& value) {
      table_.Set(key_, value);
      return *this;
    }

   private:
    KeyValuePair& table_;
    std::string key_;
  };
  Entry operator[](const std::string& key) { return Entry(*this, key); }
  T operator[](const std::string& key) const { return Get(key); }

  template <class V>
  void Reflect(V& v) {
    v("Keys", Keys);
    v("Values", Values);
  }
};

}  // namespace Tavi::PrefsType
