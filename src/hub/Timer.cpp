/*
 * Counts a game's time down frame by frame and turns what is left into text, a bar and a star
 * rating. StartTimer sets total and remainder together, Update drains the remainder, and GetStars
 * compares the two, so stopping the timer keeps the values for rating.
 */
#include "hub/Timer.h"

#include <cmath>
#include <cstdio>

#include "hub/GameInitializer.h"
#include "hub/GameManager.h"

namespace mh {

std::string Timer::Format(float seconds) {
  if (seconds < 0) seconds = 0;
  long long minutes = static_cast<long long>(std::floor(seconds / 60));
  // Both parts are rounded down: 75.9 seconds gives 1 and 15, shown as 01:15. Minutes are not
  // capped at 59, so 3600 shows 60:00.
  long long secs = static_cast<long long>(std::floor(std::fmod(seconds, 60.0f)));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, secs);
  return buf;
}

int Timer::Stars(float r, float t) {
  // Both limits are strict: of 90 seconds, exactly 60 left rates 2 and exactly 30 left rates 1.
  if (r > (t / 3) * 2) return 3;
  if (r > t / 3) return 2;
  return 1;
}

void Timer::StartTimer(float t) {
  timeRemaining = totalTime = t;
  if (auto* bar = timerBar.get()) bar->SetFillAmount(1);
  timerIsRunning = true;
}

void Timer::StopTimer() { timerIsRunning = false; }

int Timer::GetStars() const { return Stars(timeRemaining, totalTime); }

void Timer::Show(float seconds) {
  if (auto* text = timeText.get()) text->text = Format(seconds);
}

void Timer::Start() { Show(timeRemaining); }

void Timer::Update() {
  if (!timerIsRunning) return;
  if (timeRemaining > 0) {
    timeRemaining -= Time::deltaTime();
    Show(std::max(0.0f, timeRemaining));
    if (auto* bar = timerBar.get()) bar->SetFillAmount(totalTime > 0 ? std::max(0.0f, timeRemaining / totalTime) : 0);
    return;
  }
  timeRemaining = 0;
  Show(0);
  // Cleared before the loss is reported, so it is reported once and a timer started again from
  // GameLose keeps running. This happens on the update after the one that used up the time.
  timerIsRunning = false;
  // No game may be current (the player went home): then nothing is lost.
  if (auto* manager = GameManager::Instance())
    if (auto* game = manager->currentGame.get()) game->GameLose("Time's up!");
}

}  // namespace mh
