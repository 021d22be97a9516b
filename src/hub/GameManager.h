#pragma once
// The hub controller: owns the catalogue of drivers, starts a game by type or at random,
// offers the rewarded skip, goes home, and shows the stored totals.
#include <vector>

#include "hub/GameType.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace mh {

class GameInitializer;
class InGamesLoading;
class Timer;
class WinPanel;
class LosePanel;

class GameManager : public Component {
 public:
  static GameManager* Instance() { return instance_.get(); }

  // Settings (scene data).
  Ref<Text> gemsText;
  Ref<Text> starsText;
  Ref<GameObject> BG;
  Ref<Camera> mainCamera;
  Ref<InGamesLoading> gamesLoading;
  Ref<Timer> timer;
  Ref<GameObject> selectionUI;
  Ref<GameObject> gameplayUI;
  Ref<GameObject> levelBaseUI;
  Ref<GameObject> scoreBaseUI;
  Ref<GameObject> timerBaseUI;
  Ref<Text> descriptionText;
  Ref<Text> keysText;  // the keys beside the hint, on a desktop with a keyboard
  Ref<Text> levelText;
  Ref<Text> currentScoreText;
  Ref<Text> HighScoreText;
  std::vector<Ref<GameInitializer>> gamesInitializers;
  Ref<WinPanel> winPanel;
  Ref<LosePanel> losePanel;

  // State.
  bool isRandom = false;
  Ref<GameInitializer> currentGame;

  void PlayGame(GameType gameType);
  void RandomChallengeFunc() { RandomChallenge(); }
  void RandomChallenge();
  void SkipGame();
  void Home();
  void UpdateUI();

  void Awake() override;
  void Start() override;

 private:
  void SwitchCameraOn();
  void LoadOrFallBack(GameType type);
  static inline Ref<GameManager> instance_;
};

// A hub card: a button that starts its game.
class GameCard : public Component {
 public:
  GameType gameType = GameType::RandomChallenge;
  void Start() override;
  void OnClick();

 private:
  Ref<Button> button_;
};

}  // namespace mh
