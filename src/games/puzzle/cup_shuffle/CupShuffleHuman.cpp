#include "games/puzzle/cup_shuffle/CupShuffleHuman.h"

#include <cmath>
#include <vector>

namespace mh {

namespace {

constexpr double kStillSeconds = 0.3;  // the shuffle is over once the cups have rested this long

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The ball's cup is followed as an eye follows it: from frame to frame, the cup nearest to where
// the followed one last was. Cups that cross close together can swap in the eye, as they do.
class Follow : public human::HumanStrategy {
 public:
  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    std::vector<Vec2> cups;
    std::vector<Rect> boxes;
    for (const human::Seen* s : seen.Named("Cup")) {
      if (s->kind != DrawKind::Quad) continue;
      cups.push_back(s->center());
      boxes.push_back(s->bounds);
    }
    if (cups.empty()) return;
    const double now = player.now();
    bool moved = cups.size() != last_.size(), across = false;
    for (std::size_t i = 0; i < cups.size() && i < last_.size(); ++i) {
      moved = moved || Distance(cups[i], last_[i]) > 1;
      across = across || std::fabs(cups[i].x - last_[i].x) > 1;  // lifting and lowering is not shuffling
    }
    last_ = cups;
    if (moved) stillSince_ = now;
    if (across && following_) shuffled_ = true;
    // The ball in sight, not under a cup: the next cup to come down over it is the one to follow.
    if (const human::Seen* ball = seen.First("Ball")) {
      bool covered = false;
      std::size_t over = 0;
      for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].Contains(ball->center())) covered = true, over = i;
      if (!covered) {
        ballAt_ = ball->center();
        sawBall_ = true;
        following_ = tapped_ = shuffled_ = false;
      } else if (sawBall_ && !following_) {
        followed_ = cups[over];
        velocity_ = {};
        following_ = true;
      }
    }
    if (!following_) return;
    // Where the followed cup should be now, going on as it went (the eye expects motion to go on).
    const Vec2 expected{followed_.x + velocity_.x, followed_.y + velocity_.y};
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < cups.size(); ++i)
      if (Distance(cups[i], expected) < Distance(cups[nearest], expected)) nearest = i;
    velocity_ = {cups[nearest].x - followed_.x, cups[nearest].y - followed_.y};
    followed_ = cups[nearest];
    if (shuffled_ && !tapped_ && now - stillSince_ >= kStillSeconds && player.idle()) {
      player.Tap(followed_);
      tapped_ = true;
      sawBall_ = false;
    }
  }

 private:
  std::vector<Vec2> last_;
  Vec2 ballAt_{}, followed_{}, velocity_{};
  double stillSince_ = 0;
  bool sawBall_ = false, following_ = false, shuffled_ = false, tapped_ = false;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> CupShuffleHuman() { return std::make_unique<Follow>(); }

}  // namespace mh
