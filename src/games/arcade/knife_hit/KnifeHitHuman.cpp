#include "games/arcade/knife_hit/KnifeHitHuman.h"

#include <cmath>
#include <vector>

#include "games/common/SteadyTapBot.h"

namespace mh {

namespace {

constexpr float kClearDegrees = 16;        // a new knife needs this much room from a stuck one
constexpr double kFirstFlightGuess = 0.2;  // seconds, until a throw has been watched

float Apart(float a, float b) { return std::remainder(a - b, 360.0f); }

// A person watches the trunk turn, judges when the gap will be at the bottom as the knife
// arrives, and throws for that moment (with the timing error of anticipation).
class Timer : public human::HumanStrategy {
 public:
  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    const human::Seen* trunk = seen.First("TrunkPiece0");
    if (!trunk) return;
    const Vec2 c = trunk->center();
    const float r = trunk->bounds.width() / 2;
    const double now = player.now();
    std::vector<float> stuck;
    bool waiting = false;
    for (const human::Seen* k : seen.Named("Knife")) {
      if (k->kind != DrawKind::Quad) continue;
      Vec2 p = k->center();
      float d = std::hypot(p.x - c.x, p.y - c.y);
      if (d < r * 1.7f)
        stuck.push_back(std::atan2(p.y - c.y, p.x - c.x) * 57.29578f);
      else if (p.y < c.y - r * 1.2f)
        waiting = true;
    }
    // The turn's speed, from the knives' angles a frame apart.
    if (!stuck.empty() && stuck.size() == lastStuck_.size() && now > lastAt_) {
      float turned = Apart(stuck.front(), lastStuck_.front());
      if (std::fabs(turned) < 30) spin_ = turned / static_cast<float>(now - lastAt_);
    }
    if (stuck.size() > lastStuck_.size() && thrownAt_ > 0) {
      flight_ = std::max(0.05, now - thrownAt_ - 0.02);
      thrownAt_ = -1;
    }
    lastStuck_ = stuck;
    lastAt_ = now;
    if (!waiting || !player.idle() || thrownAt_ > 0) return;
    if (stuck.empty()) {
      player.Tap(SteadyTapBot::kTapPoint);
      thrownAt_ = now;
      return;
    }
    // The first moment, no sooner than a reaction, at which the bottom is clear on arrival; aim
    // for the middle of that clear spell.
    const double earliest = now + player.params().reactionSeconds;
    double start = -1, end = -1;
    // Nobody times a throw further ahead than about a second.
    for (double t = earliest; t < earliest + 1.2; t += 0.01) {
      bool clear = true;
      for (float a : stuck)
        clear = clear && std::fabs(Apart(a + spin_ * static_cast<float>(t + flight_ - now), -90)) > kClearDegrees;
      if (clear && start < 0) start = t;
      if (!clear && start >= 0) {
        end = t;
        break;
      }
    }
    if (start < 0) return;
    if (end < 0) end = start + 0.3;
    const double when = (start + end) / 2 + player.Gaussian(player.params().reactionSigmaSeconds);
    player.TapAt(SteadyTapBot::kTapPoint, std::max(now, when));
    thrownAt_ = std::max(now, when);
  }

 private:
  std::vector<float> lastStuck_;
  double lastAt_ = 0, thrownAt_ = -1, flight_ = kFirstFlightGuess;
  float spin_ = 0;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> KnifeHitHuman() { return std::make_unique<Timer>(); }

}  // namespace mh
