#include "games/puzzle/fruit_catching/FruitCatchingHuman.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace mh {

namespace {

constexpr double kLookAheadSeconds = 1.5;
constexpr float kFingerY = 300;  // the finger rests low on the screen, under the basket

bool Obstacle(const human::Seen& s) { return s.source == "Rock" || s.source == "Bomb"; }

// A falling thing followed from frame to frame: its position and fall speed.
struct Track {
  Vec2 at;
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
    // Falling things: emoji in the play area above the basket.
    std::vector<Track> items;
    for (const human::Seen& s : seen.items()) {
      if (s.kind != DrawKind::Quad || s.image.rfind("emoji:", 0) != 0 || s.bounds.yMin < basket->bounds.yMax - 20 ||
          s.bounds.yMax > 1700)
        continue;
      Track t{s.center(), 0, Obstacle(s)};
      for (const Track& old : last_)
        if (std::fabs(old.at.x - t.at.x) < 10 && old.at.y >= t.at.y && old.at.y - t.at.y < 200 && dt > 0)
          t.speed = (old.at.y - t.at.y) / dt;
      items.push_back(t);
    }
    last_ = items;
    const float basketY = basket->bounds.yMax;
    const float half = basket->bounds.width() / 2;
    // The soonest fruit that can be reached, unless an obstacle would land there first.
    float goal = basket->center().x;
    double soonest = kLookAheadSeconds;
    for (const Track& t : items) {
      if (t.obstacle || t.speed <= 0) continue;
      double arrives = (t.at.y - basketY) / t.speed;
      if (arrives < player.params().reactionSeconds * 0.6 || arrives > soonest) continue;
      bool blocked = false;
      for (const Track& o : items)
        if (o.obstacle && o.speed > 0 && std::fabs(o.at.x - t.at.x) < half * 1.3f &&
            (o.at.y - basketY) / o.speed <= arrives + 0.2)
          blocked = true;
      if (blocked) continue;
      soonest = arrives;
      goal = t.at.x;
    }
    // Out from under anything that would end the game.
    for (const Track& o : items) {
      if (!o.obstacle || o.speed <= 0) continue;
      double arrives = (o.at.y - basketY) / o.speed;
      if (arrives < 1.0 && std::fabs(o.at.x - goal) < half * 1.3f)
        goal = o.at.x > 540 ? o.at.x - half * 2.6f : o.at.x + half * 2.6f;
    }
    goal = std::clamp(goal, half, 1080 - half);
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
