#pragma once
// The one access point for the player's progress: gems, stars and each game's level or
// high score. Holds nothing: every read and write goes to the preferences.
#include <string>

namespace mh {

class PlayerPrefController {
 public:
  static int Stars();
  static void SetStars(int value);
  static int Gems();
  static void SetGems(int value);
  // Adds a win's reward to both totals in one write.
  static void AddRewards(int gems, int stars);
  static int GetGameLevel(const std::string& key, int defaultValue);
  static void SetGameLevel(const std::string& key, int value);
  static int GetGameHighScore(const std::string& key, int defaultValue);
  static void SetGameHighScore(const std::string& key, int value);

 private:
  static inline const std::string Player_Stars = "playerStars";
  static inline const std::string Player_Gems = "playerGems";
};

}  // namespace mh
