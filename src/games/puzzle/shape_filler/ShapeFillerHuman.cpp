#include "games/puzzle/shape_filler/ShapeFillerHuman.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace mh {

namespace {

// Until a ball has been watched falling, its fall is only known to lie in this range: a drop is
// made only where the shape will be under the dispenser all through it.
constexpr double kFallGuessMin = 0.6, kFallGuessMax = 1.5;
constexpr double kFallSpread = 0.12;    // once watched, the fall is known this closely
constexpr double kSettleSeconds = 0.5;  // after a tap, watch where the balls go
constexpr double kPi = 3.14159265358979323846;

// Something seen swinging sideways: once it has turned twice, its rhythm is known.
struct Swing {
  double lastAt = -1;
  float lastX = 0, speed = 0;
  int looks = 0;
  std::vector<std::pair<double, float>> turns;  // when and where it turned back
  void See(float x, double now) {
    ++looks;
    if (lastAt >= 0 && now > lastAt) {
      const float v = (x - lastX) / static_cast<float>(now - lastAt);
      if (std::fabs(v) > 1e-3f) {
        if (std::fabs(speed) > 1e-3f && (v > 0) != (speed > 0)) {
          // A jitter is no turn: a real one lies well apart from the last in time and place.
          if (!turns.empty() && (lastAt - turns.back().first < 0.4 || std::fabs(lastX - turns.back().second) < 20))
            turns.pop_back();
          else
            turns.emplace_back(lastAt, lastX);
        }
        speed = v;
      }
    }
    lastAt = now, lastX = x;
  }
  // Seen moving, but not yet long enough to know its swing.
  bool Unsure() const { return looks < 3 || (turns.size() < 2 && (!turns.empty() || std::fabs(speed) > 1e-3f)); }
  // Where it will be `t` seconds from now.
  float At(double t) const {
    if (turns.size() < 2) return lastX + speed * static_cast<float>(t);
    const auto [t1, x1] = turns[turns.size() - 2];
    const auto [t2, x2] = turns.back();
    const double half = t2 - t1, centre = (x1 + x2) / 2.0, amplitude = (x2 - x1) / 2.0;
    if (half <= 0.05) return lastX;
    return static_cast<float>(centre + amplitude * std::cos(kPi * (lastAt + t - t2) / half));
  }
};

class Pour : public human::HumanStrategy {
 public:
  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    std::vector<const human::Seen*> walls = seen.Named("Wall");
    std::vector<const human::Seen*> dispensers = seen.Named("Dispenser");
    if (walls.empty() || dispensers.empty()) return;
    const double now = player.now();
    // The shape's opening: between its outer walls.
    float left = 1e9f, right = -1e9f, rim = -1e9f;
    for (const human::Seen* w : walls) {
      left = std::min(left, w->bounds.xMin), right = std::max(right, w->bounds.xMax);
      rim = std::max(rim, w->bounds.yMax);
    }
    const float middle = (left + right) / 2, half = (right - left) / 2;
    // A new screen is read first (its first frames may still be setting up).
    if (firstSeen_ < 0) firstSeen_ = now;
    if (now < firstSeen_ + player.params().readSeconds) return;
    shape_.See(middle, now);
    WatchFall(seen.Named("Ball"), rim, now);
    // A swinging shape is watched through a whole swing before the first drop, and the first
    // ball all the way down before the next.
    const bool watching = fall_ == 0 && droppedAt_ >= 0;
    if (!player.idle() || now < nextLook_ || shape_.Unsure() || watching) return;
    // The fullest dispenser the shape will be under for as long as the ball may take to come down.
    const double reaction = player.params().reactionSeconds;
    const double from = fall_ > 0 ? fall_ - kFallSpread : kFallGuessMin;
    const double to = fall_ > 0 ? fall_ + kFallSpread : kFallGuessMax;
    const std::vector<const human::Seen*> balls = seen.Named("Ball");
    const float ball = balls.empty() ? 0 : balls.front()->bounds.width();
    // Over the opening, clear of the rim by a ball or so (a wide bowl takes in a ball that lands on its side).
    const float room = std::max(half * 0.6f, half - 1.2f * ball);
    const human::Seen* best = nullptr;
    int most = 0;
    for (const human::Seen* d : dispensers) {
      int count = 0;
      for (const human::Seen* c : seen.Named("Count"))
        if (d->bounds.Contains(c->center())) count = std::atoi(c->text.c_str());
      if (count <= most) continue;
      bool under = true;
      for (double t = from; t <= to + 1e-6 && under; t += 0.05)
        under = std::fabs(d->center().x - shape_.At(reaction + t)) <= room;
      if (!under) continue;
      best = d;
      most = count;
    }
    if (!best) return;
    player.Tap(best->center());
    nextLook_ = now + reaction + kSettleSeconds;
  }

 private:
  // The newest ball (the highest) is followed from where it appears until it is down at the rim.
  void WatchFall(const std::vector<const human::Seen*>& balls, float rim, double now) {
    if (fall_ > 0) return;
    if (balls.size() > ballsSeen_ && droppedAt_ < 0) droppedAt_ = now;
    ballsSeen_ = balls.size();
    if (droppedAt_ < 0) return;
    float top = -1e9f;
    for (const human::Seen* b : balls) top = std::max(top, b->bounds.yMin);
    if (top < rim) fall_ = now - droppedAt_;
  }

  Swing shape_;
  std::size_t ballsSeen_ = 0;
  double nextLook_ = 0, droppedAt_ = -1, fall_ = 0, firstSeen_ = -1;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> ShapeFillerHuman() { return std::make_unique<Pour>(); }

}  // namespace mh
