#pragma once
// The human player model's body: when the finger moves (a reaction after the event it answers,
// never faster than a finger can tap) and where it lands (aim noise), and how late a hold ends.
// A game's strategy decides what to do from what it sees; this decides how well it is done.
#include <cstdint>
#include <deque>
#include <random>

#include "hub/GameBot.h"
#include "hub/human/HumanParams.h"

namespace mh::human {

class HumanPlayer {
 public:
  HumanPlayer(HumanParams params, std::uint64_t seed);

  const HumanParams& params() const { return params_; }
  // Real seconds, as the player lives them (game time stands still behind adverts).
  double now() const { return now_; }

  // Plans a tap at a canvas point, one reaction after now (the event was seen now), with the
  // aim's miss; never sooner than the tap rate allows after the previous one.
  void Tap(Vec2 target) { TapAt(target, now_ + Reaction()); }
  // A tap meant for time `when` (a timed move the player anticipates): only the aim's miss.
  void TapAt(Vec2 target, double when);
  // The finger goes down at a point (one reaction after now) and stays until Release.
  void Hold(Vec2 target) { HoldAt(target, now_ + Reaction()); }
  void HoldAt(Vec2 target, double when);
  // The finger, held, slides to a point at `when` (drags).
  void MoveAt(Vec2 target, double when);
  // The finger lifts at the intended time, give or take the release error.
  void ReleaseAt(double intended);
  void Release() { ReleaseAt(now_ + Reaction()); }

  // Nothing planned is still to come.
  bool idle() const { return actions_.empty(); }
  bool holding() const { return holding_; }
  // Drops every planned move (the screen changed under the finger); a held finger lifts.
  void Forget();

  double Reaction();
  double Gaussian(double sigma);
  double Uniform();  // [0, 1)

  // Advances to `now` and performs what is due.
  void Update(BotContext& context, double now);

 private:
  enum class Kind { Tap, Down, Move, Up };
  struct Action {
    double at;
    Kind kind;
    Vec2 point;
  };
  Vec2 Aim(Vec2 target);
  void Plan(Action a);

  HumanParams params_;
  std::mt19937_64 rng_;
  std::deque<Action> actions_;  // in time order
  double now_ = 0;
  double lastTapAt_ = -1e9;      // the last tap planned
  double lastTapDoneAt_ = -1e9;  // the last tap made
  bool holding_ = false;
  Vec2 finger_{};
};

}  // namespace mh::human
