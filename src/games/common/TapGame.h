#pragma once
// What the tapping games share beyond the outcome (games/common/GameOutcome.h): the press of
// this frame that is meant for the game.
namespace mh::tap_game {

// The primary pointer went down this frame on the game itself. A press on the UI (the
// overlay's home and skip buttons, a result panel) is meant for that alone: a tap on Skip
// must not also drive the last nail of the level it skips.
bool PressedThisFrame();

}  // namespace mh::tap_game
