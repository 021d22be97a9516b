#pragma once
// Plays Chicken Jump as a player would. It answers the mode panel with a tap (voice when
// the microphone is the generated tone, touch otherwise), then reads the track ahead: in
// touch mode it holds the screen to walk and hops the hazards, holding a hop on until it is
// long enough for what comes; in voice
// mode it sets the generated tone's loudness every frame, speaking to walk and shouting
// inside the slider's band to jump.
#include <vector>

#include "hub/GameBot.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace mh {

class VoiceJump;

class ChickenJumpBot : public GameBot {
 public:
  void Update(BotContext& context) override;

  // What lies ahead of the chicken, as the bot sees it.
  enum class Hazard { None, Gap, Enemy, Step };
  struct Ahead {
    Hazard hazard = Hazard::None;
    float distance = 0;  // from the chicken's front to the hazard's near edge
    float width = 0;
    float speed = 0;  // its own x velocity (a scrolling enemy comes towards the chicken)
  };
  static Ahead Look(const VoiceJump& chicken);
  // Every hazard not yet passed, nearest first.
  static std::vector<Ahead> LookAll(const VoiceJump& chicken);
  // Where the chicken's centre comes down (x) if nothing pushes it from now on: a flight
  // under gravity and the body's drag until it is back at `landingY`.
  static float PredictLanding(Vec2 position, Vec2 velocity, float drag, float landingY);

 private:
  void Touch(BotContext& ctx, VoiceJump& chicken);
  void Voice(VoiceJump& chicken);
  static const Ahead* Mover(const std::vector<Ahead>& all);
  static float NearAtLanding(const Ahead& h, float front);
  static float PastHazards(float target, float front, const std::vector<Ahead>& all);

  bool chose_ = false;
  bool voice_ = false;
  bool holding_ = false;
  bool hopping_ = false;  // a hop's press is held
  bool airborne_ = false;
  float target_ = 0;  // where the held hop should come down
  float pressedAt_ = 0;
  int waitFrames_ = 0;
  bool shouting_ = false;
  int shoutFrames_ = 0;
};

}  // namespace mh
