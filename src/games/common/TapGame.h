#pragma once
// What the tapping games share: the press of this frame that is meant for the game, and the
// win reported to the driver while the level is still open.
namespace mh {

class GameInitializer;

namespace tap_game {

// The driver of the level being played, or none.
GameInitializer* CurrentDriver();

// The primary pointer went down this frame on the game itself. A press on the UI (the
// overlay's home and skip buttons, a result panel) is meant for that alone: a tap on Skip
// must not also drive the last nail of the level it skips.
bool PressedThisFrame();

// The outcome of this level is still open: a timed level whose countdown has stopped has
// been decided already (the countdown's loss), so a tap after it wins nothing.
bool OutcomeOpen();

// Reports the win to the driver, unless the level has been decided already.
void ReportWin();

}  // namespace tap_game
}  // namespace mh
