#pragma once
// How a mini-game reaches its driver for points and its outcome. A level has one result: once
// it is in (or the countdown has expired, which reports the loss) the level is decided, and a
// game's late point, win or loss reports nothing. Games check Open() before acting on input.
#include <string>

namespace mh {

class GameInitializer;

namespace game_outcome {

// The driver being played, or none.
GameInitializer* CurrentGame();
// The level's outcome is still open (always, outside a play).
bool Open();
// One point for the current driver while the outcome is open.
void ReportPoint();
// Report to the current driver while the outcome is open; the reason is what the lose panel
// tells the player ("You hit a knife").
void ReportWin();
// A win of a game without a countdown, rated by its own measure (see GameInitializer::RateWin).
void ReportWin(int stars, const std::string& measure);
void ReportLoss(const char* reason = "");

}  // namespace game_outcome
}  // namespace mh
