#include "hub/human/HumanPlayer.h"

#include <algorithm>
#include <cmath>

namespace mh::human {

HumanPlayer::HumanPlayer(HumanParams params, std::uint64_t seed) : params_(params), rng_(seed) {}

double HumanPlayer::Gaussian(double sigma) {
  std::normal_distribution<double> d(0.0, sigma);
  return d(rng_);
}

double HumanPlayer::Uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }

double HumanPlayer::Reaction() {
  // Nobody reacts in less than a tenth of a second, however lucky.
  return std::max(0.1, params_.reactionSeconds + Gaussian(params_.reactionSigmaSeconds));
}

Vec2 HumanPlayer::Aim(Vec2 target) {
  return {target.x + static_cast<float>(Gaussian(params_.aimSigmaPixels)),
          target.y + static_cast<float>(Gaussian(params_.aimSigmaPixels))};
}

void HumanPlayer::Plan(Action a) {
  auto it =
      std::upper_bound(actions_.begin(), actions_.end(), a.at, [](double t, const Action& b) { return t < b.at; });
  actions_.insert(it, a);
}

void HumanPlayer::TapAt(Vec2 target, double when) {
  // Taps keep their distance from each other: the last one planned sets the next's earliest.
  const double gap = 1.0 / params_.maxTapsPerSecond;
  when = std::max(when, lastTapAt_ + gap);
  lastTapAt_ = when;
  Plan({when, Kind::Tap, Aim(target)});
}

void HumanPlayer::HoldAt(Vec2 target, double when) {
  const double gap = 1.0 / params_.maxTapsPerSecond;
  when = std::max(when, lastTapAt_ + gap);
  lastTapAt_ = when;
  Plan({when, Kind::Down, Aim(target)});
}

void HumanPlayer::MoveAt(Vec2 target, double when) { Plan({when, Kind::Move, Aim(target)}); }

void HumanPlayer::ReleaseAt(double intended) {
  Plan({std::max(now_, intended + Gaussian(params_.releaseSigmaSeconds)), Kind::Up, {}});
}

void HumanPlayer::Forget() {
  actions_.clear();
  // A dropped tap never happened: the tap rate counts from the last one made.
  lastTapAt_ = lastTapDoneAt_;
  if (holding_) Plan({now_, Kind::Up, {}});
}

void HumanPlayer::Update(BotContext& context, double now) {
  now_ = now;
  // One change of the finger a frame: the pointer shows one state per step.
  if (!actions_.empty() && actions_.front().at <= now) {
    Action a = actions_.front();
    actions_.pop_front();
    switch (a.kind) {
      case Kind::Tap:
        lastTapDoneAt_ = a.at;
        if (holding_) context.releaseScreen();
        holding_ = false;
        context.tapScreen(a.point);
        break;
      case Kind::Down:
        lastTapDoneAt_ = a.at;
        holding_ = true;
        finger_ = a.point;
        context.holdScreen(a.point);
        break;
      case Kind::Move:
        if (holding_) {
          finger_ = a.point;
          context.holdScreen(a.point);
        }
        break;
      case Kind::Up:
        if (holding_) context.releaseScreen();
        holding_ = false;
        break;
    }
  }
}

}  // namespace mh::human
