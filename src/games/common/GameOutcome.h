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
// Report to the current driver while the outcome is open.
void ReportWin();
void ReportLoss();

}  // namespace game_outcome
}  // namespace mh
