#include "games/puzzle/drop_challenge/DropChallengeHuman.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "games/common/SteadyTapBot.h"

namespace mh {

namespace {

constexpr double kFallGuessSeconds = 0.7;  // until a drop has been watched
constexpr double kSettleSeconds = 1.2;     // a dropped crate comes to rest before the next

// Something seen moving sideways: where it is, how fast it goes, and where it was seen to turn.
struct Motion {
  float x = 0, speed = 0, lastX = 0;
  double lastAt = -1;
  float lo = 0, hi = 0;  // the turning points, once seen
  bool turnedLo = false, turnedHi = false;
  float seenLo = 1e9f, seenHi = -1e9f;  // how far it has been seen to go
  // A small swing (a pad) is taken to turn at the ends it has been seen to reach.
  bool guessEnds = false;
  void See(float nowX, double now) {
    seenLo = std::min(seenLo, nowX), seenHi = std::max(seenHi, nowX);
    if (lastAt >= 0 && now > lastAt) {
      float v = (nowX - lastX) / static_cast<float>(now - lastAt);
      if (std::fabs(v) > 1e-3f || std::fabs(speed) < 1e-3f) {
        if (speed < -1 && v > 1) lo = lastX, turnedLo = true;
        if (speed > 1 && v < -1) hi = lastX, turnedHi = true;
        speed = v;
      }
    }
    lastX = x = nowX;
    lastAt = now;
  }
  // Where it will be after t seconds, turning back only at the ends it has been seen to turn at
  // (until then it is only known to go on as it goes).
  float At(double t) const {
    float p = x + speed * static_cast<float>(t);
    if (guessEnds && seenHi - seenLo > 50 && std::fabs(speed) > 1) {
      for (int i = 0; i < 4 && (p > seenHi || p < seenLo); ++i) p = p > seenHi ? 2 * seenHi - p : 2 * seenLo - p;
      return p;
    }
    if (std::fabs(speed) > 1) {
      for (int i = 0; i < 4; ++i) {
        if (turnedHi && p > hi)
          p = 2 * hi - p;
        else if (turnedLo && p < lo)
          p = 2 * lo - p;
        else
          break;
      }
    }
    return p;
  }
};

class Drop : public human::HumanStrategy {
 public:
  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    const human::Seen* carrier = seen.First("Carrier");
    if (!carrier) return;
    const double now = player.now();
    carrierMotion_.See(carrier->center().x, now);
    // The crate that drops next: the lowest one still hanging under the carrier.
    const human::Seen* next = nullptr;
    std::vector<const human::Seen*> placed;
    for (const human::Seen* c : seen.Named("Crate")) {
      bool carried = std::fabs(c->center().x - carrier->center().x) < 5 && c->bounds.yMax < carrier->bounds.yMax + 5 &&
                     c->bounds.yMin > carrier->bounds.yMin - 600;
      if (carried) {
        if (!next || c->bounds.yMin < next->bounds.yMin) next = c;
      } else {
        placed.push_back(c);
      }
    }
    WatchFall(placed, now);
    // Every numbered pad is watched, so a swinging one's turns are known before it is needed.
    std::map<int, const human::Seen*> pads;
    for (const human::Seen* badge : seen.WithImage("drop_challenge_badge_"))
      for (const human::Seen* p : seen.Named("Target"))
        if (std::fabs(p->center().x - badge->center().x) < 10) pads[human::NumberInImage(badge->image, -1)] = p;
    for (auto& [n, p] : pads) {
      padMotions_[n].guessEnds = true;
      padMotions_[n].See(p->center().x, now);
    }
    if (!next || !player.idle() || now < nextDrop_) return;
    const int number = human::NumberInImage(next->image, -1);
    // Where it belongs: on top of crates of its number already down, else on its numbered pad.
    auto found = pads.find(number);
    if (found == pads.end()) return;
    const human::Seen* pad = found->second;
    Motion& padMotion = padMotions_[number];
    float top = pad->bounds.yMax;
    for (const human::Seen* c : placed)
      if (human::NumberInImage(c->image, -1) == number &&
          std::fabs(c->center().x - pad->center().x) < pad->bounds.width() / 2)
        top = std::max(top, c->bounds.yMax);
    const float drop = std::max(0.0f, next->bounds.yMin - top);
    const double fall = gravity_ > 0 ? std::sqrt(2 * drop / gravity_) : kFallGuessSeconds;
    const float room = std::max(6.0f, (pad->bounds.width() - next->bounds.width()) / 2 - 8);
    // The first moment, a reaction from now or later, at which the crate would come down on it.
    const double offset = next->center().x - carrier->center().x;
    for (double t = player.params().reactionSeconds; t < 4; t += 1.0 / 60) {
      float crateX = carrierMotion_.At(t) + static_cast<float>(offset);
      if (std::fabs(crateX - padMotion.At(t + fall)) <= room) {
        player.TapAt(SteadyTapBot::kTapPoint, now + t + player.Gaussian(player.params().reactionSigmaSeconds));
        nextDrop_ = now + t + kSettleSeconds;
        dropFrom_ = next->bounds.yMin;
        dropTo_ = top;
        droppedAt_ = now + t;
        return;
      }
    }
  }

 private:
  // The first crate watched falling tells how fast things fall here.
  void WatchFall(const std::vector<const human::Seen*>& placed, double now) {
    if (gravity_ > 0 || droppedAt_ < 0 || now < droppedAt_ + 0.1) return;
    for (const human::Seen* c : placed)
      if (std::fabs(c->bounds.yMin - dropTo_) < 15) {
        const double t = now - droppedAt_;
        if (t > 0.05) gravity_ = 2 * (dropFrom_ - dropTo_) / (t * t);
        droppedAt_ = -1;
        return;
      }
  }

  Motion carrierMotion_;
  std::map<int, Motion> padMotions_;  // each numbered pad, followed on its own
  double nextDrop_ = 0, droppedAt_ = -1, gravity_ = 0;
  float dropFrom_ = 0, dropTo_ = 0;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> DropChallengeHuman() { return std::make_unique<Drop>(); }

}  // namespace mh
