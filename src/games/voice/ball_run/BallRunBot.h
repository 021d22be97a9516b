#pragma once
// Plays the ball run by reading the course: it measures the "Wall"-tagged walls and beams
// ahead, picks the height window the ball must pass them in, and presses, holds and lets go
// so the ball hovers inside it (or rolls under a beam). On the voice course it sings through
// the generated microphone instead (loud over walls, silent under beams), or holds as on the
// other courses when there is no microphone.
#include <vector>

#include "hub/GameBot.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace mh {

class BallController;
class BallControllerPhysics;
class GameObject;

class BallRunBot : public GameBot {
 public:
  void Update(BotContext& context) override;

  // One obstacle across the track: where it stands in z and the heights the ball's centre
  // may pass it at.
  struct Passage {
    float zNear, zFar;
    float lowest, highest;
  };
  static std::vector<Passage> ReadCourse(const GameObject& level);

 private:
  const Passage* Next(float ballZ) const;
  void PlayTouch(BotContext& ctx, BallController& ball);
  void PlayVoice(BotContext& ctx, BallControllerPhysics& ball);
  // Presses, holds and lets go so the ball hovers inside the next passage.
  void PlayHolds(BotContext& ctx, Vec3 ball, float vy, bool hovering);

  bool read_ = false;
  std::vector<Passage> course_;
  bool holding_ = false;
  double nextChoice_ = 0;
  float pressY_ = 0;
  float rise_ = 2.0f;  // how far a held press lifts the ball before it hovers; learnt as it goes
  bool measuring_ = false;
};

}  // namespace mh
