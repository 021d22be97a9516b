/*
 * Runs one mini-game from opening its level to showing its result. PlayIt resets the state, builds
 * the level and starts the countdown; points, wins and losses then pass through TakeResult, which
 * refuses them once the level is decided or left. An accepted win or loss blocks world input,
 * stops the timer and starts a delayed sequence that opens the panel. LeaveLevel cancels that
 * sequence, and ClearGame also destroys the level and empties the overlay.
 */
#include "hub/GameInitializer.h"

#include <algorithm>

#include "hub/GameManager.h"
#include "hub/LosePanel.h"
#include "hub/PlayerPrefController.h"
#include "hub/Timer.h"
#include "hub/WinPanel.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/render/Camera.h"
#include "platform/ui/KeyboardFocus.h"
#include "shell/FirebaseAnalytics.h"

namespace mh {

namespace {
void SetActive(const Ref<GameObject>& obj, bool on) {
  if (auto* o = obj.get()) o->SetActive(on);
}
void SetText(const Ref<Text>& label, const std::string& text) {
  if (auto* t = label.get()) t->text = text;
}
// The reason field is left out altogether when no reason was given.
void TraceResult(GameType type, const char* outcome, int level, const std::string& reason = {}) {
  Trace::Fields fields{{"game", GameTypeName(type)}, {"outcome", outcome}};
  if (!reason.empty()) fields["reason"] = reason;  // what the lose panel tells the player
  fields["level"] = level;
  Trace::Emit("result", fields);
}
}  // namespace

// Levels past the last template wrap around: with 3 templates, level 3 gives index 2 and level 4
// gives 0. A level below 1 makes the remainder negative, so level 0 gives -1, which is shifted to
// 2. With no templates it returns 0, which ReplaceLevel then rejects.
int GameInitializer::TemplateIndex(int level, int templateCount) {
  if (templateCount <= 0) return 0;
  int i = (level - 1) % templateCount;
  return i < 0 ? i + templateCount : i;
}

void GameInitializer::ReplaceLevel(int index) {
  // The old level goes before the index is checked, so a bad index leaves no level object at all.
  if (auto* old = prevLevel.get()) world().DestroyImmediate(old);
  prevLevel.Reset();
  if (index < 0 || index >= static_cast<int>(levels.size())) {
    Log::Error(std::string("No level template for ") + GameTypeName(gameType));
    return;
  }
  GameObject* level = world().Instantiate(levels[static_cast<std::size_t>(index)], &transform());
  level->SetActive(true);
  prevLevel = level;
}

void GameInitializer::EndSequences() {
  for (RoutineHandle h : sequences_) StopCoroutine(h);
  sequences_.clear();
}

void GameInitializer::StopTimer() {
  if (!haveGameTimer) return;
  if (auto* gm = GameManager::Instance())
    if (auto* t = gm->timer.get()) t->StopTimer();
}

void GameInitializer::CoverWorld(bool on) {
  // The world is given +1 or -1, so a repeated call must not reach it: each driver adds at most
  // one cover and takes back only its own.
  if (on == coveringWorld_) return;
  coveringWorld_ = on;
  world().AddPointerCover(on ? 1 : -1);
}

bool GameInitializer::outcomeOpen() const {
  if (!levelOpen_ || resultIn_) return false;
  if (!haveGameTimer) return true;
  // A missing hub or timer does not close the outcome; only a timer that exists and has stopped
  // does.
  GameManager* gm = GameManager::Instance();
  Timer* timer = gm ? gm->timer.get() : nullptr;
  return !timer || timer->timerIsRunning;
}

bool GameInitializer::TakeResult(const char* what) {
  if (levelOpen_ && !resultIn_) return true;
  Log::Warning(std::string("Ignored ") + what + " of " + GameTypeName(gameType) +
               (levelOpen_ ? ": the level already has its result" : ": the level was left"));
  return false;
}

void GameInitializer::LeaveLevel() {
  // The cover and the tap point are cleared even when the level is already closed; the steps after
  // the check run once per opened level.
  CoverWorld(false);
  world().System<KeyboardFocus>().SetTapPoint(std::nullopt);
  if (!levelOpen_) return;
  // Closed first, so that an outcome reported while the steps below run is refused by TakeResult.
  levelOpen_ = false;
  StopTimer();
  EndSequences();
  if (auto* level = prevLevel.get()) level->SetActive(false);
}

void GameInitializer::PlayIt() {
  // A result still waiting from the level this one replaces never opens over it.
  EndSequences();
  levelOpen_ = true;
  resultIn_ = false;
  CoverWorld(false);
  winStars = 0;
  winMeasure.clear();
  // The first picture is the fallback for a level whose template index has no picture of its own.
  if (!winSprites.empty()) currenWinSprite = winSprites.front();
  score = 0;
  gameManager = GameManager::Instance();
  GameManager* gm = gameManager.get();
  if (!gm) {
    Log::Error("PlayIt without a hub controller");
    return;
  }
  SetActive(gm->BG, true);
  SetText(gm->currentScoreText, "Your Score: 0");
  if (auto* cam = Camera::main()) cam->transform().SetPosition({0, 0, -12});

  std::string start = GameEventName(gameType, "_start");
  FirebaseAnalytics::LogEvent(start, start, start);
  Log::Debug(start);

  if (haveMultipleLevels) {
    SetActive(gm->levelBaseUI, true);
    levelNum = PlayerPrefController::GetGameLevel(GameTypeName(gameType), 1);
    SetText(gm->levelText, "Level " + std::to_string(levelNum));
    int index = TemplateIndex(levelNum, static_cast<int>(levels.size()));
    if (index < static_cast<int>(winSprites.size())) currenWinSprite = winSprites[static_cast<std::size_t>(index)];
    ReplaceLevel(index);
  } else {
    ReplaceLevel(0);
    if (haveHighScore) {
      SetActive(gm->scoreBaseUI, true);
      SetText(gm->HighScoreText,
              "High Score: " + std::to_string(PlayerPrefController::GetGameHighScore(GameTypeName(gameType), 0)));
    }
  }
  if (auto* d = gm->descriptionText.get()) {
    d->gameObject().SetActive(!description.empty());
    d->text = description;
  }
  SetText(gm->keysText, keys.empty() ? "" : "· " + keys);
  world().System<KeyboardFocus>().SetTapPoint(keyTapPoint);
  SetActive(gm->timerBaseUI, haveGameTimer);
  if (haveGameTimer)
    if (auto* t = gm->timer.get()) t->StartTimer(gameTime);
  gameObject().SetActive(true);
}

void GameInitializer::UpdateScore() {
  if (!TakeResult("a point")) return;
  ++score;
  if (auto* gm = gameManager.get()) SetText(gm->currentScoreText, "Your Score: " + std::to_string(score));
  const char* key = GameTypeName(gameType);
  // The high score is stored with each point that reaches it, so it survives a game that is left
  // without a result.
  if (score >= PlayerPrefController::GetGameHighScore(key, 0)) PlayerPrefController::SetGameHighScore(key, score);
}

void GameInitializer::GameComplete() {
  if (!TakeResult("a win")) return;
  // Set before anything else, so a second report is turned away by TakeResult.
  resultIn_ = true;
  CoverWorld(true);
  TraceResult(gameType, "win", levelNum);
  StopTimer();
  sequences_.push_back(StartCoroutine(WinSequence()));
}

void GameInitializer::RateWin(int stars, std::string measure) {
  // The rating has to come before GameComplete, which closes the outcome. Stars outside the range
  // are pulled in: 0 becomes 1 and 5 becomes 3.
  if (!outcomeOpen()) return;
  winStars = std::clamp(stars, 1, 3);
  winMeasure = std::move(measure);
}

Routine GameInitializer::WinSequence() {
  // Progress, analytics and the panel all wait for this second, so a level left or replaced during
  // it stores no progress.
  co_await Wait(1);
  std::string complete = GameEventName(gameType, "_complete");
  FirebaseAnalytics::LogEvent(complete, complete, complete);
  GameManager* gm = GameManager::Instance();
  WinPanel* panel = gm ? gm->winPanel.get() : nullptr;
  if (haveMultipleLevels) {
    // The label is written before the increment: after winning level 4 the panel says 4 while 5 is
    // stored as the next to play.
    if (panel) SetText(panel->lvlText, "Level " + std::to_string(levelNum));
    ++levelNum;
    PlayerPrefController::SetGameLevel(GameTypeName(gameType), levelNum);
  }
  if (panel) {
    if (auto* img = panel->winImage.get()) img->sprite = currenWinSprite;
    panel->OpenWinPanel();
  }
}

void GameInitializer::GameLose(std::string reason) {
  if (!TakeResult("a loss")) return;
  resultIn_ = true;
  CoverWorld(true);
  loseReason = std::move(reason);
  TraceResult(gameType, "lose", levelNum, loseReason);
  StopTimer();
  sequences_.push_back(StartCoroutine(LoseSequence()));
}

// The event is logged before the wait, so leaving early cancels only the panel. levelNum is
// untouched, so the next PlayIt loads the same level.
Routine GameInitializer::LoseSequence() {
  std::string failed = GameEventName(gameType, "_failed");
  FirebaseAnalytics::LogEvent(failed, failed, failed);
  co_await Wait(1);
  if (auto* gm = GameManager::Instance())
    if (auto* panel = gm->losePanel.get()) panel->OpenLosePanel();
}

// Only moves the stored progress on by one; the running level stays as it is until LeaveLevel or
// PlayIt is called.
void GameInitializer::SkipGame() {
  if (!haveMultipleLevels) return;
  ++levelNum;
  PlayerPrefController::SetGameLevel(GameTypeName(gameType), levelNum);
}

void GameInitializer::ClearGame() {
  // LeaveLevel comes first, so the countdown and any waiting sequence are stopped before the level
  // object is destroyed.
  LeaveLevel();
  if (auto* old = prevLevel.get()) world().DestroyImmediate(old);
  prevLevel.Reset();
  gameObject().SetActive(false);
  score = 0;
  if (auto* gm = GameManager::Instance()) {
    if (auto* d = gm->descriptionText.get()) d->gameObject().SetActive(false);
    SetText(gm->keysText, "");
    SetActive(gm->timerBaseUI, false);
    SetActive(gm->levelBaseUI, false);
    SetActive(gm->scoreBaseUI, false);
    if (gm->currentGame) gm->currentGame.Reset();
  }
}

}  // namespace mh
