#include "games/voice/chicken_jump/ChickenJumpHuman.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "games/common/SteadyTapBot.h"

namespace mh {

namespace {

// How far ahead of the chicken's front a hazard is hopped, in chicken widths.
constexpr float kHopAhead = 0.35f;
// The press that hops comes this long after the walking hold is let go.
constexpr double kRepressSeconds = 0.12;
// A hazard beyond the one being hopped, this far ahead of the chicken (in chicken widths), is not
// flown into: the hold is let go once the first is behind, so the chicken comes down short and
// stands. Nearer than that there is no room to come down before it: the hold flies on over it.
constexpr float kRoomToLand = 2.6f, kFarBeyond = 5.0f;

struct Thing {
  float xMin, xMax;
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
    if (!chicken || !seen.ShowsText("Hold to walk")) {
      if (player.holding() && player.idle()) player.Release();
      return;
    }
    const float width = chicken->bounds.width(), front = chicken->bounds.xMax, back = chicken->bounds.xMin;
    // Standing or walking: the chicken's height has held still for a few frames.
    const float y = chicken->bounds.yMin;
    still_ = std::fabs(y - lastY_) < 2 ? still_ + 1 : 0;
    lastY_ = y;
    const bool grounded = still_ >= 3;
    // What is ahead, nearest first: water, enemies, and steps it is not yet up on.
    std::vector<Thing> ahead;
    for (const human::Seen& s : seen.items()) {
      // A step is ahead until the chicken is up on it (or already over its near end).
      const bool step = s.image == "chicken_jump_block" && y < s.bounds.yMax - 30 && s.bounds.xMin > back;
      if (s.source != "Water" && s.source != "Hedgehog" && s.source != "Crab" && !step) continue;
      if (s.bounds.xMax > back) ahead.push_back({s.bounds.xMin, s.bounds.xMax});
    }
    std::sort(ahead.begin(), ahead.end(), [](const Thing& a, const Thing& b) { return a.xMin < b.xMin; });
    const float distance = ahead.empty() ? 1e9f : ahead.front().xMin - front;
    // How fast things close in (the view follows the chicken).
    if (lastAt_ >= 0 && now > lastAt_ && !ahead.empty() && std::fabs(distance - lastDistance_) < width)
      closing_ = static_cast<float>((lastDistance_ - distance) / (now - lastAt_));
    lastDistance_ = distance;
    lastAt_ = now;
    if (!player.idle()) return;
    if (!grounded) {
      // In the air: let go once the hazard is behind if another waits just beyond it.
      if (!player.holding() || ahead.empty()) return;
      const Thing& first = ahead.front();
      const bool cleared = first.xMin < back;
      if (!cleared) return;
      if (ahead.size() < 2) return;
      const float beyond = ahead[1].xMin - front;
      if (beyond > kRoomToLand * width && beyond < kFarBeyond * width) player.Release();
      return;
    }
    if (!player.holding()) {
      // Standing: a press hops, and the hold walks on after it.
      player.Hold(SteadyTapBot::kTapPoint);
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
  }

 private:
  double nextChoice_ = 0, lastAt_ = -1;
  float lastDistance_ = 0, closing_ = 0, lastY_ = 0;
  int still_ = 0;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> ChickenJumpHuman() { return std::make_unique<Hop>(); }

}  // namespace mh
