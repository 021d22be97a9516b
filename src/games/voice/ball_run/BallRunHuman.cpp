#include "games/voice/ball_run/BallRunHuman.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "games/common/SteadyTapBot.h"

namespace mh {

namespace {

// The track looks four balls wide: a wall or beam as wide as that is level with the ball.
constexpr float kTrackBalls = 4;
// A wall is behind the ball once it looks this much wider than at the ball.
constexpr float kPassedScale = 1.12f;
// Room kept above a wall and below a beam, in ball sizes.
constexpr float kRoom = 0.15f;
// How long before a wall reaches the ball the ball should be at its height.
constexpr double kLeadSeconds = 0.45;
// Until a hover has been watched: how high one press lifts the ball, in ball sizes.
constexpr float kRiseGuess = 1.5f;

struct Obstacle {
  float xMin = 1e9f, xMax = -1e9f, wallTop = 0, wallBottom = 0, beamBottom = 0;
  bool wall = false, beam = false;
  float width() const { return xMax - xMin; }
};

int IndexOf(const std::string& name, std::size_t prefix) { return std::atoi(name.c_str() + prefix); }

class Hover : public human::HumanStrategy {
 public:
  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    const double now = player.now();
    if (seen.First("BallChoice")) {
      if (player.idle() && now >= nextChoice_)
        if (const human::Seen* pick = seen.First("BallChoice1")) {
          player.Tap(pick->center());
          nextChoice_ = now + 1.0;
        }
      return;
    }
    const human::Seen* face = seen.First("Face");
    if (!face) return;
    // The ball: the largest piece drawn around its face.
    float ball = face->bounds.width(), ballBottom = face->bounds.yMin;
    for (const human::Seen& s : seen.items())
      if (s.bounds.Contains(face->center()) && s.bounds.width() < face->bounds.width() * 1.3f &&
          s.bounds.width() >= ball)
        ball = s.bounds.width(), ballBottom = s.bounds.yMin;
    WatchRise(ballBottom, ball, now);
    ground_ = std::min(ground_, ballBottom);  // the ball never goes lower than the track
    // The walls and beams, by their number along the course.
    std::map<int, Obstacle> obstacles;
    for (const human::Seen& s : seen.items()) {
      const bool wall = s.source.rfind("Wall", 0) == 0, beam = s.source.rfind("Beam", 0) == 0;
      if (!wall && !beam) continue;
      Obstacle& o = obstacles[IndexOf(s.source, 4)];
      o.xMin = std::min(o.xMin, s.bounds.xMin), o.xMax = std::max(o.xMax, s.bounds.xMax);
      if (wall) {
        o.wall = true;
        o.wallTop = std::max(o.wallTop, s.bounds.yMax);
        o.wallBottom = o.wallBottom == 0 ? s.bounds.yMin : std::min(o.wallBottom, s.bounds.yMin);
      } else {
        o.beam = true;
        o.beamBottom = o.beamBottom == 0 ? s.bounds.yMin : std::min(o.beamBottom, s.bounds.yMin);
      }
    }
    // The next one still ahead of the ball, and how soon it gets there (from how fast it grows).
    const float level = kTrackBalls * ball;
    const Obstacle* next = nullptr;
    int id = -1;
    for (auto& [n, o] : obstacles)
      if (o.width() < level * kPassedScale) {
        next = &o, id = n;
        break;
      }
    double soon = 1e9;
    bool rollingBack = false;
    if (next) {
      const Seen& before = widths_[id];
      if (before.at >= 0 && now > before.at && next->width() > before.width) {
        const double growth = (next->width() - before.width) / (now - before.at);
        soon = next->width() / growth * std::max(0.0f, 1 - next->width() / level);
      }
      // The wall ahead shrinking: the ball hit it and rolls back.
      rollingBack = before.at >= 0 && next->width() < before.width * 0.998f;
      widths_[id] = {next->width(), now};
    }
    const bool settled = std::fabs(ballBottom - lastBottom_) < 0.01f * ball;
    lastBottom_ = ballBottom;
    if (!next) return;
    const bool hitSeen = rollingBack && !rolledBack_;
    rolledBack_ = rollingBack;
    if (hitSeen) {
      // Tried and hit: down to the track and up again from there, as far as the wall needs.
      player.Forget();
      player.Release();
      presses_ = 0;
      loweringFor_ = id;
      actedOn_ = -1;
      return;
    }
    // How many presses lift the ball clear: none under a lone beam, one or more over a wall.
    const float scale = next->width() / kTrackBalls;  // pixels per ball size at the obstacle
    int presses = 0;
    if (next->wall) {
      const float top = (next->wallTop - next->wallBottom) / scale;
      presses = std::max(1, static_cast<int>(std::ceil((top + kRoom) / rise_)));
      if (next->beam) {
        // Between a wall and a beam: the number of presses that leaves the most room both ways.
        const float under = top + (next->beamBottom - next->wallTop) / scale;
        float best = -1e9f;
        for (int n = 1; n <= 3; ++n) {
          const float room = std::min(n * rise_ - top, under - (n * rise_ + 1));
          if (room > best) best = room, presses = n;
        }
      }
    }
    if (!player.idle() || id == actedOn_) return;
    if (id == loweringFor_) {
      // Let go to come lower: back on the ground, it presses up again as far as needed.
      if (!settled || ballBottom - ground_ > 0.6f * ball) return;
      actedOn_ = id;
      Press(player, presses, now + player.Reaction(), ballBottom);
      return;
    }
    if (presses < presses_) {
      // Coming down takes a while: it starts as soon as the obstacle is the next one.
      player.Release();
      presses_ = 0;
      if (presses > 0)
        loweringFor_ = id;
      else
        actedOn_ = id;
      return;
    }
    // Each press beyond the first takes its own gap before the ball is up.
    const double lead = kLeadSeconds + std::max(0, presses - presses_ - 1) * PressGap(player);
    if (presses == presses_ || soon - lead > player.params().reactionSeconds) return;
    actedOn_ = id;
    Press(player, presses, now + std::max(player.params().reactionSeconds * 0.4, soon - lead), ballBottom);
  }

 private:
  // Presses from the height it has up to `presses`, the first at `at`; each waits for the hover.
  void Press(human::HumanPlayer& player, int presses, double at, float ballBottom) {
    double when = at;
    for (; presses_ < presses; ++presses_) {
      if (player.holding() || presses_ > 0) player.ReleaseAt(when - 0.05);
      player.HoldAt(SteadyTapBot::kTapPoint, when);
      if (presses_ == 0) riseFrom_ = ballBottom, risingSince_ = when;
      when += PressGap(player);
    }
  }
  // From one press to the next: the ball has risen and hovers before it is pressed again.
  static double PressGap(const human::HumanPlayer& player) { return 1 / player.params().maxTapsPerSecond + 0.25; }

  struct Seen {
    float width = 0;
    double at = -1;
  };
  // The first hover shows how high a press lifts the ball.
  void WatchRise(float bottom, float ball, double now) {
    if (risingSince_ < 0 || now < risingSince_ + 0.5) return;
    if (presses_ == 1 && ball > 0) rise_ = std::max(0.5f, (bottom - riseFrom_) / ball);
    risingSince_ = -1;
  }

  std::map<int, Seen> widths_;
  float rise_ = kRiseGuess, riseFrom_ = 0;
  double nextChoice_ = 0, risingSince_ = -1;
  float ground_ = 1e9f, lastBottom_ = 0;
  int presses_ = 0, actedOn_ = -1, loweringFor_ = -1;
  bool rolledBack_ = false;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> BallRunHuman() { return std::make_unique<Hover>(); }

}  // namespace mh
