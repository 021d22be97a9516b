/*
 * Maps the player's totals and per-game progress onto integer preferences without a cache; gems
 * and stars use two fixed keys and fall back to 0, while levels and high scores use the caller's
 * key and default.
 */
#include "hub/PlayerPrefController.h"

#include "platform/prefs/PlayerPrefs.h"

namespace mh {

int PlayerPrefController::Stars() { return PlayerPrefs::GetInt(Player_Stars, 0); }
void PlayerPrefController::SetStars(int value) { PlayerPrefs::SetInt(Player_Stars, value); }
int PlayerPrefController::Gems() { return PlayerPrefs::GetInt(Player_Gems, 0); }
void PlayerPrefController::SetGems(int value) { PlayerPrefs::SetInt(Player_Gems, value); }
void PlayerPrefController::AddRewards(int gems, int stars) {
  PlayerPrefs::AddInts({{Player_Gems, gems}, {Player_Stars, stars}});
}
int PlayerPrefController::GetGameLevel(const std::string& key, int defaultValue) {
  return PlayerPrefs::GetInt(key, defaultValue);
}
void PlayerPrefController::SetGameLevel(const std::string& key, int value) { PlayerPrefs::SetInt(key, value); }
// High scores and levels share one key space: the same key given to both pairs of methods names
// the same stored number.
int PlayerPrefController::GetGameHighScore(const std::string& key, int defaultValue) {
  return PlayerPrefs::GetInt(key, defaultValue);
}
void PlayerPrefController::SetGameHighScore(const std::string& key, int value) { PlayerPrefs::SetInt(key, value); }

}  // namespace mh
