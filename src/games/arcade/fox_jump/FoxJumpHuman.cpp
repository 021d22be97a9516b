#include "games/arcade/fox_jump/FoxJumpHuman.h"

#include <cmath>
#include <vector>

#include "games/common/SteadyTapBot.h"

namespace mh {

namespace {

// How long before a brick reaches the fox a jump clears it; a player finds this out in the first
// jumps and keeps to it.
constexpr double kJumpLeadSeconds = 0.3;

class Jump : public human::HumanStrategy {
 public:
  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    const human::Seen* fox = seen.First("Fox");
    if (!fox) return;
    const double now = player.now();
    if (seen.ShowsText("Tap to start")) {
      if (player.idle() && now >= nextStart_) {
        player.Tap(SteadyTapBot::kTapPoint);
        nextStart_ = now + 1;
      }
      return;
    }
    // The bricks at the fox's height, coming at it from either side.
    const float dt = lastAt_ > 0 ? static_cast<float>(now - lastAt_) : 0;
    lastAt_ = now;
    std::vector<Vec2> bricks;
    double soonest = 1e9;
    for (const human::Seen* b : seen.Named("Brick")) {
      Vec2 c = b->center();
      bricks.push_back(c);
      if (b->bounds.yMin >= fox->bounds.yMax || b->bounds.yMax <= fox->bounds.yMin) continue;
      for (const Vec2& old : last_) {
        if (std::fabs(old.y - c.y) > 40 || std::fabs(old.x - c.x) > 150 || dt <= 0) continue;
        float speed = std::fabs(c.x - old.x) / dt;
        float gap = std::fabs(c.x - fox->center().x) - (b->bounds.width() + fox->bounds.width()) / 2;
        bool coming = std::fabs(c.x - fox->center().x) < std::fabs(old.x - fox->center().x);
        if (speed > 1 && coming && gap > 0) soonest = std::min(soonest, static_cast<double>(gap / speed));
      }
    }
    last_ = bricks;
    if (!player.idle() || soonest > 5 || now < nextJump_) return;
    // A jump planned for its moment, if the moment is not sooner than the player can react.
    double when = now + soonest - kJumpLeadSeconds;
    if (when < now + player.params().reactionSeconds) when = now + player.Reaction();
    player.TapAt(SteadyTapBot::kTapPoint, when + player.Gaussian(player.params().reactionSigmaSeconds));
    nextJump_ = when + 0.5;
  }

 private:
  std::vector<Vec2> last_;
  double lastAt_ = -1, nextStart_ = 0, nextJump_ = 0;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> FoxJumpHuman() { return std::make_unique<Jump>(); }

}  // namespace mh
