#include "games/puzzle/shape_filler/ShapeFillerHuman.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace mh {

namespace {

constexpr double kFallGuessSeconds = 0.6;  // until a ball has been watched falling
constexpr double kSettleSeconds = 0.5;     // after a tap, watch where the balls go

class Pour : public human::HumanStrategy {
 public:
  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    std::vector<const human::Seen*> walls = seen.Named("Wall");
    std::vector<const human::Seen*> dispensers = seen.Named("Dispenser");
    if (walls.empty() || dispensers.empty()) return;
    const double now = player.now();
    // The shape's opening: between its outer walls.
    float left = 1e9f, right = -1e9f;
    for (const human::Seen* w : walls) left = std::min(left, w->bounds.xMin), right = std::max(right, w->bounds.xMax);
    const float middle = (left + right) / 2, half = (right - left) / 2;
    if (lastAt_ > 0 && now > lastAt_) velocity_ = (middle - lastMiddle_) / static_cast<float>(now - lastAt_);
    lastMiddle_ = middle;
    lastAt_ = now;
    if (!player.idle() || now < nextLook_) return;
    // The fullest dispenser that will be over the opening when its balls get there.
    const human::Seen* best = nullptr;
    int most = 0;
    for (const human::Seen* d : dispensers) {
      int left = 0;
      for (const human::Seen* c : seen.Named("Count"))
        if (d->bounds.Contains(c->center())) left = std::atoi(c->text.c_str());
      if (left <= most) continue;
      const double arrives = player.params().reactionSeconds + kFallGuessSeconds;
      const float shapeThen = middle + velocity_ * static_cast<float>(arrives);
      if (std::fabs(d->center().x - shapeThen) > half * 0.6f) continue;
      best = d;
      most = left;
    }
    if (!best) return;
    player.Tap(best->center());
    nextLook_ = now + player.params().reactionSeconds + kSettleSeconds;
  }

 private:
  float lastMiddle_ = 0, velocity_ = 0;
  double lastAt_ = -1, nextLook_ = 0;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> ShapeFillerHuman() { return std::make_unique<Pour>(); }

}  // namespace mh
