#pragma once
// The driver of one mini-game: creates the level object, fills the overlay, starts the
// countdown, counts points, and on the outcome stores progress, sends the analytics event
// and opens the result panel. Games reach it as GameManager::Instance()->currentGame.
#include <optional>
#include <string>
#include <vector>

#include "hub/GameType.h"
#include "platform/core/World.h"

namespace mh {

class GameManager;

class GameInitializer : public Component {
 public:
  // Settings (scene data).
  GameType gameType = GameType::RandomChallenge;
  bool haveMultipleLevels = true;
  std::vector<Prefab> levels;
  std::vector<std::string> winSprites;
  bool haveHighScore = false;
  bool haveGameTimer = true;
  float gameTime = 60;
  std::string description;
  // Keyboard play: where Enter and Space press in a game played with one button, tap or hold
  // (none: the keyboard focus moves over the game's buttons and KeyTargets), and the keys the
  // hint line names on a desktop ("Space").
  std::optional<Vec2> keyTapPoint;
  std::string keys;

  // State.
  int score = 0;
  int levelNum = 1;
  Ref<GameManager> gameManager;
  std::string currenWinSprite;
  Ref<GameObject> prevLevel;
  std::string loseReason;  // of the last loss
  // A game without a countdown rates its own win (RateWin); 0 while it has not.
  int winStars = 0;
  std::string winMeasure;

  void PlayIt();
  // A level keeps its first result: a point, win or loss reported after it (or after the
  // player left the level) changes nothing and writes a warning to the log.
  void UpdateScore();
  void GameComplete();
  // A game without a countdown rates its win before reporting it: 1 to 3 stars by a measure
  // the player saw, and the line the win panel shows for it ("2 mismatches").
  void RateWin(int stars, std::string measure);
  // The reason is what the lose panel tells the player ("Time's up!"); games may leave it out.
  void GameLose(std::string reason = {});
  void SkipGame();
  void ClearGame();
  // The player leaves the running level (skip, home, retry, next): its countdown stops, a win
  // or lose sequence still waiting ends, its level object is switched off, and no outcome it
  // reports reaches this driver any more. A new PlayIt opens the next level.
  void LeaveLevel();
  bool levelOpen() const { return levelOpen_; }
  // The running level has its result (a win, a loss or the countdown's expiry).
  bool resultIn() const { return resultIn_; }
  // The running level still takes input, points and its result: it is open, has no result
  // yet and its countdown (if it has one) still runs.
  bool outcomeOpen() const;

  void OnDisable() override { CoverWorld(false); }

  // The level template a level number uses: (level - 1) mod the number of templates.
  static int TemplateIndex(int level, int templateCount);

 private:
  Routine WinSequence();
  Routine LoseSequence();
  void ReplaceLevel(int index);
  void EndSequences();
  void StopTimer();
  // False (with a warning) when the level is no longer open or already has a result.
  bool TakeResult(const char* what);
  // From a level's result until the next level (or leaving it) the world takes no pointer
  // input, so no game object acts on a tap after its level was decided; UI buttons still work.
  void CoverWorld(bool on);

  bool levelOpen_ = false;
  bool resultIn_ = false;
  bool coveringWorld_ = false;
  std::vector<RoutineHandle> sequences_;
};

}  // namespace mh
