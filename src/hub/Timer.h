#pragma once
// The countdown shared by every timed game: minutes and seconds, a draining bar, and a
// loss reported to the running game when it reaches zero.
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

class Timer : public Component {
 public:
  Ref<Text> timeText;
  Ref<Image> timerBar;

  bool timerIsRunning = false;
  float timeRemaining = 10;
  float totalTime = 0;

  void StartTimer(float t);
  void StopTimer();
  int GetStars() const;
  // The star rating of r seconds left of T: 3 above two thirds, 2 above one third, else 1.
  static int Stars(float remaining, float total);
  // "{0:00}:{1:00}": whole minutes, then whole seconds.
  static std::string Format(float seconds);

  void Start() override;
  void Update() override;

 private:
  void Show(float seconds);
};

}  // namespace mh
