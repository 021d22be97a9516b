/*
 * Turns the level's tagged boxes into a sorted list of passages and steers the ball through them,
 * one decision per update. Update reads the course once, on the first call that finds a level, and
 * hands over to the touch or the voice play, whichever controller the level holds. Both ask Next
 * for the passage ahead; PlayHolds turns it into presses and releases, and holding_ must match the
 * real press for these to stay paired.
 */
#include "games/voice/ball_run/BallRunBot.h"

#include <algorithm>
#include <string>

#include "games/voice/ball_run/BallController.h"
#include "games/voice/ball_run/BallControllerPhysics.h"
#include "games/voice/ball_run/BallRunLevels.h"
#include "hub/GameInitializer.h"
#include "platform/audio/GeneratedMicrophone.h"
#include "platform/core/GameObject.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace mh {

namespace {

constexpr Vec2 kPressPoint{540, 700};  // clear of the overlay's buttons
constexpr float kMargin = 0.12f;       // kept between the ball and a wall's edge
constexpr float kLookAhead = 7;        // how far ahead the next obstacle is planned for

// Walks the whole tree below g, since walls and beams are nested under the track object. Beams
// carry the "Wall" tag too, and a tagged object without a box collider is passed over.
void Collect(const GameObject& g, std::vector<const GameObject*>& walls) {
  if (g.tag == "Wall" && g.GetComponent<BoxCollider>()) walls.push_back(&g);
  for (auto& child : g.transform.children()) Collect(*child, walls);
}

}  // namespace

std::vector<BallRunBot::Passage> BallRunBot::ReadCourse(const GameObject& level) {
  std::vector<const GameObject*> walls;
  Collect(level, walls);
  struct Box {
    float z0, z1, y0, y1;
  };
  std::vector<Box> boxes;
  for (const GameObject* w : walls) {
    Vec3 c = w->transform.position(), s = w->transform.lossyScale() * 1.0f;
    Vec3 size = w->GetComponent<BoxCollider>()->size;
    Vec3 half{s.x * size.x / 2, s.y * size.y / 2, s.z * size.z / 2};
    boxes.push_back({c.z - half.z, c.z + half.z, c.y - half.y, c.y + half.y});
  }
  // Near to far: the grouping below and Next both rely on this order.
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.z0 < b.z0; });
  std::vector<Passage> out;
  for (std::size_t i = 0; i < boxes.size();) {
    // The boxes at one z, and the gap they leave (a wall below it, a beam above it).
    std::size_t j = i;
    // Without a beam, high stays above the ceiling, so the passage has in effect no upper limit. A
    // box that starts at the ground raises low; one that hangs lowers high.
    float low = 0, high = ball_run::kCeiling + 10, z1 = boxes[i].z1;
    while (j < boxes.size() && boxes[j].z0 < boxes[i].z1) {
      if (boxes[j].y0 <= 0.01f)
        low = std::max(low, boxes[j].y1);
      else
        high = std::min(high, boxes[j].y0);
      z1 = std::max(z1, boxes[j].z1);
      ++j;
    }
    float r = ball_run::kBallRadius + kMargin;
    // A wall up to 1.4 under a beam at 4.2 gives heights from 1.4 + r to 4.2 - r. With no wall,
    // the lowest height is exactly the ball's radius, which PlayHolds and PlayVoice take to mean
    // "roll on the ground".
    out.push_back({boxes[i].z0, z1, low > 0 ? low + r : ball_run::kBallRadius, high - r});
    i = j;
  }
  return out;
}

// A passage stays the next one until the ball's trailing edge has cleared its far side, so the
// height is kept all the way through. Null means the coming obstacle is still too far off, or none
// is left.
const BallRunBot::Passage* BallRunBot::Next(float ballZ) const {
  for (const Passage& p : course_)
    if (p.zFar > ballZ - ball_run::kBallRadius) return p.zNear - ballZ < kLookAhead ? &p : nullptr;
  return nullptr;
}

void BallRunBot::Update(BotContext& ctx) {
  GameObject* level = ctx.driver.prevLevel.get();
  if (!level) return;
  if (!read_) {
    course_ = ReadCourse(*level);
    read_ = true;
  }
  if (auto* touch = level->GetComponentInChildren<BallController>()) PlayTouch(ctx, *touch);
  if (auto* voice = level->GetComponentInChildren<BallControllerPhysics>()) PlayVoice(ctx, *voice);
}

void BallRunBot::PlayTouch(BotContext& ctx, BallController& ball) {
  if (!ball.isStart) {
    // Pick a ball in the chooser (again now and then: an advert may still cover it).
    if (ctx.world.time() < nextChoice_) return;
    nextChoice_ = ctx.world.time() + 0.5;
    // The level number goes round the themes: with four of them, level 5 picks ball 1.
    int pick = ctx.driver.levelNum % static_cast<int>(ball_run::Themes().size());
    if (GameObject* b = ctx.world.Find("BallChoice" + std::to_string(pick)))
      if (auto* rect = b->GetComponent<RectTransform>()) ctx.tapScreen(rect->WorldRect().center());
    return;
  }
  if (ball.isComplete) {
    if (holding_) ctx.releaseScreen();
    holding_ = false;
    return;
  }
  PlayHolds(ctx, ball.transform().position(), ball.rb ? ball.rb->velocity().y : 0, ball.isYFrozen());
}

void BallRunBot::PlayHolds(BotContext& ctx, Vec3 p, float vy, bool hovering) {
  // The first hover after a press shows the true lift, which replaces the guess in rise_ for later
  // presses.
  if (measuring_ && hovering) {
    rise_ = p.y - pressY_;
    measuring_ = false;
  }
  const Passage* next = Next(p.z);
  bool wantGround = !next || next->lowest <= ball_run::kBallRadius + 0.01f;
  if (wantGround) {
    if (holding_) ctx.releaseScreen();
    holding_ = false;
    return;
  }
  if (holding_) {
    bool settled = hovering;
    // Too low and too high both start with a release. On a later update the ball is pressed again
    // from the height it has reached, or left to fall until a press would fit.
    if (settled && (p.y < next->lowest || p.y > next->highest)) {
      ctx.releaseScreen();
      holding_ = false;
    }
    return;
  }
  // Where a press made now would end: from y 1.5 with rise_ at 2, a hover at 3.5.
  float hover = p.y + rise_;
  bool rising = vy > 0.5f;
  if (rising && hover > next->lowest) return;  // let it come down first
  if (hover > next->highest) return;           // still too high: let it fall
  ctx.holdScreen(kPressPoint);
  holding_ = true;
  pressY_ = p.y;
  measuring_ = true;
}

void BallRunBot::PlayVoice(BotContext& ctx, BallControllerPhysics& ball) {
  if (!GeneratedMicrophone::installed()) {
    // No microphone: the voice course plays by holding, as a person without one plays it.
    PlayHolds(ctx, ball.transform().position(), ball.rb ? ball.rb->velocity().y : 0, ball.isYFrozen());
    return;
  }
  const Passage* next = Next(ball.transform().position().z);
  // The upper edge is not looked at: the voice course has no beam above a wall.
  bool loud = next && next->lowest > ball_run::kBallRadius + 0.01f;
  GeneratedMicrophone::SetTone(loud ? GeneratedMicrophone::AmplitudeForDb(0) : 0, 220);
}

}  // namespace mh
