// The rules of fox jump through the real hub: the start, the jump, the points per landing,
// the bricks' stop, and the side hit with its one loss.
#include <cmath>

#include "fox_jump/FoxJumpFixture.h"
#include "games/arcade/fox_jump/FoxJumpBot.h"
#include "platform/physics2d/Physics2DSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace mhtest {
namespace {

using mh::Vec3;
using FoxJumpRules = FoxJumpFixture;

TEST_F(FoxJumpRules, ATapBeforeTheStartDoesNotJumpAndTheStartTapItselfNeither) {
  Play();
  EXPECT_FALSE(manager().isStart);
  EXPECT_TRUE(manager().tapToStart->activeSelf());
  float y = FoxY();
  // The start control covers the screen, so the tap that starts is the one before the start.
  TapToStart();
  EXPECT_TRUE(manager().isStart);
  EXPECT_FALSE(manager().tapToStart->activeSelf());
  Run(0.3);
  EXPECT_NEAR(FoxY(), y, 1e-3f) << "it did not jump";
}

TEST_F(FoxJumpRules, ASecondStartRunsNoSecondBrickLoopAndBricksClimbAndDrawInFront) {
  Play();
  TapToStart();
  manager().StartGame();
  manager().StartGame();
  manager().currentYPos = 5;  // the bricks pass above the fox
  manager().minSpawnDelay = manager().maxSpawnDelay = 0.6f;
  ASSERT_TRUE(RunUntil([&] { return !Bricks().empty(); }, 1.2));
  Run(0.1);
  EXPECT_EQ(Bricks().size(), 1u) << "one loop sends one brick at a time";
  // The next brick waits for the fox to land on this one, however long the pause has run.
  Bricks().front()->moveSpeed = 0.1f;  // still on its way after the wait
  Run(1.5);
  EXPECT_EQ(Bricks().size(), 1u);
  Bricks().front()->isMoving = false;  // as a landing stops it
  sim.Step();
  EXPECT_EQ(Bricks().size(), 2u) << "the pause is over: it comes at once";
  ASSERT_TRUE(RunUntil(
      [&] {
        for (auto* b : Bricks()) b->isMoving = false;
        return Bricks().size() == 3;
      },
      1.3));
  auto bricks = Bricks();
  for (std::size_t i = 0; i < bricks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(bricks[i]->transform().position().y, 5 + static_cast<float>(i));
    EXPECT_EQ(bricks[i]->GetComponent<mh::SpriteRenderer>()->sortingOrder, static_cast<int>(i) + 1);
    EXPECT_EQ(std::fabs(bricks[i]->transform().position().x) > 0, true);
  }
  EXPECT_EQ(manager().brickLayer, 3);
  EXPECT_FLOAT_EQ(manager().currentYPos, 8);
  EXPECT_EQ(manager().currentBrick.get(), &bricks.back()->gameObject());
}

TEST_F(FoxJumpRules, ATapWhileAirborneDoesNothing) {
  Play();
  TapToStart();
  manager().StopAllCoroutines();  // no bricks
  Tap();
  Run(0.1);
  ASSERT_FALSE(fox().isGrounded);
  float vy = fox().rb->velocity().y;
  ASSERT_GT(vy, 0);
  ASSERT_LT(vy, fox().jumpForce - 1);
  Tap();
  EXPECT_LT(fox().rb->velocity().y, vy) << "no second push upwards";
}

TEST_F(FoxJumpRules, EachNewLandingOnABrickScoresOnce) {
  Play();
  TapToStart();
  manager().StopAllCoroutines();
  Tap();
  Run(0.2);  // clear of the brick put under it
  mh::BrickMovement& brick = SendBrick({0, 0, 0});
  brick.isMoving = false;
  ASSERT_TRUE(RunUntil([&] { return fox().isGrounded; }, 1));
  EXPECT_EQ(Score(), 1);
  Run(0.5);
  EXPECT_EQ(Score(), 1) << "standing on it scores no more";
  EXPECT_NEAR(FoxY(), 1, 0.05f);
  Tap();
  ASSERT_TRUE(RunUntil([&] { return !fox().isGrounded; }, 0.2));
  ASSERT_TRUE(RunUntil([&] { return fox().isGrounded; }, 1));
  EXPECT_EQ(Score(), 2) << "landing on the same brick again counts again";
  EXPECT_EQ(Lines("pref", "\"key\":\"FoxJump\"").size(), 2u);
}

TEST_F(FoxJumpRules, ABrickThatMeetsNoFoxStopsExactlyAtZero) {
  Play();
  TapToStart();
  manager().StopAllCoroutines();
  for (float x : {-6.2f, 6.2f, 0.3f}) {
    SCOPED_TRACE(x);
    mh::BrickMovement& brick = SendBrick({x, 4, 0});
    Run(2);
    EXPECT_EQ(brick.transform().position().x, 0.0f);
    EXPECT_EQ(brick.transform().position().y, 4.0f);
    world.DestroyImmediate(&brick.gameObject());
  }
  EXPECT_EQ(Score(), 0);
}

TEST_F(FoxJumpRules, ASideHitLosesOnceStopsTheBrickAndKnocksTheFoxAway) {
  struct Case {
    const char* what;
    std::vector<float> from;  // spawn x of the bricks sent at the fox's height
    float pushed;             // sign of the fox's sideways speed afterwards (0: either)
  };
  for (const Case& c : {Case{"from the left", {-6.2f}, 1}, Case{"from the right", {6.2f}, -1},
                        Case{"from both sides at once", {-6.2f, 6.2f}, 0}}) {
    SCOPED_TRACE(c.what);
    Play();
    TapToStart();
    manager().StopAllCoroutines();
    std::size_t losses = Lines("result", "\"lose\"").size();
    std::vector<mh::BrickMovement*> sent;
    for (float x : c.from) sent.push_back(&SendBrick({x, 0, 0}));
    ASSERT_FALSE(manager().knockedOff->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return manager().isFail; }, 2));
    EXPECT_TRUE(manager().knockedOff->activeInHierarchy()) << "the screen says so on the step of the hit";
    EXPECT_EQ(driver().loseReason, "A brick knocked the fox off");
    Run(0.1);
    EXPECT_EQ(Lines("result", "\"lose\"").size(), losses + 1);
    EXPECT_EQ(fox().rb->constraints(), mh::RigidbodyConstraints2D::None);
    if (c.pushed != 0) {
      EXPECT_GT(fox().rb->velocity().x * c.pushed, 0.5f);
    }
    for (auto* b : sent) EXPECT_FALSE(b->isMoving);
    EXPECT_EQ(Score(), 0);
    Run(1.5);  // the lose panel opens; the next attempt replaces the level
    EXPECT_EQ(Lines("result", "\"lose\"").size(), losses + 1);
    hub().Home();
    Run(3);
    EXPECT_NEAR(mh::Camera::main()->transform().position().y, 0, 1e-4f) << "the camera is back for the hub";
  }
}

TEST_F(FoxJumpRules, AfterTheLossNoLandingScoresOrIsStored) {
  Play();
  TapToStart();
  manager().StopAllCoroutines();
  SendBrick({-6.2f, 0, 0});
  ASSERT_TRUE(RunUntil([&] { return manager().isFail; }, 2));
  Run(0.4);  // the fox lies on the ground
  // A jump and a brick put under the fox: landing on it would be a point.
  Tap();
  Run(0.2);
  SendBrick({fox().transform().position().x, 0, 0}).isMoving = false;
  Run(0.6);  // the lose panel opens at 1 s
  EXPECT_EQ(Score(), 0);
  EXPECT_TRUE(Lines("pref", "\"key\":\"FoxJump\"").empty()) << "no high score stored after the loss";
}

TEST_F(FoxJumpRules, TheCameraFollowsAtOnePaceWhateverTheStep) {
  Play();
  TapToStart();
  manager().StopAllCoroutines();
  fox().rb->SetBodyType(mh::RigidbodyType2D::Kinematic);  // the fox holds still at y = 0
  mh::Transform& cam = mh::Camera::main()->transform();
  const float target = FoxY() + fox().yOffset;
  auto after = [&](int steps, double dt) {
    cam.SetPosition({0, target - 4, cam.position().z});
    for (int i = 0; i < steps; ++i) world.Frame(dt);
    return cam.position().y;
  };
  const float expected = target - 4 * 0.875f * 0.875f;  // 0.125 of the way each 1/60 s
  EXPECT_NEAR(after(2, 1.0 / 60), expected, 1e-4f);
  EXPECT_NEAR(after(1, 1.0 / 30), expected, 1e-4f);
  EXPECT_NEAR(after(4, 1.0 / 120), expected, 1e-4f);
}

// After every landing, a person has at least 0.4 s before the last moment a jump still clears
// the next brick: that moment is when the brick would meet the fox, less the time the fox's
// feet take to rise one brick.
TEST_F(FoxJumpRules, EveryLandingLeavesTimeToReactBeforeTheNextJump) {
  Play();
  TapToStart();
  mh::FoxJumpBot bot(0);
  mh::BotContext ctx{world, driver(), [&](mh::Vec2 p) { sim.pointer().Tap(p); },
                     [&](mh::Vec2 p) { sim.pointer().Hold(p); }, [&] { sim.pointer().Release(); }};
  const float g = std::fabs(world.System<mh::Physics2DSystem>().gravity().y * fox().rb->gravityScale());
  const float v = fox().jumpForce;
  const float rise = (v - std::sqrt(v * v - 2 * g * mh::fox_jump::kBrickSize.y)) / g;  // feet up one brick
  int landings = 0;
  double landedAt = -1;
  float shortest = 100;
  while (landings < 40 && !manager().isFail && world.time() < 120) {
    int score = Score();
    bot.Update(ctx);
    sim.Step();
    if (Score() > score) {
      ++landings;
      landedAt = world.time();
    }
    if (landedAt < 0 || !fox().isGrounded) continue;
    float hit = mh::FoxJumpBot::SecondsToSideHit(manager(), fox());
    if (hit < 0) continue;
    const float window = static_cast<float>(world.time() - landedAt) + hit - rise;
    shortest = std::min(shortest, window);
    EXPECT_GE(window, 0.4f) << "landing " << landings;
    landedAt = -1;
  }
  EXPECT_EQ(landings, 40);
  EXPECT_FALSE(manager().isFail);
  std::printf("shortest reaction window after a landing: %.3f s\n", static_cast<double>(shortest));
}

TEST_F(FoxJumpRules, ATapOnTheOverlayIsNotAJump) {
  Play();
  TapToStart();
  manager().StopAllCoroutines();  // no bricks
  Run(0.3);
  ASSERT_TRUE(fox().isGrounded);
  sim.pointer().Tap({540, 1722});  // the score box at the top
  sim.Step();
  Run(0.1);
  EXPECT_TRUE(fox().isGrounded);
  Tap();
  Run(0.1);
  EXPECT_FALSE(fox().isGrounded) << "a tap on the game still jumps";
}

}  // namespace
}  // namespace mhtest
