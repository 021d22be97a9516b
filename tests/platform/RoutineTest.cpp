/*
 * Checks how coroutines are driven by the world's frames: when each kind of wait ends, how nested
 * routines hand control back, and what stops a routine. The components note frame numbers or set
 * flags as their routines advance, and the tests step the world by hand and compare.
 * StartCoroutine runs a routine at once up to its first wait; the rest happens inside Frame.
 */
#include <gtest/gtest.h>

#include "platform/core/RoutineScheduler.h"
#include "platform/core/World.h"

using namespace mh;

namespace {
// Records the frame in which each step of its routine ran.
struct Stepper : Component {
  std::vector<long long> frames;
  Routine WaitFor(double seconds) {
    frames.push_back(world().frameCount());
    co_await Wait(seconds);
    frames.push_back(world().frameCount());
  }
  // The thousands tell which step wrote an entry and the rest is the frame number: 2002 is the
  // nested routine in frame 2.
  Routine Chain() {
    frames.push_back(1000 + world().frameCount());
    co_await Nested();
    frames.push_back(3000 + world().frameCount());
  }
  Routine Nested() {
    co_await NextFrame();
    frames.push_back(2000 + world().frameCount());
  }
  Routine Forever() {
    for (;;) {
      frames.push_back(world().frameCount());
      co_await NextFrame();
    }
  }
};

struct WaitCase {
  double seconds;
  double frameDt;
  long long resumeFrame;  // the frame in which the wait ends (started in frame 1)
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << "wait " << c.seconds << " s at " << c.frameDt; }
}  // namespace

class RoutineWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWait, ResumesInFirstFrameWhoseGameTimeReachesTheEnd) {
  auto c = GetParam();
  World world;
  auto* s = world.CreateObject("S")->AddComponent<Stepper>();
  world.Frame(c.frameDt);  // frame 1
  s->StartCoroutine(s->WaitFor(c.seconds));
  // The limit of 200 frames ends the loop if the wait never does; the longest case needs 51.
  for (int i = 0; i < 200 && s->frames.size() < 2; ++i) world.Frame(c.frameDt);
  ASSERT_EQ(s->frames.size(), 2u);
  EXPECT_EQ(s->frames[0], 1);
  EXPECT_EQ(s->frames[1], c.resumeFrame);
}

// The wait counts from the game time at which it began, the end of frame 1. For 0.25 s at 0.1 s a
// frame it ends at 0.35, which frame 3 (0.3) does not reach and frame 4 (0.4) does. For 1 s at
// 0.02 s it ends at 1.02, in frame 51.
INSTANTIATE_TEST_SUITE_P(Table, RoutineWait,
                         ::testing::Values(WaitCase{0, 0.1, 2},     // never in the same frame
                                           WaitCase{0.1, 0.1, 2},   // 0.1 + 0.1 >= 0.2
                                           WaitCase{0.25, 0.1, 4},  // 0.35 <= 0.4
                                           WaitCase{1, 0.02, 51}, WaitCase{0.5, 0.25, 3}));

TEST(Routine, RealtimeWaitGoesOnAtTimeScaleZeroGameWaitDoesNot) {
  struct Both : Component {
    bool gameDone = false, realDone = false;
    Routine Game() {
      co_await Wait(0.1);
      gameDone = true;
    }
    Routine Real() {
      co_await WaitRealtime(0.1);
      realDone = true;
    }
  };
  World world;
  auto* b = world.CreateObject("B")->AddComponent<Both>();
  world.SetTimeScale(0);
  b->StartCoroutine(b->Game());
  b->StartCoroutine(b->Real());
  // Half a second of real time passes, well over the 0.1 s wait, while game time stands still.
  for (int i = 0; i < 10; ++i) world.Frame(0.05);
  EXPECT_TRUE(b->realDone);
  EXPECT_FALSE(b->gameDone);
}

TEST(Routine, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  World world;
  auto* s = world.CreateObject("S")->AddComponent<Stepper>();
  world.Frame(0.02);
  s->StartCoroutine(s->Chain());
  world.Frame(0.02);
  world.Frame(0.02);
  // The parent goes on in the same frame in which the nested routine ends, without losing a frame
  // at the hand-over.
  EXPECT_EQ(s->frames, (std::vector<long long>{1001, 2002, 3002}));
}

TEST(Routine, SwitchingTheObjectOffEndsItForGoodButDisablingTheComponentDoesNot) {
  World world;
  GameObject* obj = world.CreateObject("S");
  auto* s = obj->AddComponent<Stepper>();
  s->StartCoroutine(s->Forever());
  world.Frame(0.02);
  s->SetEnabled(false);
  world.Frame(0.02);
  // One entry from the start itself and one from each of the two frames.
  EXPECT_EQ(s->frames.size(), 3u) << "a disabled component's routine goes on";
  // Switching off and on again with no frame between is enough to end the routine.
  obj->SetActive(false);
  obj->SetActive(true);
  world.Frame(0.02);
  world.Frame(0.02);
  EXPECT_EQ(s->frames.size(), 3u) << "not resumed on reactivation";
  EXPECT_EQ(world.routines().activeCount(), 0);
}

TEST(Routine, StopByHandleOrAllAndRefuseOnInactiveObject) {
  World world;
  GameObject* obj = world.CreateObject("S");
  auto* s = obj->AddComponent<Stepper>();
  RoutineHandle h = s->StartCoroutine(s->Forever());
  s->StartCoroutine(s->Forever());
  EXPECT_EQ(world.routines().activeCount(), 2);
  // The handle stops just one of two routines that run the same function on the same component.
  s->StopCoroutine(h);
  world.Frame(0.02);
  EXPECT_EQ(world.routines().activeCount(), 1);
  s->StopAllCoroutines();
  world.Frame(0.02);
  EXPECT_EQ(world.routines().activeCount(), 0);
  obj->SetActive(false);
  // On an inactive object nothing is started and the returned handle reads as false.
  EXPECT_FALSE(s->StartCoroutine(s->Forever()));
}

TEST(Routine, DestroyingTheObjectFromInsideItsRoutineIsSafe) {
  struct Suicide : Component {
    bool after = false;
    Routine Run() {
      co_await NextFrame();
      // The routine is still running when its own object is destroyed, and goes on to the next
      // wait; it must not be resumed after that.
      world().DestroyImmediate(&gameObject());
      co_await NextFrame();
      after = true;
    }
  };
  World world;
  auto* s = world.CreateObject("S")->AddComponent<Suicide>();
  // The raw pointer dangles after the destruction, so the outcome is read through a Ref, which
  // then reads as none.
  Ref<Suicide> ref(s);
  s->StartCoroutine(s->Run());
  for (int i = 0; i < 4; ++i) world.Frame(0.02);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.routines().activeCount(), 0);
}

TEST(Routine, WaitUntilChecksOncePerFrame) {
  struct Poll : Component {
    int checks = 0;
    bool flag = false, done = false;
    Routine Run() {
      co_await WaitUntil([this] {
        ++checks;
        return flag;
      });
      done = true;
    }
  };
  World world;
  auto* p = world.CreateObject("P")->AddComponent<Poll>();
  p->StartCoroutine(p->Run());
  for (int i = 0; i < 3; ++i) world.Frame(0.02);
  // Starting the routine does not test the condition; the first check comes in the first frame, so
  // three frames make three checks.
  EXPECT_EQ(p->checks, 3);
  p->flag = true;
  world.Frame(0.02);
  // The routine goes on in the same frame in which the check succeeds.
  EXPECT_TRUE(p->done);
}
