// The touch ball through the real hub: the chooser and its themes, the press that lifts,
// the hold that hovers, and the bounce off a wall.
#include <algorithm>

#include "ball_run/BallRunFixture.h"
#include "games/voice/ball_run/MaterialSlots.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/render/Camera.h"
#include "shell/PlaySound.h"

namespace mhtest {
namespace {

using BallRunTouch = BallRunFixture;

// Picks call SelectBall directly instead of pressing the buttons, because the first pick already
// hides the chooser and four more follow. The reference c stays usable, since the object is only
// switched off.
TEST_F(BallRunTouch, TheChooserPreviewsThenEachPickShowsItsBallGroundAndSkyAndOnlyPumpkinShowsHalloween) {
  PlayLevel(1);
  mh::BallSelectionManager& c = chooser();
  EXPECT_TRUE(c.isStart);
  EXPECT_FALSE(ball().isStart) << "the first frame's pick is only a preview";
  EXPECT_TRUE(c.gameObject().activeSelf());
  EXPECT_FALSE(mh::GameManager::Instance()->BG->activeSelf());
  ASSERT_EQ(c.balls.size(), mh::ball_run::Themes().size());
  // Index 0 comes twice, each time after another ball, so the Halloween background has to go off
  // again (2 after 0) as well as come on (0 after 3).
  for (int i : {1, 0, 2, 3, 0}) {
    SCOPED_TRACE(i);
    c.SelectBall(i);
    EXPECT_EQ(c.hallowenBg->activeSelf(), i == 0);
    for (std::size_t b = 0; b < c.balls.size(); ++b) EXPECT_EQ(c.balls[b]->activeSelf(), static_cast<int>(b) == i);
    EXPECT_EQ(c.groundRenderer->material(1), c.groundMaterials[static_cast<std::size_t>(i)]);
    EXPECT_EQ(mh::Camera::main()->backgroundColor, c.skyboxMaterials[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(c.gameObject().activeSelf()) << "a pick hides the chooser";
    EXPECT_TRUE(ball().isStart);
  }
}

TEST_F(BallRunTouch, TheRunHasItsOwnCameraAndTheHubsIsBackOnceTheCourseIsGone) {
  PlayLevel(1);
  // Taken from the hub, because Camera::main() already answers with the course's camera here. The
  // same pointer is compared after ClearGame, so the hub's own camera must return, not a new one.
  mh::Camera* hubCamera = hub().mainCamera.get();
  ASSERT_NE(hubCamera, nullptr);
  EXPECT_FALSE(hubCamera->gameObject().activeSelf());
  EXPECT_EQ(mh::Camera::main()->gameObject().name, "RunCamera");
  EXPECT_FALSE(mh::Camera::main()->orthographic);
  // The driver replaces or clears the level for whatever comes next, not only the hub.
  mh::GameManager::Instance()->currentGame->ClearGame();
  EXPECT_TRUE(hubCamera->gameObject().activeSelf());
  EXPECT_EQ(mh::Camera::main(), hubCamera);
}

TEST_F(BallRunTouch, APressShorterThanTheHoldDelayNeverHoversAndALongerOneHoversUntilTheRelease) {
  struct Case {
    const char* what;
    double held;
    bool hovers;
  };
  for (Case c : {Case{"a tap", 0.0, false}, Case{"0.1 s", 0.1, false}, Case{"0.5 s", 0.5, true}}) {
    SCOPED_TRACE(c.what);
    PlayLevel(1);
    Pick(1);
    float ground = BallAt().y, highest = ground;
    bool everFrozen = false;
    auto step = [&] {
      sim.Step();
      everFrozen = everFrozen || ball().isYFrozen();
      highest = std::max(highest, BallAt().y);
    };
    Hold();
    for (int i = 0; i < static_cast<int>(c.held * 50 + 0.5); ++i) step();
    if (c.hovers) {
      EXPECT_TRUE(ball().isYFrozen());
      float at = BallAt().y;
      for (int i = 0; i < 15; ++i) step();
      EXPECT_NEAR(BallAt().y, at, 1e-3f) << "hovers at the height reached";
      EXPECT_NEAR(ball().rb->velocity().y, 0, 1e-3f);
    }
    Release();
    for (int i = 0; i < 150 && (i < 5 || BallAt().y > ground + 0.1f); ++i) step();
    for (int i = 0; i < 25; ++i) step();  // settled
    EXPECT_EQ(everFrozen, c.hovers);
    EXPECT_GT(highest, ground + 1) << "it rose";
    EXPECT_NEAR(BallAt().y, ground, 0.05f) << "and came back down";
    hub().Home();
    Run(3);
  }
}

TEST_F(BallRunTouch, AWallSendsTheBallBackExactlyItsResetDistanceAndASecondContactMeanwhileIsIgnored) {
  PlayLevel(1);  // the first wall stands 12 units on
  Pick(1);
  mh::PlaySound* sound = mh::PlaySound::Instance();
  ASSERT_TRUE(RunUntil([&] { return ball().hasCollidedWithWall; }, 4));
  mh::Vec3 hit = ball().collisionPosition;
  EXPECT_TRUE(ball().isMovingBackward);
  EXPECT_EQ(sound->source2->clip, sound->ballSound) << "the wall sound";
  sound->source2->Stop();
  // A second wall, just behind the ball while it goes back.
  mh::GameObject* extra = world.CreateObject("Extra", &level().transform);
  extra->tag = "Wall";
  extra->transform.SetLocalPosition({0, 0.5f, hit.z - 1.2f});
  extra->AddComponent<mh::BoxCollider>()->size = {4, 1, 0.2f};
  Run(0.4);
  EXPECT_EQ(ball().collisionPosition, hit) << "no new start point";
  EXPECT_FALSE(sound->source2->isPlaying()) << "no second sound";
  world.DestroyImmediate(extra);
  float lowest = BallAt().z;
  ASSERT_TRUE(RunUntil(
      [&] {
        lowest = std::min(lowest, BallAt().z);
        return !ball().isMovingBackward;
      },
      3));
  Run(0.3);
  EXPECT_GE(hit.z - lowest, ball().resetDistance);
  EXPECT_LE(hit.z - lowest, ball().resetDistance + 0.08f) << "back by its reset distance, then forward";
  EXPECT_FALSE(ball().hasCollidedWithWall);
  EXPECT_GT(BallAt().z, lowest + 0.5f);
}

}  // namespace
}  // namespace mhtest
