#pragma once
// Progress inside a level of rounds: "Round 2/3" over a row of pips under the hint line, a pip
// lit and a "Correct!" that pops for each round won. It only reads the game's count of rounds
// won; the game's rules and timings do not know it is there.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

class RoundProgress : public Component {
 public:
  std::function<int()> roundsWon;
  int rounds = 3;
  std::string noun = "Round";  // what is counted: "Round 2/3", "Crate 1/2"
  Ref<Text> label;
  std::vector<Ref<Image>> pips;
  Ref<GameObject> cheer;

  void Start() override;
  void LateUpdate() override;

 private:
  Routine Cheer();
  int shown_ = -1;
};

// Builds the display on a level (canvas pixels: 1080 x 1920, origin bottom-left; `y` is the
// centre of its row, under the hub's hint line).
RoundProgress& AddRoundProgress(GameObject& level, int rounds, std::function<int()> roundsWon,
                                const std::string& noun = "Round", float y = 1500);

}  // namespace mh
