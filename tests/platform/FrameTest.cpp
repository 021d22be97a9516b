/*
 * Drives World::Frame with chosen frame lengths and inputs and checks what components see: the
 * order of the phases, the number of fixed steps, game and real time, focus changes and which
 * callbacks arrive. Each test builds its own World, adds small recording components, runs frames
 * and compares their logs or counts, so expected counts depend on how many frames that test has
 * run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

using namespace mh;

namespace {
// Start adds the three sources that are not plain callbacks: a coroutine, a repeating timer and a
// tween. All write through a borrowed pointer, so the vector must outlive every frame that is run.
struct Order : Component {
  std::vector<std::string>* log;
  explicit Order(std::vector<std::string>* l) : log(l) {}
  void Start() override {
    StartCoroutine(Loop());
    InvokeRepeating("tick", 0, 0, [this] { log->push_back("timer"); });
    tween::Value(*this, 0, 1, 10, [this](float) { log->push_back("tween"); });
  }
  Routine Loop() {
    for (;;) {
      // The wait comes before the push, so starting the coroutine logs nothing; an entry appears
      // only when it is resumed.
      co_await NextFrame();
      log->push_back("routine");
    }
  }
  void FixedUpdate() override { log->push_back("fixed"); }
  void Update() override { log->push_back("update"); }
  void LateUpdate() override { log->push_back("late"); }
};

struct StepCase {
  double frameDt;
  double timeScale;
  std::vector<int> stepsPerFrame;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << "dt " << c.frameDt << " scale " << c.timeScale; }

struct Counter : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};
}  // namespace

TEST(Frame, PhasesRunInTheEngineOrder) {
  World world;
  std::vector<std::string> log;
  world.CreateObject("O")->AddComponent<Order>(&log);
  world.Frame(0.02);
  // Drops whatever the first frame logged, so the comparison sees one later frame with all six
  // sources running.
  log.clear();
  world.Frame(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"fixed", "update", "routine", "timer", "tween", "late"}));
}

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, StepWhileAtLeastOneStepIsOwed) {
  auto c = GetParam();
  World world(WorldOptions{.fixedDeltaTime = 0.02});  // the accumulator, at a step unlike the frame's
  world.SetTimeScale(c.timeScale);
  auto* counter = world.CreateObject("C")->AddComponent<Counter>();
  std::vector<int> got;
  for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
    int before = counter->steps;
    world.Frame(c.frameDt);
    got.push_back(counter->steps - before);
  }
  EXPECT_EQ(got, c.stepsPerFrame);
}

// Time left over carries into the next frame. At 1/60 s the first frame owes 0.0167, under one
// step of 0.02; the second owes 0.0333, takes one step and keeps 0.0133. At 0.05 a frame takes 2
// steps and keeps 0.01, so the next owes 0.06 and takes 3.
INSTANTIATE_TEST_SUITE_P(Table, FixedSteps,
                         ::testing::Values(StepCase{1.0 / 60, 1, {0, 1, 1, 1, 1, 1, 0}},  // 0.0167 a frame
                                           StepCase{0.02, 1, {1, 1, 1}}, StepCase{0.05, 1, {2, 3, 2, 3}},
                                           StepCase{1.0, 1, {16, 17, 17}},  // capped at 1/3 s
                                           StepCase{0.02, 0, {0, 0, 0}},    // time scale 0 stops physics
                                           StepCase{0.02, 0.5, {0, 1, 0, 1}}));

TEST(Frame, TimeAdvancesByScaledAndRealTime) {
  World world;
  world.Frame(0.1);
  world.SetTimeScale(0.5);
  world.Frame(0.1);
  world.Frame(1.0);  // capped for game time, not for real time
  // The cap comes before the scale: 0.1 + 0.05 + 0.3333 * 0.5 is about 0.3167. Real time simply
  // adds 0.1 + 0.1 + 1.0.
  EXPECT_NEAR(world.time(), 0.1 + 0.05 + (1.0 / 3.0) * 0.5, 1e-9);
  EXPECT_NEAR(world.realtime(), 1.2, 1e-9);
  EXPECT_EQ(world.frameCount(), 3);
}

TEST(Frame, FocusChangeReachesEveryLiveComponent) {
  struct Focus : Component {
    std::vector<bool> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f); }
  };
  World world;
  auto* f = world.CreateObject("F")->AddComponent<Focus>();
  FrameInput lose;
  lose.focus = false;
  world.Frame(0.02, lose);
  world.Frame(0.02, lose);  // no change, no call
  FrameInput back;
  back.focus = true;
  world.Frame(0.02, back);
  EXPECT_EQ(f->seen, (std::vector<bool>{false, true}));
}

namespace {
// Takes the frame callbacks named by its mask (1 fixed, 2 update, 4 late) and counts them.
template <int kMask>
struct Takes : Component {
  // Indexed fixed, update, late. All three overrides exist for every mask; a clear bit only
  // empties the body.
  int calls[3] = {0, 0, 0};
  void FixedUpdate() override {
    if constexpr ((kMask & 1) != 0) ++calls[0];
  }
  void Update() override {
    if constexpr ((kMask & 2) != 0) ++calls[1];
  }
  void LateUpdate() override {
    if constexpr ((kMask & 4) != 0) ++calls[2];
  }
};
struct OnlyUpdate : Component {
  int calls = 0;
  void Update() override { ++calls; }
};
struct OnlyLate : Component {
  int calls = 0;
  void LateUpdate() override { ++calls; }
};
}  // namespace

// Components without some callbacks are skipped by those passes; the ones they have keep
// coming, across more than one word of the world's lists, a death before them and a pause.
TEST(Frame, EachComponentGetsExactlyTheCallbacksItHas) {
  World world(WorldOptions{.fixedDeltaTime = 0.02});
  std::vector<OnlyUpdate*> updates;
  std::vector<OnlyLate*> lates;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 150; ++i) {
    objects.push_back(world.CreateObject("O" + std::to_string(i)));
    if (i % 3 == 0) updates.push_back(objects.back()->AddComponent<OnlyUpdate>());
    if (i % 3 == 1) lates.push_back(objects.back()->AddComponent<OnlyLate>());
    if (i % 3 == 2) objects.back()->AddComponent<Takes<0>>();
  }
  auto* all = world.CreateObject("All")->AddComponent<Takes<7>>();
  auto* fixedOnly = world.CreateObject("Fixed")->AddComponent<Takes<1>>();
  for (int f = 0; f < 5; ++f) world.Frame(0.02);
  // objects[0] carries updates[0], so that pointer must not be read after the next frame; the
  // checks below start at index 1.
  world.Destroy(objects[0]);  // gone at the end of the frame: the lists close up behind it
  world.Frame(0.02);
  updates[1]->SetEnabled(false);
  for (int f = 0; f < 3; ++f) world.Frame(0.02);
  updates[1]->SetEnabled(true);
  for (int f = 0; f < 4; ++f) world.Frame(0.02);

  // Enabled for 5 + 1 + 4 frames and disabled for 3; the others run through all 13.
  EXPECT_EQ(updates[1]->calls, 10);
  for (std::size_t i = 2; i < updates.size(); ++i) EXPECT_EQ(updates[i]->calls, 13) << i;
  for (auto* l : lates) EXPECT_EQ(l->calls, 13);
  EXPECT_EQ(all->calls[0], 13);
  EXPECT_EQ(all->calls[1], 13);
  EXPECT_EQ(all->calls[2], 13);
  EXPECT_EQ(fixedOnly->calls[0], 13);
}
