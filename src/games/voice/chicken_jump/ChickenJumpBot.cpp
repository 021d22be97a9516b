#include "games/voice/chicken_jump/ChickenJumpBot.h"

#include <algorithm>
#include <limits>

#include "games/voice/chicken_jump/ChickenJumpLevel.h"
#include "games/voice/chicken_jump/SmoothPressBasedForwardJump.h"
#include "games/voice/chicken_jump/VoiceJump.h"
#include "hub/GameInitializer.h"
#include "platform/audio/GeneratedMicrophone.h"
#include "platform/core/World.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/ui/Widgets.h"

namespace mh {

namespace {

// The mode panel's buttons, where the level puts them on the canvas.
constexpr Vec2 kVoicePoint{330, 820};
constexpr Vec2 kTouchPoint{750, 820};
// Presses land on the play area, clear of the overlay and the level's controls.
constexpr Vec2 kPressPoint{540, 1000};

// Loudness the bot uses: speech walks, a shout sits inside the default jump band.
constexpr float kSpeakDb = -20;
constexpr float kShoutDb = 6;
constexpr float kQuietDb = -80;  // below the walking band
// A hop's time in the air, for where a scrolling enemy will be when it comes down.
constexpr float kFlightTime = 1.2f;
// An enemy walking at the chicken this close ahead of its front while it flies is flown over.
constexpr float kOverAMover = 1.0f;

struct Box {
  float xMin, xMax, yMin, yMax;
};

Box BoundsOf(const BoxCollider2D& c) {
  Vec3 p = c.transform().position();
  float cx = p.x + c.offset.x, cy = p.y + c.offset.y;
  return {cx - c.size.x / 2, cx + c.size.x / 2, cy - c.size.y / 2, cy + c.size.y / 2};
}

}  // namespace

std::vector<ChickenJumpBot::Ahead> ChickenJumpBot::LookAll(const VoiceJump& chicken) {
  std::vector<Ahead> all;
  const Vec3 at = chicken.transform().position();
  const float front = at.x + chicken_jump::kChickenRadius;
  const float back = front - 2 * chicken_jump::kChickenRadius;
  Transform* level = chicken.transform().parent();
  if (!level) return all;
  for (BoxCollider2D* c : level->gameObject().GetComponentsInChildren<BoxCollider2D>()) {
    const GameObject& g = c->gameObject();
    Hazard kind = Hazard::None;
    Box b = BoundsOf(*c);
    if (g.CompareTag("Water")) kind = Hazard::Gap;
    if (g.CompareTag("Enemy")) kind = Hazard::Enemy;
    // A raised piece of ground, unless the chicken already stands on it.
    if (g.CompareTag("Ground") && !c->isTrigger && b.yMax > chicken_jump::kGroundTop + 0.1f && at.y < b.yMax)
      kind = Hazard::Step;
    if (kind == Hazard::None || b.xMax < back) continue;
    Rigidbody2D* moving = c->attachedRigidbody();
    all.push_back({kind, b.xMin - front, b.xMax - b.xMin, moving ? moving->velocity().x : 0});
  }
  std::sort(all.begin(), all.end(), [](const Ahead& a, const Ahead& b) { return a.distance < b.distance; });
  return all;
}

ChickenJumpBot::Ahead ChickenJumpBot::Look(const VoiceJump& chicken) {
  auto all = LookAll(chicken);
  return all.empty() ? Ahead{} : all.front();
}

float ChickenJumpBot::PredictLanding(Vec2 p, Vec2 v, float drag, float landingY) {
  constexpr float dt = 0.01f;
  const float g = Physics2D::gravity().y;
  for (int i = 0; i < 600; ++i) {
    v = v * (1 / (1 + dt * drag));
    v.y += g * dt;
    p = p + v * dt;
    if (v.y < 0 && p.y <= landingY) break;
  }
  return p.x;
}

void ChickenJumpBot::Update(BotContext& ctx) {
  GameObject* level = ctx.driver.prevLevel.get();
  if (!level) return;
  VoiceJump* chicken = level->GetComponentInChildren<VoiceJump>();
  if (!chicken) return;
  if (!chose_) {
    // The panel listens from its first frame; a frame's grace lets the level settle.
    if (++waitFrames_ < 3) return;
    voice_ = GeneratedMicrophone::installed();
    ctx.tapScreen(voice_ ? kVoicePoint : kTouchPoint);
    chose_ = true;
    return;
  }
  if (voice_)
    Voice(*chicken);
  else
    Touch(ctx, *chicken);
}

// Walks with the screen held; a hazard close ahead is hopped: the hold is let go, a press
// hops, and the press is held on through the flight while it would come down short of the
// target. Once the flight is long enough the press is let go and the screen taken again in
// the air, so the landing walks on.
void ChickenJumpBot::Touch(BotContext& ctx, VoiceJump& chicken) {
  const float now = static_cast<float>(ctx.world.time());
  Rigidbody2D* body = chicken.rgb2D.get();
  SmoothPressBasedForwardJump* hop = chicken.hop.get();
  if (!body || !hop) return;
  auto release = [&] {
    if (holding_) ctx.releaseScreen();
    holding_ = false;
  };
  auto press = [&] {
    ctx.holdScreen(kPressPoint);
    holding_ = true;
  };
  if (chicken.isDead || chicken.isComplete || !chicken.isStart) {
    release();
    hopping_ = false;
    return;
  }
  const Vec3 at = chicken.transform().position();
  const float r = chicken_jump::kChickenRadius;
  if (hopping_) {
    airborne_ = airborne_ || !chicken.isGrounded;
    const float landing = PredictLanding({at.x, at.y}, body->velocity(), body->drag(), chicken_jump::kGroundTop + r);
    // A press the chicken did not take (it had just bounced off the ground): let go, try again.
    const bool missed = !airborne_ && !hop->isHolding && now - pressedAt_ > 0.05f;
    if (missed) {
      hopping_ = false;
      release();
    } else if (airborne_ && chicken.isGrounded) {
      hopping_ = false;  // down with the screen still held: it walks on
    } else if (airborne_ && (landing >= target_ || !hop->isHolding)) {
      hopping_ = false;
      release();  // the flight is long enough; the screen is taken again next frame
    }
    return;
  }
  if (!chicken.isGrounded) {
    // In the air a press does not hop: it only walks on at the landing. Not when a hazard
    // comes soon after the landing: then it comes down let go, stops, and hops that next.
    const float landing = PredictLanding({at.x, at.y}, body->velocity(), body->drag(), chicken_jump::kGroundTop + r);
    // A held flight still gathers speed: not let go while it would come down on a hazard.
    const std::vector<Ahead> all = LookAll(chicken);
    const bool onHazard = PastHazards(landing, at.x + r, all) > landing + 1e-3f;
    bool soon = false;
    for (const Ahead& h : all) {
      const float nearEdge = at.x + r + h.distance;
      if (h.hazard != Hazard::Step && nearEdge + h.width > landing - r && nearEdge - (landing + r) < 1.6f) soon = true;
    }
    if (!holding_ && !soon) press();
    // An enemy walking at it is flown over on the hold, not met at a short landing.
    const Ahead* mover = Mover(all);
    const bool meeting = mover && mover->distance > -0.3f && mover->distance < kOverAMover;
    if (holding_ && soon && !((onHazard || meeting) && hop->isHolding)) release();
    return;
  }
  const std::vector<Ahead> all = LookAll(chicken);
  const Ahead a = all.empty() ? Ahead{} : all.front();
  const float front = at.x + r;
  const Ahead* mover = Mover(all);
  const bool onStep = at.y > chicken_jump::kGroundTop + r + 0.2f;
  // Where a hop from here comes down at the least (a tap), and whether that is clear ground.
  const float mass = body->mass() > 0 ? body->mass() : 1;
  const float shortest = PredictLanding({at.x, at.y}, Vec2{hop->baseForwardForce, hop->baseJumpForce} * (1 / mass),
                                        body->drag(), chicken_jump::kGroundTop + r);
  const bool clearLanding = PastHazards(shortest, front, all) <= shortest + 1e-3f;
  bool jump = false;
  if (mover && mover->distance <= 1.3f && mover->distance > -0.3f) {
    jump = true;
    target_ = front + mover->distance + mover->width + r;  // over the enemy coming at it
  } else if (a.hazard == Hazard::Step && a.distance <= 0.5f && a.distance > -0.3f) {
    jump = clearLanding || a.distance <= 0.15f;
    target_ = front + a.distance + a.width * 0.4f;  // onto the step
  } else if (a.hazard != Hazard::None && a.hazard != Hazard::Step && a.distance > -0.3f &&
             (a.distance <= 1.2f || (onStep && a.distance <= 3.0f))) {
    // Close, or beyond the step it stands on (walking off a step it could not hop in the
    // air): hop once the landing is clear, or at the last moment.
    jump = (clearLanding && shortest > front + a.distance + a.width) || a.distance <= 0.45f;
    target_ = front + a.distance + a.width + r + 0.3f;  // clear past it
  }
  if (!jump) {
    if (!holding_) press();  // walk (a first press from standing hops, which is safe here)
    return;
  }
  target_ = std::max(target_, shortest);
  // A scrolling enemy that would meet this hop's landing: stand and let it come over first.
  if (mover && mover->distance > 1.3f && NearAtLanding(*mover, front) < PastHazards(target_, front, all) + r + 0.3f) {
    release();
    return;
  }
  if (holding_) {
    release();  // the next frame's press hops
    return;
  }
  target_ = PastHazards(target_, front, all);
  press();
  hopping_ = true;
  airborne_ = false;
  pressedAt_ = now;
}

// Speaks to walk and shouts to jump once the hazard is close; in the air it speaks on (the
// walk force pushes forward) while the flight would come down short of the target.
void ChickenJumpBot::Voice(VoiceJump& chicken) {
  float db = kSpeakDb;
  Rigidbody2D* body = chicken.rgb2D.get();
  if (!body || chicken.isDead || chicken.isComplete) {
    GeneratedMicrophone::SetTone(0);
    return;
  }
  const Vec3 at = chicken.transform().position();
  const float r = chicken_jump::kChickenRadius;
  const float front = at.x + r;
  if (!chicken.isGrounded) {
    shouting_ = false;
    const float landing = PredictLanding({at.x, at.y}, body->velocity(), body->drag(), chicken_jump::kGroundTop + r);
    db = landing < target_ ? kSpeakDb : kQuietDb;
  } else if (shouting_) {
    // Until the shout reaches the analyser and lifts the chicken (a few frames).
    db = ++shoutFrames_ < 15 ? kShoutDb : kSpeakDb;
    if (shoutFrames_ >= 15) shouting_ = false;
  } else if (chicken.isStart) {
    const std::vector<Ahead> all = LookAll(chicken);
    const Ahead a = all.empty() ? Ahead{} : all.front();
    const Ahead* mover = Mover(all);
    bool shout = false;
    if (mover && mover->distance < 5) {
      // Stand and let a scrolling enemy come, then jump it.
      db = kQuietDb;
      if (mover->distance <= 0.9f && body->velocity().Magnitude() < 0.5f) {
        shout = true;
        target_ = front + mover->distance + mover->width + r;
      }
    } else if (a.hazard != Hazard::None && a.distance <= 0.45f && a.distance > -0.3f) {
      shout = true;
      target_ =
          a.hazard == Hazard::Step ? front + a.distance + a.width * 0.4f : front + a.distance + a.width + r + 0.3f;
    }
    if (shout) {
      target_ = PastHazards(target_, front, all);
      shouting_ = true;
      shoutFrames_ = 0;
      db = kShoutDb;
    }
  }
  GeneratedMicrophone::SetTone(GeneratedMicrophone::AmplitudeForDb(db), 440);
}

float ChickenJumpBot::NearAtLanding(const Ahead& h, float front) { return front + h.distance + h.speed * kFlightTime; }

const ChickenJumpBot::Ahead* ChickenJumpBot::Mover(const std::vector<Ahead>& all) {
  for (const Ahead& h : all)
    if (h.speed < 0 && h.distance < 6) return &h;
  return nullptr;
}

// Moves a landing target past any hazard it would come down on.
float ChickenJumpBot::PastHazards(float target, float front, const std::vector<Ahead>& all) {
  const float r = chicken_jump::kChickenRadius;
  for (int pass = 0; pass < 4; ++pass) {
    bool moved = false;
    for (const Ahead& h : all) {
      if (h.hazard == Hazard::Step) continue;
      const float nearEdge = h.speed < 0 ? NearAtLanding(h, front) : front + h.distance;
      const float farEdge = nearEdge + h.width;
      if (farEdge + r + 0.2f > target && nearEdge < target + r + 0.2f) {
        target = farEdge + r + 0.3f;
        moved = true;
      }
    }
    if (!moved) break;
  }
  return target;
}

}  // namespace mh
