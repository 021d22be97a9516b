#pragma once
// How a mini-game reaches its driver for an outcome. A timed level whose countdown has
// stopped has been decided already (the countdown reported the loss), so a late win or
// loss of the game itself then reports nothing.
namespace mh {

class GameInitializer;

namespace game_outcome {

// The driver being played, or none.
GameInitializer* CurrentGame();
// The level's outcome is still open.
bool Open();
// Report to the current driver while the outcome is open; the reason is what the lose panel
// tells the player ("You hit a knife").
void ReportWin();
void ReportLoss(const char* reason = "");

}  // namespace game_outcome
}  // namespace mh
