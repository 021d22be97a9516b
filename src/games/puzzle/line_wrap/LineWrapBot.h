#pragma once
// Plays the line-wrap game: it works out the drawn length whose shown percentage lands in
// the middle of the winning band at the running frame rate, then holds the finger down
// until the line has that length and lets go.
#include "hub/GameBot.h"

namespace mh {

class SmoothLineWrap;

class LineWrapBot : public GameBot {
 public:
  static constexpr double kLookSeconds = 0.4;  // before the press
  static constexpr float kAimPercent = 97.5f;  // the middle of [95, 100)
  static constexpr int kPressFrames = 3;       // frames a press may take to be seen

  void Update(BotContext& context) override;
  // The percentage the wrap shows at its end for a drawn length, frame time dt.
  static float ShownPercentage(const SmoothLineWrap& game, float drawnLength, float dt);
  // The drawn length that shows `percent`, frame time dt.
  static float LengthFor(const SmoothLineWrap& game, float percent, float dt);

 private:
  double readyAt_ = -1;
  bool pressed_ = false;
  int waitedFrames_ = 0;
  bool released_ = false;
};

}  // namespace mh
