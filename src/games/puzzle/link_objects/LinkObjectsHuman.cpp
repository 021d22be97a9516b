/*
 * Plans one drag through all tiles of a colour and queues it on the player as timed moves. Look
 * waits out a reading delay, groups the visible tiles by colour, links neighbours into a graph for
 * FindStroke, and takes the first colour whose tiles one stroke covers. After that planned_ stops
 * further planning.
 */
#include "games/puzzle/link_objects/LinkObjectsHuman.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "games/puzzle/link_objects/LinkStroke.h"

namespace mh {

namespace {

constexpr double kSecondsPerTile = 0.18;  // a finger sliding from tile to tile

// Tiles next to each other in a row or a column, about one tile apart.
bool Neighbours(const human::Seen& a, const human::Seen& b) {
  const float dx = std::fabs(a.center().x - b.center().x), dy = std::fabs(a.center().y - b.center().y);
  // A tile 100 wide reaches 140: the next one, about 118 away at the board's spacing, counts, and
  // one two cells off, about 235, does not.
  const float step = std::max(a.bounds.width(), a.bounds.height()) * 1.4f;
  return (dx < 4 && dy < step) || (dy < 4 && dx < step);
}

class Trace : public human::HumanStrategy {
 public:
  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    std::vector<const human::Seen*> tiles = seen.Named("Object");
    if (tiles.size() < 2 || planned_) return;
    const double now = player.now();
    // Set once, on the first look that sees two or more tiles; -1 means not yet set.
    if (start_ < 0) start_ = now + player.params().readSeconds;
    if (now < start_ || !player.idle()) return;
    // The tiles by colour; the first colour whose tiles one stroke can join.
    std::map<std::tuple<float, float, float>, std::vector<const human::Seen*>> kinds;
    for (const human::Seen* t : tiles) kinds[{t->color.r, t->color.g, t->color.b}].push_back(t);
    for (auto& [colour, members] : kinds) {
      std::vector<std::vector<int>> links(members.size());
      for (std::size_t i = 0; i < members.size(); ++i)
        for (std::size_t j = 0; j < members.size(); ++j)
          if (i != j && Neighbours(*members[i], *members[j])) links[i].push_back(static_cast<int>(j));
      std::vector<int> stroke = link_objects::FindStroke(links);
      // Without a stroke the list is empty, so the sizes differ and the next colour is tried.
      if (stroke.size() != members.size()) continue;
      double at = now + player.Reaction();
      player.HoldAt(members[static_cast<std::size_t>(stroke.front())]->center(), at);
      for (std::size_t k = 1; k < stroke.size(); ++k) {
        at += kSecondsPerTile;
        player.MoveAt(members[static_cast<std::size_t>(stroke[k])]->center(), at);
      }
      // Five tiles take 0.9 s from press to release: four moves and a last pause on the end tile.
      player.ReleaseAt(at + kSecondsPerTile);
      planned_ = true;
      return;
    }
  }

 private:
  double start_ = -1;
  bool planned_ = false;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> LinkObjectsHuman() { return std::make_unique<Trace>(); }

}  // namespace mh
