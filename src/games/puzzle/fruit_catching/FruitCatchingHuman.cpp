#include "games/puzzle/fruit_catching/FruitCatchingHuman.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mh {

namespace {

constexpr double kLookAheadSeconds = 1.5;
constexpr float kFingerY = 300;  // the finger rests low on the screen, under the basket
// Room kept between the basket's side and an obstacle passing by, in canvas pixels.
constexpr float kClearance = 16;
// Places the basket may be sent to get out of the way, this far apart.
constexpr float kPlaceStep = 40;

bool Obstacle(const human::Seen& s) { return s.source == "Rock" || s.source == "Bomb"; }

// A falling thing followed from frame to frame: its position, size and fall speed.
struct Track {
  Vec2 at;
  float radius = 0;
  float speed = 0;
  bool obstacle = false;
};

class Catch : public human::HumanStrategy {
 public:
  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    const human::Seen* basket = seen.First("Picture");
    if (!basket || basket->image != "basket") return;
    const double now = player.now();
    const float dt = lastAt_ > 0 ? static_cast<float>(now - lastAt_) : 0;
    lastAt_ = now;
    // Falling things: emoji in the play area down to the basket's foot (one beside the basket,
    // below its rim, is still caught if the basket is slid onto it).
    std::vector<Track> items;
    for (const human::Seen& s : seen.items()) {
      if (s.kind != DrawKind::Quad || s.image.rfind("emoji:", 0) != 0 || s.center().y < basket->bounds.yMin ||
          s.bounds.yMax > 1700)
        continue;
      Track t{s.center(), s.bounds.width() / 2, 0, Obstacle(s)};
      for (const Track& old : last_)
        if (std::fabs(old.at.x - t.at.x) < 10 && old.at.y >= t.at.y && old.at.y - t.at.y < 200 && dt > 0)
          t.speed = (old.at.y - t.at.y) / dt;
      items.push_back(t);
    }
    last_ = items;
    const float basketY = basket->bounds.yMax;
    const float half = basket->bounds.width() / 2;
    const float here = player.holding() ? aim_ : basket->center().x;
    // The basket goes where the finger goes: a slide planned now lands one reaction from now,
    // give or take its spread, so the new place must be clear from the earliest it may land.
    const auto& p = player.params();
    const double earliest = std::max(0.0, p.reactionSeconds - 2 * p.reactionSigmaSeconds);
    auto arrival = [&](const Track& t) { return (t.at.y - basketY) / t.speed; };
    const float low = basket->bounds.yMin + basket->bounds.height() / 4;
    auto clear = [&](float x) {
      for (const Track& o : items) {
        if (!o.obstacle || o.speed <= 0) continue;
        // From its lower edge at the rim until it is down by the basket's lower quarter.
        const double from = arrival(o) - o.radius / o.speed, to = (o.at.y - low) / o.speed;
        if (to >= earliest && from < kLookAheadSeconds + 1 && std::fabs(x - o.at.x) < half + o.radius + kClearance)
          return false;
      }
      return true;
    };
    const float lo = half, hi = 1080 - half;
    // The soonest fruit the basket can be under in time, at a place clear of obstacles.
    float goal = -1;
    double soonest = kLookAheadSeconds;
    const double reach = p.reactionSeconds + 2 * p.reactionSigmaSeconds;
    for (const Track& f : items) {
      if (f.obstacle || f.speed <= 0) continue;
      const double at = arrival(f);
      if (at > soonest) continue;
      // Already over it, or there in time.
      const float to = std::clamp(f.at.x, lo, hi);
      const bool over = std::fabs(here - f.at.x) < half * 0.6f;
      if ((!over && at < reach) || at < 0) continue;
      const float place = over ? here : to;
      if (!clear(place)) continue;
      soonest = at;
      goal = place;
    }
    if (goal < 0) {
      // No fruit to go for: stay if that is clear, else the nearest clear place.
      goal = std::clamp(here, lo, hi);
      if (!clear(goal)) {
        float best = goal, bestGap = 1e9f;
        for (float x = lo; x <= hi; x += kPlaceStep)
          if (std::fabs(x - goal) < bestGap && clear(x)) {
            best = x;
            bestGap = std::fabs(x - goal);
          }
        goal = best;
      }
    }
    if (!player.holding() && player.idle()) {
      player.Hold({goal, kFingerY});
      aim_ = goal;
      return;
    }
    if (player.holding() && player.idle() && std::fabs(goal - aim_) > 30) {
      player.MoveAt({goal, kFingerY}, now + player.Reaction());
      aim_ = goal;
    }
  }

 private:
  std::vector<Track> last_;
  double lastAt_ = -1;
  float aim_ = 540;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> FruitCatchingHuman() { return std::make_unique<Catch>(); }

}  // namespace mh
