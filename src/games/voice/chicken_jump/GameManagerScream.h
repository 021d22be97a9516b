#pragma once
// The track builder of Chicken Jump: keeps a pool of stage copies, places a free one ahead
// each time the run has gone 2.8 to 3.6 units further, and after a number of stages that
// grows with the level places the final stage, whose "Complete" trigger wins. It also owns
// the run's GameOver flag and score, stores the five score milestones, and picks the
// background by level.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/render/Sprite.h"

namespace mh {

class SpriteRenderer;
class ParticleSystem;
class ObjectFollow;

class GameManagerScream : public Component {
 public:
  static inline Ref<GameManagerScream> _instance;

  // Settings (scene data).
  std::vector<Prefab> m_stageTemplates;
  Ref<GameObject> m_stageFinal;
  Ref<GameObject> m_stageParentGroup;
  Ref<GameObject> m_SpanwerTrigger;
  Ref<SpriteRenderer> bgRenderer;
  std::vector<Sprite> bgSprites;
  Ref<ParticleSystem> winParticles;
  // The ground the chicken starts on, and the camera that carries the recycler: a restart
  // brings the one back and puts the other at the chicken, so the chicken restarts on ground.
  std::vector<Ref<GameObject>> m_startGround;
  Ref<ObjectFollow> m_cameraFollow;
  int basicPlatform = 2;
  int incrementAfterEachLvl = 2;

  // State.
  std::vector<Ref<GameObject>> m_stageSpawnPool;
  std::vector<Ref<GameObject>> m_stageSpawnPoolUsed;
  int currentPlatform = 0;
  bool GameOver = true;
  int score = 0;
  float m_distanceRan = 0;
  float lastDist = 0;
  float distIn = 3;
  bool unlockedAch1 = false, unlockedAch2 = false, unlockedAch3 = false, unlockedAch4 = false, unlockedAch5 = false;

  static constexpr int kFirstPool = 10;
  static constexpr int kPoolGrowth = 5;
  static constexpr float kMinSpacing = 2.8f;
  static constexpr float kMaxSpacing = 3.6f;

  void Awake() override;
  void Start() override;
  void Update() override;

  void ResetIt();
  void PreCreate(int _num);
  void Home();

  // The stored level of the game being played (1 when none is).
  static int StoredLevel();
  // The stages before the final one at a stored level.
  int StagesForLevel(int level) const { return basicPlatform + incrementAfterEachLvl * level; }
  // The background for a stored level: 0 up to 5, 1 up to 10, 2 up to 15, then a random one.
  static int BackgroundIndex(int level, int count);

 private:
  Routine StageRoutine();
  void PlaceStage();
  void CheckMilestones();
};

}  // namespace mh
