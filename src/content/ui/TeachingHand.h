#pragma once
// The first level teaches by showing: a hand acts out the game's move (a tap, fast taps, a
// hold, a drag or a sweep over the pieces to choose from) over the game's own pieces until the
// player's first press. It shows only while the game has never been won: at level 1 of a
// game of levels, or before the first score of a game played for its best.
#include <string>
#include <vector>

#include "hub/GameType.h"
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh::content {

enum class Gesture { Tap, FastTap, Hold, Drag, Sweep };

// Where a game's move happens: at fixed canvas points, or at the game's own objects (found by
// name when the level starts; a world object through the main camera). Drag and Sweep go from
// the first to the second.
struct Lesson {
  GameType game;
  Gesture gesture;
  std::vector<std::string> objects;  // empty: the points
  std::vector<Vec2> points;          // canvas pixels, or offsets from the objects
};

const std::vector<Lesson>& Lessons();

class TeachingHand : public Component {
 public:
  Ref<Image> hand;
  Ref<Image> ring;  // the press mark under the fingertip
  void LateUpdate() override;

 private:
  bool Arm();
  bool Locate();
  void Pose(float t);
  Ref<GameObject> level_;
  const Lesson* lesson_ = nullptr;
  std::vector<Vec2> at_;
  bool armed_ = false;
  bool showing_ = false;
  float clock_ = 0;
};

}  // namespace mh::content
