/*
 * Plays the memory game from the drawn cards alone. Each Look first learns the faces now showing,
 * then, once the player is idle and past its wait, picks one face-down card and taps it. The size
 * of turned_ decides whether that pick opens an attempt or seeks the partner of the first card.
 * Recall is lossy: a random draw, harder to pass the more faces were learnt since, may erase a
 * memory.
 */
#include "games/puzzle/picture_match/PictureMatchHuman.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace mh {

namespace {

// Must equal kCardBack in PictureMatchLevel.h: this name alone tells a face-down card from a face.
constexpr const char* kBack = "picture_match_back";

// A card by where it lies (cards do not move).
using Place = std::pair<int, int>;
// Rounds to steps of 20 units so that a slightly shifted centre still gives the same key: x of 195
// and of 205 both give 10.
Place PlaceOf(Vec2 p) { return {static_cast<int>(std::lround(p.x / 20)), static_cast<int>(std::lround(p.y / 20))}; }

class Memory : public human::HumanStrategy {
 public:
  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    std::map<Place, const human::Seen*> cards;
    for (const human::Seen* s : seen.Named("Picture")) cards[PlaceOf(s->center())] = s;
    if (cards.empty()) return;
    // Faces drawn face up are learnt; the count of cards seen since makes older ones fade.
    for (auto& [place, card] : cards) {
      if (card->image == kBack || card->image.empty()) continue;
      auto it = known_.find(place);
      // Seeing the same face again does not refresh its age; only a new or changed face advances
      // the count.
      if (it == known_.end() || it->second.face != card->image) {
        known_[place] = {card->image, seenCount_};
        ++seenCount_;
      }
    }
    if (!player.idle()) return;
    if (player.now() < waitUntil_) return;
    std::vector<Place> down;
    for (auto& [place, card] : cards)
      if (card->image == kBack) down.push_back(place);
    if (down.empty()) return;
    // Two cards turned: wait for them to settle (a pair stays up, a miss turns back).
    int up = 0;
    for (const Place& p : turned_)
      if (cards.count(p) && cards[p]->image != kBack) ++up;
    if (turned_.size() == 2) {
      if (up == 2 && player.now() < turnedAt_ + 1.6) return;
      turned_.clear();
    }
    // Still turning, unless the tap missed the card.
    if (turned_.size() == 1 && up == 0 && player.now() < turnedAt_ + 1.5) return;
    // No face within 1.5 seconds counts as a missed tap, so the next pick opens a new attempt.
    if (turned_.size() == 1 && up == 0) turned_.clear();
    Place pick;
    if (turned_.size() == 1) {
      const std::string face = known_[turned_[0]].face;
      pick = Recall(face, down, turned_[0], player);
    } else {
      pick = KnownPair(down, player);
    }
    if (pick == Place{-1, -1}) pick = Unknown(down, player);
    turned_.push_back(pick);
    turnedAt_ = player.now();
    player.Tap(cards[pick]->center());
    waitUntil_ = player.now() + player.params().reactionSeconds;
  }

 private:
  struct Face {
    std::string face;
    int seenAt;
  };
  // Whether a remembered face is still remembered now; a forgotten one is gone for good.
  bool Remembers(const Place& p, human::HumanPlayer& player) {
    auto it = known_.find(p);
    if (it == known_.end()) return false;
    int since = seenCount_ - it->second.seenAt - 1;
    // With forgetPerCardSeen at 0.1 and three faces learnt after this one, the chance to keep it
    // is 0.9^3 = 0.729.
    double keep = std::pow(1 - player.params().forgetPerCardSeen, std::max(0, since));
    if (player.Uniform() < keep) return true;
    known_.erase(it);
    return false;
  }
  Place Recall(const std::string& face, const std::vector<Place>& down, const Place& other,
               human::HumanPlayer& player) {
    // Remembers comes last in the test because it draws a random number and may erase the entry.
    for (const Place& p : down)
      if (p != other && known_.count(p) && known_[p].face == face && Remembers(p, player)) return p;
    return {-1, -1};
  }
  // Returns one card of the pair only; its partner is left to Recall on the next pick, which draws
  // against forgetting again.
  Place KnownPair(const std::vector<Place>& down, human::HumanPlayer& player) {
    for (std::size_t i = 0; i < down.size(); ++i)
      for (std::size_t j = i + 1; j < down.size(); ++j) {
        auto a = known_.find(down[i]), b = known_.find(down[j]);
        if (a != known_.end() && b != known_.end() && a->second.face == b->second.face && Remembers(down[i], player) &&
            Remembers(down[j], player))
          return down[i];
      }
    return {-1, -1};
  }
  Place Unknown(const std::vector<Place>& down, human::HumanPlayer& player) {
    std::vector<Place> fresh;
    for (const Place& p : down)
      if (!known_.count(p) && (turned_.empty() || p != turned_[0])) fresh.push_back(p);
    const std::vector<Place>& from = fresh.empty() ? down : fresh;
    std::vector<Place> pool;
    for (const Place& p : from)
      if (turned_.empty() || p != turned_[0]) pool.push_back(p);
    if (pool.empty()) return from.front();
    // The modulo keeps the index in range even if Uniform gives exactly 1.
    return pool[static_cast<std::size_t>(player.Uniform() * static_cast<double>(pool.size())) % pool.size()];
  }

  std::map<Place, Face> known_;
  // Faces learnt so far: the clock that forgetting runs on, in place of seconds.
  int seenCount_ = 0;
  std::vector<Place> turned_;
  double turnedAt_ = 0;
  double waitUntil_ = 0;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> PictureMatchHuman() { return std::make_unique<Memory>(); }

}  // namespace mh
