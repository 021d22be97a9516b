#pragma once
// The win panel: pays one to three gems and one to three stars (stars by the time left, or by
// the game's own measure when it has no countdown),
// offers to double them for a rewarded advert, and goes on to the next game.
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Widgets.h"

namespace mh {

class WinPanel : public Component {
 public:
  Ref<Text> lvlText;
  Ref<Image> winImage;
  Ref<Text> gemsText;
  Ref<Text> starsText;
  Ref<GameObject> gemFlySP;
  Ref<GameObject> starFlySP;
  Ref<Text> rewardGemText;
  Ref<Text> rewardStarText;
  Ref<ParticleSystem> winParticles;

  int rewardGem = 0;
  int rewardStar = 0;

  void OpenWinPanel();
  void Next();
  void DoubleReward();
  void Home();

 private:
  Routine NextSequence();
  Routine DoubleSequence();
  // The items fly, the totals rise a second later, then a short pause.
  Routine PayOut();
  void FlyRewards();
  // Set while Next or the double reward pays out: a second tap must not pay again.
  bool paying_ = false;
  void PayRewards();
  void ShowTotals();
  void ShowRewards();
};

}  // namespace mh
