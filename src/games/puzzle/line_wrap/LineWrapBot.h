#pragma once
// Plays the line-wrap game: it holds the finger down until the line's share of the outline
// is in the middle of the winning band and lets go.
#include "hub/GameBot.h"

namespace mh {

class SmoothLineWrap;

class LineWrapBot : public GameBot {
 public:
  static constexpr double kLookSeconds = 0.4;  // before the press
  static constexpr float kAimPercent = 97.5f;  // the middle of [95, 100)
  static constexpr int kPressFrames = 3;       // frames a press may take to be seen

  void Update(BotContext& context) override;
  // The drawn length that is `percent` of the outline.
  static float LengthFor(const SmoothLineWrap& game, float percent);

 private:
  double readyAt_ = -1;
  bool pressed_ = false;
  int waitedFrames_ = 0;
  bool released_ = false;
};

}  // namespace mh
