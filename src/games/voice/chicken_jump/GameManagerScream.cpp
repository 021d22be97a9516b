/*
 * Builds the track during a run and holds the run's shared state. Start fills a pool with inactive
 * stage copies, and ResetIt opens a run by clearing the old one and starting StageRoutine. Update
 * copies the spawner's x into m_distanceRan, which the routine compares with lastDist to decide
 * when PlaceStage is due. Placing the last counted stage brings in the final one and sets
 * GameOver, which ends the routine.
 */
#include "games/voice/chicken_jump/GameManagerScream.h"

#include <cmath>

#include "games/voice/chicken_jump/Companions.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "hub/PlayerPrefController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/LoadSceneUtility.h"

namespace mh {

namespace {

// The flag points to the member that Start fills from the stored key, so one table serves both
// loading and checking.
struct Milestone {
  int score;
  const char* key;
  bool GameManagerScream::*flag;
};

constexpr Milestone kMilestones[] = {
    {5, "unlockedAch1", &GameManagerScream::unlockedAch1},  {10, "unlockedAch2", &GameManagerScream::unlockedAch2},
    {15, "unlockedAch3", &GameManagerScream::unlockedAch3}, {20, "unlockedAch4", &GameManagerScream::unlockedAch4},
    {25, "unlockedAch5", &GameManagerScream::unlockedAch5},
};

}  // namespace

int GameManagerScream::StoredLevel() {
  GameManager* gm = GameManager::Instance();
  GameInitializer* game = gm ? gm->currentGame.get() : nullptr;
  if (!game) return 1;
  return PlayerPrefController::GetGameLevel(GameTypeName(game->gameType), 1);
}

int GameManagerScream::BackgroundIndex(int level, int count) {
  if (count <= 0) return -1;
  int band = level <= 5 ? 0 : level <= 10 ? 1 : level <= 15 ? 2 : -1;
  // Also reached when the band has no sprite: level 12 gives band 2, and with two sprites the pick
  // is 0 or 1.
  if (band < 0 || band >= count) return Random::Range(0, count);
  return band;
}

void GameManagerScream::Awake() {
  _instance = this;
  // Keeps Update idle until ResetIt clears the flag.
  GameOver = true;
}

void GameManagerScream::Start() {
  // The level brings its own camera.
  if (GameManager* gm = GameManager::Instance())
    if (auto* cam = gm->mainCamera.get()) cam->gameObject().SetActive(false);
  m_stageSpawnPool.clear();
  m_stageSpawnPoolUsed.clear();
  for (const Milestone& m : kMilestones) this->*m.flag = PlayerPrefs::GetInt(m.key, 0) == 1;
  score = 0;
  PreCreate(kFirstPool);
}

void GameManagerScream::PreCreate(int _num) {
  if (m_stageTemplates.empty()) return;
  GameObject* group = m_stageParentGroup.get();
  for (int i = 0; i < _num; ++i) {
    const Prefab& t =
        m_stageTemplates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(m_stageTemplates.size())))];
    GameObject* copy = world().Instantiate(t, group ? &group->transform : nullptr);
    // PlaceStage takes inactive copies as free, so a new one has to be switched off to count as
    // stock.
    copy->SetActive(false);
    m_stageSpawnPool.emplace_back(copy);
  }
}

void GameManagerScream::Update() {
  if (GameOver) return;
  if (GameObject* spawner = m_SpanwerTrigger.get()) m_distanceRan = spawner->transform.position().x;
  CheckMilestones();
}

void GameManagerScream::CheckMilestones() {
  // The flags are loaded in Start and not updated here, so the stored value is what stops a
  // rewrite on each frame the score stays at a mark.
  for (const Milestone& m : kMilestones)
    if (score == m.score && !(this->*m.flag) && PlayerPrefs::GetInt(m.key, 0) != 1) PlayerPrefs::SetInt(m.key, 1);
}

void GameManagerScream::ResetIt() {
  lastDist = 0;
  score = 0;
  // A restart within the level starts the track over: the stages of the run before (and their
  // count, and its finish) are gone, and its stage routine with them. Carried over, a restart
  // placed stages twice as fast and brought the finish nearer with every press.
  StopAllCoroutines();
  currentPlatform = 0;
  if (GameObject* final = m_stageFinal.get()) final->SetActive(false);
  for (auto& used : m_stageSpawnPoolUsed)
    if (GameObject* g = used.get(); g && g->activeSelf()) g->SetActive(false);
  // Snap reads the target's position as it is now, so the target has to be back at its start
  // before this runs.
  if (ObjectFollow* follow = m_cameraFollow.get()) follow->Snap();
  for (auto& piece : m_startGround)
    if (GameObject* g = piece.get(); g && !g->activeSelf()) g->SetActive(true);
  // Has to be false before StageRoutine starts, since its loop tests the flag on entry.
  GameOver = false;
  if (SpriteRenderer* bg = bgRenderer.get()) {
    int i = BackgroundIndex(StoredLevel(), static_cast<int>(bgSprites.size()));
    if (i >= 0) bg->sprite = bgSprites[static_cast<std::size_t>(i)];
  }
  StartCoroutine(StageRoutine());
  Log::Debug("GameManager -> Rest");
}

Routine GameManagerScream::StageRoutine() {
  while (!GameOver) {
    distIn = Random::Range(kMinSpacing, kMaxSpacing);
    // With lastDist 10 and distIn 3, a run moving forward waits here until the spawner reaches x
    // 13.
    while (std::fabs(lastDist - m_distanceRan) < distIn) {
      co_await NextFrame();
      if (GameOver) break;
    }
    PlaceStage();
    co_await NextFrame();
  }
}

void GameManagerScream::PlaceStage() {
  std::vector<GameObject*> free;
  for (auto& r : m_stageSpawnPool)
    if (GameObject* g = r.get(); g && !g->activeInHierarchy()) free.push_back(g);
  if (free.empty()) {
    // currentPlatform and lastDist stay as they are, so no stage is counted and the routine tries
    // again on a later frame with the new copies.
    PreCreate(kPoolGrowth);
    return;
  }
  GameObject* spawner = m_SpanwerTrigger.get();
  const float x = spawner ? spawner->transform.position().x : m_distanceRan;
  GameObject* stage = free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))];
  stage->transform.SetPosition({x, stage->transform.position().y, 0});
  stage->SetActive(true);
  Log::Debug("Active");
  ++currentPlatform;
  lastDist = x;
  m_stageSpawnPoolUsed.emplace_back(stage);
  // With the default settings level 1 needs 2 + 2 * 1 = 4 stages, so the fourth brings the final
  // one. It stands distIn further on: x 20 and distIn 3 put it at 23.
  if (currentPlatform >= StagesForLevel(StoredLevel())) {
    GameOver = true;
    if (GameObject* final = m_stageFinal.get()) {
      final->transform.SetPosition({x + distIn, final->transform.position().y, 0});
      final->SetActive(true);
    }
  }
}

void GameManagerScream::Home() { LoadSceneUtility::LoadScene(LoadSceneUtility::MainMenu); }

}  // namespace mh
