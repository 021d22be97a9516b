#include "games/voice/chicken_jump/ChickenJumpHuman.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "games/common/SteadyTapBot.h"

namespace mh {

namespace {

// How far ahead of the chicken's front a hazard is hopped, in chicken widths.
constexpr float kHopAhead = 0.7f;
// The press that hops comes this long after the walking hold is let go.
constexpr double kRepressSeconds = 0.12;
// How long after a hop's press the chicken may still look grounded.
constexpr double kTakeOffSeconds = 0.3;
// The fall as a player learns it from watching, in chicken widths per second squared.
constexpr float kFallWidthsPerSecond2 = 10.3f;
// Room kept either side of a landing, and how close the next hazard may come to the landing
// before the hold is let go (in chicken widths).
constexpr float kLandingRoom = 0.3f, kHoldOnRoom = 1.2f;

struct Thing {
  float xMin, xMax;
  bool landable;  // a step: coming down on it is fine
};

class Hop : public human::HumanStrategy {
 public:
  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    const double now = player.now();
    if (const human::Seen* touch = seen.First("TouchModeButton")) {
      if (player.idle() && now >= nextChoice_) {
        player.Tap(touch->center());
        nextChoice_ = now + 1.0;
      }
      return;
    }
    const human::Seen* chicken = seen.First("Chicken");
    if (!chicken || !seen.ShowsText("Tap to hop")) {
      if (player.holding() && player.idle()) player.Release();
      return;
    }
    const float width = chicken->bounds.width(), front = chicken->bounds.xMax, back = chicken->bounds.xMin;
    // Standing or walking: the chicken is drawn with its wings down (they flap up in the air).
    const float y = chicken->bounds.yMin;
    const bool grounded = chicken->image == "chicken_jump_chicken";
    if (grounded) groundY_ = y;
    if (lastAt_ >= 0 && now > lastAt_) vy_ = static_cast<float>((y - lastY_) / (now - lastAt_));
    lastY_ = y;
    // What is ahead, nearest first: water, enemies, and steps it is not yet up on.
    std::vector<Thing> ahead;
    for (const human::Seen& s : seen.items()) {
      // A step is ahead until the chicken is up on it (or already over its near end).
      const bool step = s.image == "chicken_jump_block" && y < s.bounds.yMax - 30 && s.bounds.xMin > back;
      if (s.source != "Water" && s.source != "Hedgehog" && s.source != "Crab" && !step) continue;
      if (s.bounds.xMax > back) ahead.push_back({s.bounds.xMin, s.bounds.xMax, step});
    }
    std::sort(ahead.begin(), ahead.end(), [](const Thing& a, const Thing& b) { return a.xMin < b.xMin; });
    const float distance = ahead.empty() ? 1e9f : ahead.front().xMin - front;
    // How fast things close in (the view follows the chicken).
    if (lastAt_ >= 0 && now > lastAt_ && !ahead.empty() && std::fabs(distance - lastDistance_) < width)
      closing_ = static_cast<float>((lastDistance_ - distance) / (now - lastAt_));
    lastDistance_ = distance;
    lastAt_ = now;
    if (!player.idle()) return;
    // A hop just pressed: the wings go up a moment after the push, so the chicken still looks
    // grounded for a frame or two.
    if (grounded && now < hopAt_ + kTakeOffSeconds) return;
    if (!grounded) {
      if (player.holding() && !ahead.empty() && vy_ != 0) JudgeTheFlight(ahead, *chicken, player);
      return;
    }
    if (!player.holding()) {
      // Standing: a press hops, and the hold walks on after it.
      hopAt_ = now + player.Reaction();
      player.HoldAt(SteadyTapBot::kTapPoint, hopAt_);
      return;
    }
    if (ahead.empty()) return;
    // When it will be a hop's distance away: let go then, and press again at once.
    const float speed = std::max(closing_, 1.0f);
    const double in = (distance - kHopAhead * width) / speed;
    if (in > player.params().reactionSeconds) return;
    const double at = now + std::max(in, 0.0);
    player.ReleaseAt(at);
    player.HoldAt(SteadyTapBot::kTapPoint, at + kRepressSeconds);
    hopAt_ = at + kRepressSeconds;
  }

 private:
  // In the air with the screen held, the hop still gathers speed: let go once a chicken let go
  // now (one reaction from now) would come down clear past the hazard it flies over, and
  // before holding on would carry it onto the next one.
  void JudgeTheFlight(const std::vector<Thing>& ahead, const human::Seen& chicken, human::HumanPlayer& player) {
    const float width = chicken.bounds.width(), centre = chicken.center().x;
    const float g = kFallWidthsPerSecond2 * width, speed = std::max(closing_, 0.0f);
    const float react = static_cast<float>(player.params().reactionSeconds);
    const float h = chicken.bounds.yMin - groundY_ + vy_ * react, vy = vy_;
    if (h <= 0) return;
    const float fall = (vy + std::sqrt(vy * vy + 2 * g * h)) / g;
    const float land = centre + speed * (react + fall);
    const float half = width / 2 + kLandingRoom * width;
    for (const Thing& t : ahead) {
      if (t.landable) continue;
      if (land + half > t.xMin && land - half < t.xMax) return;  // let go now and it comes down on it
      if (t.xMin >= land + half) {
        // The next one beyond: holding on would soon carry the landing onto it.
        if (t.xMin - (land + half) < kHoldOnRoom * width) player.Release();
        return;
      }
    }
  }

  double nextChoice_ = 0, lastAt_ = -1, hopAt_ = -1;
  float lastDistance_ = 0, closing_ = 0, lastY_ = 0, vy_ = 0, groundY_ = 0;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> ChickenJumpHuman() { return std::make_unique<Hop>(); }

}  // namespace mh
