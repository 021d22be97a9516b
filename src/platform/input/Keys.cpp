/*
 * Maps each key to its script name and back through one table indexed by the enum's value.
 */
#include "platform/input/Keys.h"

#include <array>

namespace mh {

namespace {
// Entries follow the order of Key; a key added there without a name here leaves an empty last
// entry.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames = {
    "Space",  "Enter",  "Left",   "Right",  "Up",     "Down",   "Backspace", "Digit0", "Digit1",
    "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8",    "Digit9", "S"};
}  // namespace

std::string_view KeyName(Key k) {
  const auto i = static_cast<std::size_t>(k);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<Key> KeyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace mh
