#include "hub/human/BlindPlayers.h"

namespace mh::human {

namespace {

constexpr double kTapsPerSecond = 4;
constexpr float kHudBottom = 1700;  // the top bar: home, level, countdown, skip

class Steady : public HumanStrategy {
 public:
  void Look(const Perception& seen, HumanPlayer& player) override {
    if (!player.idle() || player.now() < next_) return;
    next_ = player.now() + 1 / kTapsPerSecond;
    player.Tap(Target(seen));
  }

 protected:
  virtual Vec2 Target(const Perception& seen) const = 0;

 private:
  double next_ = 0;
};

class Centre : public Steady {
  Vec2 Target(const Perception&) const override { return {540, 960}; }
};

class Largest : public Steady {
  Vec2 Target(const Perception& seen) const override {
    // The biggest thing on the playfield: not a backdrop (most of the screen), not the top bar.
    const Seen* best = nullptr;
    float bestArea = 0;
    for (const Seen& s : seen.items()) {
      if (s.kind != DrawKind::Quad || s.bounds.yMin >= kHudBottom) continue;
      float area = s.bounds.width() * s.bounds.height();
      if (area > 0.4f * 1080 * 1920 || area <= bestArea) continue;
      best = &s;
      bestArea = area;
    }
    return best ? best->center() : Vec2{540, 960};
  }
};

}  // namespace

std::unique_ptr<HumanStrategy> BlindCentre() { return std::make_unique<Centre>(); }
std::unique_ptr<HumanStrategy> BlindLargest() { return std::make_unique<Largest>(); }

}  // namespace mh::human
