// The track builder through the real hub: stages placed as the spawner node travels, the
// final stage after the level's count, the pool growing when it runs dry, backgrounds by
// level band and the stored score milestones.
#include <set>
#include <string>

#include "chicken_jump/ChickenJumpFixture.h"
#include "games/voice/chicken_jump/Companions.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/SpriteRenderer.h"

namespace mhtest {
namespace {

class Stages : public ChickenJumpFixture {
 protected:
  // The chicken stands still; the camera (with the spawner node) is moved by hand.
  void TakeTheCamera() {
    HoldDb(-160);
    camera().GetComponent<mh::ObjectFollow>()->SetEnabled(false);
  }
  mh::GameObject& camera() const { return level().transform.Find("ChickenCamera")->gameObject(); }
  void Travel(float units) {
    mh::Vec3 p = camera().transform.position();
    camera().transform.SetPosition({p.x + units, p.y, p.z});
    sim.Step();
  }
  std::size_t Placed() const { return Lines("log", "\"text\":\"Active\"").size(); }
};

TEST_F(Stages, LevelOnePlacesTheFinalStageAfterItsFourthStage) {
  PlayLevel(1, true);
  TakeTheCamera();
  mh::GameObject* finalStage = run().m_stageFinal.get();
  ASSERT_NE(finalStage, nullptr);
  EXPECT_FALSE(finalStage->activeSelf());
  for (int i = 0; i < 400 && !finalStage->activeSelf(); ++i) Travel(0.05f);
  ASSERT_TRUE(finalStage->activeSelf());
  EXPECT_EQ(run().currentPlatform, 4);
  EXPECT_EQ(Placed(), 4u);
  EXPECT_TRUE(run().GameOver) << "placing the final stage ends the run's building";
  ASSERT_EQ(run().m_stageSpawnPoolUsed.size(), 4u);
  const mh::GameObject& last = *run().m_stageSpawnPoolUsed.back().get();
  EXPECT_NEAR(finalStage->transform.position().x, last.transform.position().x + run().distIn, 1e-4f);
  EXPECT_GE(run().distIn, mh::GameManagerScream::kMinSpacing);
  EXPECT_LE(run().distIn, mh::GameManagerScream::kMaxSpacing);
  // Stages stand at least the spacing apart, each placed at the spawner's x.
  for (std::size_t i = 1; i < run().m_stageSpawnPoolUsed.size(); ++i) {
    float a = run().m_stageSpawnPoolUsed[i - 1]->transform.position().x;
    float b = run().m_stageSpawnPoolUsed[i]->transform.position().x;
    EXPECT_GE(b - a, mh::GameManagerScream::kMinSpacing);
  }
  for (int i = 0; i < 100; ++i) Travel(0.05f);
  EXPECT_EQ(Placed(), 4u) << "nothing more is placed";
}

TEST_F(Stages, ARestartStartsTheTrackOverWithTheLevelsOwnCountOfStages) {
  PlayLevel(1, true);
  TakeTheCamera();
  for (int i = 0; i < 400 && run().currentPlatform < 3; ++i) Travel(0.05f);
  ASSERT_EQ(run().currentPlatform, 3);
  ASSERT_TRUE(Press(mh::chicken_jump::kRestartButton));
  Run(2);  // the first reset: the run starts over where the chicken stands again
  const std::size_t before = Placed();
  const int atReset = run().currentPlatform;  // the first stage goes down at the reset
  EXPECT_LE(atReset, 1);
  for (int i = 0; i < 400 && !run().m_stageFinal->activeSelf(); ++i) Travel(0.05f);
  ASSERT_TRUE(run().m_stageFinal->activeSelf());
  EXPECT_EQ(run().currentPlatform, 4);
  EXPECT_EQ(Placed() - before, static_cast<std::size_t>(4 - atReset)) << "one stage routine, not two";
}

TEST_F(Stages, StagesBeforeTheFinalGrowWithTheLevel) {
  PlayLevel(5, true);
  EXPECT_EQ(run().StagesForLevel(5), 12);
  TakeTheCamera();
  for (int i = 0; i < 2000 && !run().m_stageFinal->activeSelf(); ++i) Travel(0.05f);
  EXPECT_EQ(run().currentPlatform, 12);
}

TEST_F(Stages, AnExhaustedPoolGrowsByFiveWithoutPlacing) {
  PlayLevel(1, true);
  TakeTheCamera();
  ASSERT_EQ(run().m_stageSpawnPool.size(), 10u);
  const int placed = run().currentPlatform;  // the first stage goes down at the reset
  // Every copy taken (out of the way, far behind the start).
  for (auto& copy : run().m_stageSpawnPool) {
    copy->transform.SetPosition({-60, 0, 0});
    copy->SetActive(true);
  }
  for (int i = 0; i < 200 && run().m_stageSpawnPool.size() == 10u; ++i) Travel(0.05f);
  ASSERT_EQ(run().m_stageSpawnPool.size(), 15u);
  EXPECT_EQ(run().currentPlatform, placed) << "that pass places nothing";
  EXPECT_EQ(Placed(), static_cast<std::size_t>(placed));
  for (int i = 0; i < 100 && run().currentPlatform == placed; ++i) Travel(0.05f);
  EXPECT_EQ(run().currentPlatform, placed + 1) << "a later pass places one of the new copies";
  EXPECT_EQ(run().m_stageSpawnPool.size(), 15u);
  const mh::GameObject* newest = run().m_stageSpawnPoolUsed.back().get();
  bool fromTheNewFive = false;
  for (std::size_t i = 10; i < 15; ++i) fromTheNewFive = fromTheNewFive || run().m_stageSpawnPool[i].get() == newest;
  EXPECT_TRUE(fromTheNewFive);
}

TEST(StageBackgrounds, TheBackgroundFollowsTheLevelBand) {
  struct Case {
    int level, index;
  };
  for (Case c : {Case{1, 0}, Case{5, 0}, Case{6, 1}, Case{10, 1}, Case{11, 2}, Case{15, 2}})
    EXPECT_EQ(mh::GameManagerScream::BackgroundIndex(c.level, 3), c.index) << "level " << c.level;
  std::set<int> drawn;
  for (int i = 0; i < 60; ++i) drawn.insert(mh::GameManagerScream::BackgroundIndex(16 + i % 5, 3));
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2})) << "from level 16 on, any of them";
}

TEST_F(Stages, TheLevelShowsItsBandsBackground) {
  for (auto [level, picture] : {std::pair{5, "chicken_jump_bg_day"}, std::pair{6, "chicken_jump_bg_dusk"},
                                std::pair{11, "chicken_jump_bg_night"}}) {
    PlayLevel(level, false);
    EXPECT_EQ(run().bgRenderer->sprite.image, picture) << "level " << level;
  }
}

TEST_F(Stages, MilestonesAreStoredOnceAtTheirScores) {
  PlayLevel(1, true);
  HoldDb(-160);
  auto writes = [&](const char* key) { return Lines("pref", std::string("\"key\":\"") + key + "\"").size(); };
  run().score = 4;
  Run(0.2);
  EXPECT_EQ(writes("unlockedAch1"), 0u);
  run().score = 5;
  Run(0.5);
  EXPECT_EQ(writes("unlockedAch1"), 1u) << "written once, not every frame";
  EXPECT_EQ(mh::PlayerPrefs::GetInt("unlockedAch1"), 1);
  run().score = 6;
  Run(0.2);
  run().score = 10;
  Run(0.2);
  EXPECT_EQ(writes("unlockedAch1"), 1u);
  EXPECT_EQ(writes("unlockedAch2"), 1u);
  EXPECT_FALSE(run().unlockedAch1) << "the flags in memory are as the level started";

  // A new level starts with the stored flags: its score of 5 writes nothing again.
  PlayLevel(1, true);
  HoldDb(-160);
  EXPECT_TRUE(run().unlockedAch1);
  run().score = 5;
  Run(0.2);
  EXPECT_EQ(writes("unlockedAch1"), 1u);
}

TEST_F(Stages, APassedStageGoesBackToThePool) {
  PlayLevel(1, true);
  TakeTheCamera();
  for (int i = 0; i < 60; ++i) Travel(0.05f);
  ASSERT_GE(run().m_stageSpawnPoolUsed.size(), 1u);
  mh::GameObject& first = *run().m_stageSpawnPoolUsed.front().get();
  EXPECT_TRUE(first.activeSelf());
  // The recycler trails the camera; once it reaches the stage, the stage is free again.
  const float x = first.transform.position().x;
  while (camera().transform.position().x + mh::chicken_jump::kRecyclerBehind < x + 0.2f) Travel(0.05f);
  Run(0.1);
  EXPECT_FALSE(first.activeSelf());
}

}  // namespace
}  // namespace mhtest
