#pragma once
// The knife-hit level: how many knives it takes, the row of knife icons, and the win when
// the last icon goes out.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace mh {

class CameraShake;
class TrunkHealth;

class KHGameController : public Component {
 public:
  static KHGameController* Instance() { return instance_.get(); }

  Ref<TrunkHealth> trunkHealth;
  // One icon; its first child is the mark that shows the knife as still available.
  Prefab uiKneifTemplate;
  Ref<GameObject> uiKniefParent;
  std::vector<Ref<GameObject>> uiKniefs;
  float iconSpacing = 0.42f;     // world units between icons, upwards from the parent
  Ref<CameraShake> screenShake;  // felt when a knife hits a knife
  // A knife as thrown; from level 2 on some of them stand in the wood from the start.
  Prefab stuckKnife;

  int levelNum = 1;
  int kniefHitted = 0;

  // Knives of a level: level + 2 below level 5, then a draw of 5, 6 or 7.
  static int KnivesForLevel(int level);
  // Knives already in the trunk when a level opens: none at level 1, then 1, 2, and 3 from level 4.
  static int StuckKnivesForLevel(int level);

  void Awake() override;
  void SetupLevel();
  void StickKnives(int count);
  void UpdateUIKniefs();

  // The loss by a knife that hit something other than the wood: the screen shakes while the
  // level's outcome is still open (a timed level whose countdown has stopped has been decided
  // already, so a knife still in flight then reports nothing), then the driver hears of it.
  static void ReportLoss();

 private:
  static inline Ref<KHGameController> instance_;
};

}  // namespace mh
