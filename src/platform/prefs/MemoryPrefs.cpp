/*
 * Keeps preferences in a map of int-or-float variants, so they last only as long as the object. A
 * key holds one kind at a time: SetFloat on an int key makes GetInt return none.
 */
#include "platform/prefs/PrefsStore.h"

namespace mh {

std::optional<int> MemoryPrefs::GetInt(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
  return std::get<int>(it->second);
}

std::optional<float> MemoryPrefs::GetFloat(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<float>(it->second)) return std::nullopt;
  return std::get<float>(it->second);
}

bool MemoryPrefs::SetInt(const std::string& key, int value) {
  values_[key] = value;
  return true;
}

bool MemoryPrefs::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  return true;
}

}  // namespace mh
