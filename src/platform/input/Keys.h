#pragma once
// The keyboard keys the game reads: what a desktop player plays with besides the pointer. The
// back key (Esc) is not among them: it reaches the world as the back button, as on a phone.
#include <cstdint>
#include <optional>
#include <string_view>

namespace mh {

enum class Key : std::uint8_t {
  Space,
  Enter,
  Left,
  Right,
  Up,
  Down,
  Backspace,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  S,  // a button's own key (skip)
  Count
};

// A set of keys, one bit a key.
using KeyMask = std::uint32_t;
constexpr KeyMask KeyBit(Key k) { return KeyMask{1} << static_cast<unsigned>(k); }
constexpr Key DigitKey(int digit) { return static_cast<Key>(static_cast<int>(Key::Digit0) + digit); }

// The name used in scripts and recorded sessions ("Space", "Enter", "Left", "Digit7"...).
std::string_view KeyName(Key k);
std::optional<Key> KeyFromName(std::string_view name);

// The keys as the world saw them in one step: held, went down, came up.
struct KeyState {
  KeyMask held = 0, down = 0, up = 0;
  bool Held(Key k) const { return (held & KeyBit(k)) != 0; }
  bool Down(Key k) const { return (down & KeyBit(k)) != 0; }
  bool Up(Key k) const { return (up & KeyBit(k)) != 0; }
};

}  // namespace mh
