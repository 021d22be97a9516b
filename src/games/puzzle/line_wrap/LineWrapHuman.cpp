#include "games/puzzle/line_wrap/LineWrapHuman.h"

#include <cmath>
#include <vector>

namespace mh {

namespace {

constexpr Vec2 kPressAt{540, 600};
constexpr double kAimShare = 0.975;  // the middle of the winning band, 95 to 100 %

float Length(const std::vector<Vec2>& points, bool closed) {
  float sum = 0;
  for (std::size_t i = 1; i < points.size(); ++i)
    sum += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
  if (closed && points.size() > 2)
    sum += std::hypot(points.front().x - points.back().x, points.front().y - points.back().y);
  return sum;
}

class Grow : public human::HumanStrategy {
 public:
  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    const human::Seen* outline = seen.First("Target");
    if (!outline || done_) return;
    const double now = player.now();
    if (start_ < 0) start_ = now + player.params().readSeconds;
    if (now < start_) return;
    if (!pressed_) {
      player.Hold(kPressAt);
      pressed_ = true;
      return;
    }
    // The growing line: the one drawn line that is neither the outline, its green target band
    // nor the faint track the line follows.
    float grown = 0;
    for (const human::Seen& s : seen.items())
      if (s.kind == DrawKind::Line && s.source != "Target" && s.source != "TargetZone" && s.source != "Track")
        grown = std::max(grown, Length(s.points, false));
    if (grown <= 0) return;
    if (lastLength_ > 0 && grown > lastLength_ && now > lastAt_) speed_ = (grown - lastLength_) / (now - lastAt_);
    lastLength_ = grown;
    lastAt_ = now;
    if (speed_ <= 0) return;
    // Let go when it will be long enough, allowing for the reaction that the release takes.
    const double aim = Length(outline->points, true) * kAimShare;
    const double due = now + (aim - grown) / speed_;
    if (due <= now + player.params().reactionSeconds) {
      player.ReleaseAt(due);
      done_ = true;
    }
  }

 private:
  double start_ = -1, lastAt_ = 0, speed_ = 0;
  float lastLength_ = 0;
  bool pressed_ = false, done_ = false;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> LineWrapHuman() { return std::make_unique<Grow>(); }

}  // namespace mh
