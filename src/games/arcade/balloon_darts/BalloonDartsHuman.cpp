#include "games/arcade/balloon_darts/BalloonDartsHuman.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <vector>

#include "games/arcade/balloon_darts/BalloonDartsSolver.h"

namespace mh {

namespace {

constexpr double kFlightSeconds = 1.2;  // watch a dart fly before the next one
constexpr const char* kBalloonPicture = "balloon_darts_balloon_";

class Plan : public human::HumanStrategy {
 public:
  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    const double now = player.now();
    std::vector<const human::Seen*> darts = seen.Named("Dart");
    if (darts.empty()) return;
    if (start_ < 0) start_ = now + player.params().readSeconds + 0.1 * static_cast<double>(darts.size());
    if (now < start_ || !player.idle() || now < nextShot_) return;
    // Each dart flies the way its point faces; the balloons are circles of their drawn size.
    std::vector<balloon_darts::Shot> shots;
    for (const human::Seen* d : darts) {
      const auto& c = d->corners;
      Vec2 base{(c[0].x + c[1].x) / 2, (c[0].y + c[1].y) / 2}, tip{(c[2].x + c[3].x) / 2, (c[2].y + c[3].y) / 2};
      balloon_darts::Shot shot;
      shot.start = d->center();
      shot.dir = Vec2{tip.x - base.x, tip.y - base.y}.Normalized();
      shot.halfWidth = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y) / 2;
      shot.halfLength = std::hypot(tip.x - base.x, tip.y - base.y) / 2;
      shot.travel = 2500;  // across the whole screen
      shot.number = human::NumberInImage(d->image, 0);
      shots.push_back(shot);
    }
    std::vector<balloon_darts::Target> balloons;
    // A burst balloon (its burst picture, shrinking away) is gone: only whole ones stand in the way.
    for (const human::Seen* b : seen.Named("Balloon"))
      if (b->image.rfind(kBalloonPicture, 0) == 0)
        balloons.push_back({b->center(), b->bounds.width() / 2, human::NumberInImage(b->image, 0)});
    // The dart to fire now: the first of a full plan, or one whose path is clear of others' balloons.
    int pick = -1;
    if (auto order = balloon_darts::FiringOrder(shots, balloons); order && !order->empty())
      pick = order->front();
    else if (auto free = balloon_darts::FreeShots(shots, balloons); !free.empty())
      pick = free.front();
    else
      pick = static_cast<int>(player.Uniform() * static_cast<double>(darts.size())) % static_cast<int>(darts.size());
    player.Tap(darts[static_cast<std::size_t>(pick)]->center());
    nextShot_ = now + player.params().reactionSeconds + kFlightSeconds;
  }

 private:
  double start_ = -1, nextShot_ = 0;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> BalloonDartsHuman() { return std::make_unique<Plan>(); }

}  // namespace mh
