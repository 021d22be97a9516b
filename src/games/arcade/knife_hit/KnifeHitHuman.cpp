#include "games/arcade/knife_hit/KnifeHitHuman.h"

#include <cmath>
#include <vector>

#include "games/common/SteadyTapBot.h"

namespace mh {

namespace {

constexpr float kClearDegrees = 16;        // a new knife needs this much room from a stuck one
constexpr double kFirstFlightGuess = 0.2;  // seconds, until a throw has been watched
constexpr double kSteadySeconds = 0.1;     // a turn this long at one pace is a steady turn
constexpr float kPlainWood = 0.9f;         // the wood's green below this: it glows
constexpr double kShudderSeconds = 0.25;   // the trunk's shudder after a hit
constexpr double kTurnMargin = 0.1;        // seconds kept clear before the trunk may turn back

float Apart(float a, float b) { return std::remainder(a - b, 360.0f); }

// A person watches the trunk turn, judges when the gap will be at the bottom as the knife
// arrives, and throws for that moment (with the timing error of anticipation).
class Timer : public human::HumanStrategy {
 public:
  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    const human::Seen* trunk = seen.First("TrunkPiece0");
    if (!trunk) return;
    const Vec2 c = trunk->center();
    // The trunk's picture turns with it: its radius is half the picture's side, not of its bounds.
    const float r =
        std::hypot(trunk->corners[1].x - trunk->corners[0].x, trunk->corners[1].y - trunk->corners[0].y) / 2;
    const double now = player.now();
    std::vector<float> stuck;
    bool waiting = false;
    for (const human::Seen* k : seen.Named("Knife")) {
      if (k->kind != DrawKind::Quad) continue;
      Vec2 p = k->center();
      float d = std::hypot(p.x - c.x, p.y - c.y);
      if (d < r * 1.34f)
        stuck.push_back(std::atan2(p.y - c.y, p.x - c.x) * 57.29578f);
      else if (p.y < c.y - r * 1.2f)
        waiting = true;
    }
    // The turn's speed, from the knives' angles a frame apart.
    if (!stuck.empty() && stuck.size() == lastStuck_.size() && now > lastAt_) {
      float turned = Apart(stuck.front(), lastStuck_.front());
      if (std::fabs(turned) < 30) {
        const float spin = turned / static_cast<float>(now - lastAt_);
        // A trunk changing its pace is watched until it turns steadily again.
        if (!spinSeen_ || std::fabs(spin - spin_) > 0.05f * std::max(std::fabs(spin), 10.0f)) {
          if (spinSeen_ && now - steadySince_ > kSteadySeconds) changedAt_ = lastAt_;
          steadySince_ = now;
        }
        spinSeen_ = true;
        spin_ = spin;
        // A trunk seen slowing (not the shudder of a knife's hit) may turn back: a throw still a
        // reaction away is held back, the turn is no longer the one planned for.
        const bool slowing = now - steadySince_ < kSteadySeconds && now - hitAt_ > kShudderSeconds;
        if ((slowing || spin * cruise_ < 0.5f * cruise_ * cruise_) &&
            thrownAt_ > now + player.params().reactionSeconds) {
          player.Forget();
          thrownAt_ = -1;
        }
      }
    }
    if (firstSeen_ < 0) firstSeen_ = now;
    // A trunk seen to turn back is expected to do so again after the shortest spell seen so far
    // (the first spell counted from the level's start).
    if (spinSeen_ && now - steadySince_ >= kSteadySeconds) {
      if (cruise_ != 0 && (spin_ > 0) != (cruise_ > 0)) {
        const double spell = changedAt_ - (lastTurn_ < 0 ? firstSeen_ : lastTurn_);
        if (spell > kSteadySeconds) {
          shortestSpell_ = lastTurn_ < 0 ? spell : std::min(shortestSpell_, spell);
          lastTurn_ = changedAt_;
        }
      }
      cruise_ = spin_;
    }
    if (stuck.size() > lastStuck_.size()) hitAt_ = now;
    if (stuck.size() > lastStuck_.size() && thrownAt_ > 0) {
      flight_ = std::max(0.05, now - thrownAt_ - 0.02);
      thrownAt_ = -1;
    }
    lastStuck_ = stuck;
    lastAt_ = now;
    // Glowing wood warns of a turn back: a throw still a reaction away is held back, and none
    // is planned until the glow has gone.
    const bool glowing = trunk->color.g < kPlainWood;
    if (glowing && thrownAt_ > now + player.params().reactionSeconds) {
      player.Forget();
      thrownAt_ = -1;
    }
    if (glowing || !waiting || !player.idle() || thrownAt_ > 0) return;
    if (stuck.empty()) {
      player.Tap(SteadyTapBot::kTapPoint);
      thrownAt_ = now;
      return;
    }
    // Knives in the wood: no throw before the trunk's turn has been watched.
    if (!spinSeen_ || now - steadySince_ < player.params().reactionSeconds) return;
    // The clear spells in the next second or so, no sooner than a reaction: the bottom free of
    // knives on arrival. A player waits for one wide enough to hit with a timing error, and
    // aims at its middle.
    const double earliest = now + player.params().reactionSeconds;
    const double wanted = 4 * player.params().reactionSigmaSeconds + 0.04;
    // The knife should be in the wood before the trunk may turn back, with room for the timing error.
    const double turnDue =
        lastTurn_ < 0 ? 1e9 : lastTurn_ + shortestSpell_ - kTurnMargin - 2 * player.params().reactionSigmaSeconds;
    double bestStart = -1, bestEnd = -1, start = -1;
    for (double t = earliest; t < earliest + 1.2; t += 0.01) {
      bool clear = t + flight_ < turnDue;
      for (float a : stuck)
        clear = clear && std::fabs(Apart(a + spin_ * static_cast<float>(t + flight_ - now), -90)) > kClearDegrees;
      if (clear && start < 0) start = t;
      const bool closes = start >= 0 && (!clear || t + 0.01 >= earliest + 1.2);
      if (closes) {
        if (t - start > bestEnd - bestStart) bestStart = start, bestEnd = t;
        if (t - start >= wanted) break;
        start = -1;
      }
    }
    if (bestStart < 0 || bestEnd - bestStart < std::min(wanted, 0.08)) return;
    const double when = (bestStart + bestEnd) / 2 + player.Gaussian(player.params().reactionSigmaSeconds);
    player.TapAt(SteadyTapBot::kTapPoint, std::max(now, when));
    thrownAt_ = std::max(now, when);
  }

 private:
  std::vector<float> lastStuck_;
  double lastAt_ = 0, thrownAt_ = -1, flight_ = kFirstFlightGuess, steadySince_ = 0;
  double hitAt_ = -1, firstSeen_ = -1, changedAt_ = 0, lastTurn_ = -1, shortestSpell_ = 0;
  float spin_ = 0, cruise_ = 0;
  bool spinSeen_ = false;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> KnifeHitHuman() { return std::make_unique<Timer>(); }

}  // namespace mh
