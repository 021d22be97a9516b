#pragma once
// How each game is played from the keyboard (see KeyboardFocus): the kind of controls sets
// where Enter and Space press and the keys its hint line names on a desktop.
#include "hub/GameInitializer.h"

namespace mh::key_play {

// The middle of the playfield, under the overlay's top bar and clear of its buttons.
inline constexpr Vec2 kPlayfield{540, 860};

// A tap anywhere on the playfield plays: Space or Enter is the tap.
inline void OneButton(GameInitializer& driver) {
  driver.keyTapPoint = kPlayfield;
  driver.keys = "Space";
}
// Holding the finger down plays: holding Space is holding.
inline void Hold(GameInitializer& driver) {
  driver.keyTapPoint = kPlayfield;
  driver.keys = "Hold Space";
}
// A pick among things on the screen: the arrows move the focus, Enter or Space picks.
inline void Choice(GameInitializer& driver, const char* keys = "Arrows + Enter") { driver.keys = keys; }

}  // namespace mh::key_play
