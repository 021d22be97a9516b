#include "games/puzzle/odd_colour/OddColourHuman.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/core/ColorDifference.h"

namespace mh {

namespace {

// Below this colour difference (CIE76 ΔE) a person cannot tell two flat tiles apart.
constexpr double kJustNoticeable = 2.3;
constexpr double kSettleSeconds = 0.2;
constexpr double kSearchPerTileSeconds = 0.02;

class Search : public human::HumanStrategy {
 public:
  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    std::vector<const human::Seen*> tiles = seen.Named("Tile");
    const double now = player.now();
    // A board is looked at once it holds still (tiles grow in).
    double signature = 0;
    for (const human::Seen* t : tiles)
      signature += t->bounds.xMin * 3 + t->bounds.yMax * 7 + t->color.r * 11 + t->color.g * 13 + t->color.b * 17;
    if (signature != lastSignature_) {
      lastSignature_ = signature;
      stillSince_ = now;
      return;
    }
    if (tiles.size() < 2 || signature == answered_ || now - stillSince_ < kSettleSeconds || !player.idle()) return;
    // The colour most tiles share, and the tile farthest from it.
    std::map<std::tuple<float, float, float>, int> counts;
    for (const human::Seen* t : tiles) ++counts[{t->color.r, t->color.g, t->color.b}];
    auto common = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                    return a.second < b.second;
                  })->first;
    const Color base{std::get<0>(common), std::get<1>(common), std::get<2>(common)};
    const human::Seen* odd = tiles.front();
    double best = -1;
    for (const human::Seen* t : tiles)
      if (double d = ColorDifference(t->color, base); d > best) best = d, odd = t;
    const double n = static_cast<double>(tiles.size());
    if (best < kJustNoticeable) {
      odd = tiles[static_cast<std::size_t>(player.Uniform() * n) % tiles.size()];  // a guess
      best = kJustNoticeable;
    }
    // Searching takes longer on bigger boards and for subtler differences.
    const double search = kSearchPerTileSeconds * n * std::clamp(10.0 / best, 0.5, 4.0);
    player.TapAt(odd->center(), now + player.Reaction() + search);
    answered_ = signature;
  }

 private:
  double lastSignature_ = -1, answered_ = -2, stillSince_ = 0;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> OddColourHuman() { return std::make_unique<Search>(); }

}  // namespace mh
