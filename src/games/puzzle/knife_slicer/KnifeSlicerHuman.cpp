#include "games/puzzle/knife_slicer/KnifeSlicerHuman.h"

#include <cmath>
#include <cstdio>

#include "games/common/SteadyTapBot.h"

namespace mh {

namespace {

// Cuts spread along the food: a person cuts when the knife is up and has glided on by about the
// food's length over the cuts the counter asks for.
class Slicer : public human::HumanStrategy {
 public:
  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    const human::Seen* knife = seen.First("Knife");
    const human::Seen* food = seen.First("Food");
    if (!knife || !food) return;
    if (restY_ < 0) restY_ = knife->bounds.yMin;
    if (!player.idle() || std::fabs(knife->bounds.yMin - restY_) > 3) return;
    int done = 0, needed = 0;
    for (const human::Seen& s : seen.items())
      if (s.kind == DrawKind::Text && std::sscanf(s.text.c_str(), "%d/%d", &done, &needed) == 2) break;
    float spacing = needed > 0 ? food->bounds.width() / static_cast<float>(needed + 1) : 40;
    float x = knife->center().x;
    if (lastCutX_ > -1e8f && x - lastCutX_ < spacing * 0.9f) return;
    lastCutX_ = x;
    // Once cutting, a player keeps a rhythm with the glide rather than reacting to each stroke.
    if (cutting_)
      player.TapAt(SteadyTapBot::kTapPoint, player.now());
    else
      player.Tap(SteadyTapBot::kTapPoint);
    cutting_ = true;
  }

 private:
  float restY_ = -1;
  float lastCutX_ = -1e9f;
  bool cutting_ = false;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> KnifeSlicerHuman() { return std::make_unique<Slicer>(); }

}  // namespace mh
