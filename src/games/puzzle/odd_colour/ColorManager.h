#pragma once
// The odd-colour game: a grid of tiles shares one random colour but for one tile, slightly
// off. A tap on a shared-colour tile loses at once: the tile is marked wrong, and a moment
// later a ring shows the odd tile, before the lose panel. Three taps on the odd tile win.
// After each of the first two, the grid shrinks away and comes back recoloured with the odd
// tile closer to the others.
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

class ColorManager : public Component {
 public:
  static constexpr int kWinningTaps = 3;
  static constexpr float kOffsetStep = 0.03f;  // taken off colorOffset per correct tap
  static constexpr float kScaleTime = 0.5f;    // the grid's shrink and its grow
  static constexpr float kAnswerDelay = 0.4f;  // the wrong mark alone, then the answer
  // The odd tile differs from the others by at least this much (ColorDifference): any less and
  // no eye could find it.
  static constexpr double kMinimumDifference = 2.5;

  // Settings (level data).
  Ref<GameObject> grid;
  std::vector<Ref<Button>> colorButtons;
  float colorOffset = 0.1f;

  // State.
  int oddColorIndex = 0;
  Color baseColor;
  int counter = 0;
  bool isLose = false;
  bool isWin = false;

  void OnEnable() override;
  void Start() override;

  void GenerateGrid();
  void CheckSelection(int index);

  // True from a correct tap until the next grid is dealt: the tiles still show the colours
  // just judged, so a tap then is refused rather than judged twice.
  bool isChanging() const { return changing_; }

 private:
  void NewRound();
  void SetTileColor(int index, Color color);
  // A wrong tap: a cross on the tapped tile at once, then a ring round the odd one.
  Routine ShowAnswer(int wrongIndex);
  RectTransform* Tile(int index) const;

  bool changing_ = false;
};

}  // namespace mh
