/*
 * Runs the stored player values against a real preference file in a temporary directory: first the
 * defaults, then values after writing, then the same file through a second store. The store is
 * global, so it must be set before the first read, and the test clears it at the end, before the
 * directory object goes out of scope.
 */
#include <gtest/gtest.h>

#include "hub/PlayerPrefController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TempDir.h"

using namespace mh;

TEST(PlayerPrefController, FreshInstallDefaultsAndWritesGoStraightToTheFile) {
  mhtest::TempDir dir;
  PlayerPrefs::SetStore(SqlitePrefs::Open(dir.File("prefs.sqlite3")));
  EXPECT_EQ(PlayerPrefController::Gems(), 0);
  EXPECT_EQ(PlayerPrefController::Stars(), 0);
  EXPECT_EQ(PlayerPrefController::GetGameLevel("SwapCup", 1), 1);
  EXPECT_EQ(PlayerPrefController::GetGameHighScore("FoxJump", 0), 0);
  EXPECT_EQ(PlayerPrefController::GetGameLevel("NeverWritten", 17), 17);

  PlayerPrefController::SetGameLevel("SwapCup", 5);
  PlayerPrefController::SetGems(PlayerPrefController::Gems() + 3);
  PlayerPrefController::SetStars(2);
  // Once a value is stored, the default passed in no longer counts, even 99.
  for (int def : {1, 0, 99}) EXPECT_EQ(PlayerPrefController::GetGameLevel("SwapCup", def), 5);
  EXPECT_EQ(PlayerPrefController::GetGameHighScore("SwapCup", 0), 5) << "level and high score share the key";

  // Nothing is cached: a second store on the same file sees the values.
  PlayerPrefs::SetStore(SqlitePrefs::Open(dir.File("prefs.sqlite3")));
  EXPECT_EQ(PlayerPrefController::Gems(), 3);
  EXPECT_EQ(PlayerPrefController::Stars(), 2);
  EXPECT_TRUE(PlayerPrefs::HasKey("playerGems"));
  EXPECT_TRUE(PlayerPrefs::HasKey("playerStars"));
  PlayerPrefs::SetStore(nullptr);
}
