// The dumbbell press through the real hub: a press per tap, the drain, the figures that
// follow the bar, the win in the frame the bar fills, and what does not count as a tap.
#include <algorithm>
#include <functional>

#include "games/puzzle/dumbbell_press/DumbbellPressController.h"
#include "games/puzzle/dumbbell_press/DumbbellPressEntry.h"
#include "games/puzzle/dumbbell_press/DumbbellPressLevels.h"
#include "platform/audio/AudioSource.h"
#include "shell/PlaySound.h"
#include "support/TapGameFixture.h"

namespace mhtest {
namespace {

using mh::DumbbellPressController;
using mh::GameType;
namespace dp = mh::dumbbell_press;

// Runs the hub with the dumbbell press alone and reads the bar and the two figures from the
// running controller. The bar drains between presses, so the helpers sample it after each step and
// keep the highest value in peak.
class DumbbellPress : public TapGameFixture {
 public:
  void SetUp() override { StartHub({mh::DumbbellPressEntry()}); }
  DumbbellPressController& press() const { return game<DumbbellPressController>(); }
  float fill() const { return press().Progress(); }
  float dumbbellY() const { return press().dumbbell->transform.position().y; }
  float stretch() const { return press().body->transform.localScale().y; }
  // Frames with the pointer as it is, keeping the highest fill seen.
  void Watch(int frames) {
    for (int i = 0; i < frames; ++i) {
      sim.Step();
      peak = std::max(peak, fill());
    }
  }
  void TapAndWatch() {
    sim.pointer().Tap(kPlayPoint);
    Watch(1);
  }
  void HoldAndWatch(mh::PointerEvent::Kind kind) {
    Hold(kind);
    peak = std::max(peak, fill());
  }
  // Only ever grows, so a test with several cases has to set it back to 0 before each one.
  float peak = 0;
};

TEST_F(DumbbellPress, AnIdleBarStaysEmptyAndTheCountdownLosesOnce) {
  PlayLevel(GameType::DumbbellPres, 1);
  EXPECT_FLOAT_EQ(fill(), 0) << "the bar starts empty";
  Run(3);
  EXPECT_FLOAT_EQ(fill(), 0);
  EXPECT_FLOAT_EQ(dumbbellY(), dp::kMinY);
  EXPECT_FLOAT_EQ(stretch(), 1);
  ASSERT_TRUE(RunUntil([&] { return !Lines("panel", "\"name\":\"lose\"").empty(); }, 20));
  // Two more seconds after the panel would show a second result if the game went on reporting.
  Run(2);
  EXPECT_EQ(Results(), 1u);
  EXPECT_EQ(Results("lose"), 1u);
  EXPECT_FLOAT_EQ(fill(), 0);
}

// A tap every 24 frames is 2.5 a second at 60 frames a second. The drain between taps has to keep
// the bar under 0.6 until the countdown ends the level.
TEST_F(DumbbellPress, TwoAndAHalfTapsASecondDoNotFillLevelOneInTime) {
  PlayLevel(GameType::DumbbellPres, 1);
  float best = 0;
  // Ends at the first result; the frame limit keeps the loop finite if none comes.
  for (int frame = 0; Lines("result").empty() && frame < 1600; ++frame) {
    if (frame % 24 == 0) sim.pointer().Tap(kPlayPoint);
    sim.Step();
    best = std::max(best, fill());
  }
  EXPECT_EQ(Results("lose"), 1u) << "the countdown ran out";
  EXPECT_LT(best, 0.6f);
}

TEST_F(DumbbellPress, OnlyThePressCountsAndATapDuringAPressRestartsIt) {
  // A press lasts five logic steps (0.075 s, resumed on the first step past it) and adds
  // 0.01 a step.
  struct Case {
    const char* what;
    std::function<void(DumbbellPress&)> act;
    // One press gives 5 * 0.01 = 0.05. Two presses added in full would give 0.1, so about 0.067
    // for the second tap shows that it restarts the running press and does not stack on it.
    float peak;
  };
  const Case cases[] = {
      {"one tap", [](DumbbellPress& t) { t.TapAndWatch(); }, 0.05f},
      {"a second tap two frames later", [](DumbbellPress& t) { t.TapAndWatch(), t.Watch(1), t.TapAndWatch(); },
       0.2f / 3},
      {"a press held down for a second",
       [](DumbbellPress& t) {
         // Neither the 50 frames of holding nor the release may start another press, so the peak
         // stays that of one tap.
         t.HoldAndWatch(mh::PointerEvent::Kind::Down);
         t.Watch(50);
         t.HoldAndWatch(mh::PointerEvent::Kind::Up);
       },
       0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayLevel(GameType::DumbbellPres, 1);
    ASSERT_FLOAT_EQ(fill(), 0);
    peak = 0;
    c.act(*this);
    // Ten more frames let the last press run out, so the peak is final and isPressing has dropped
    // before they are checked.
    Watch(10);
    EXPECT_NEAR(peak, c.peak, 1e-4f);
    EXPECT_FALSE(press().isPressing);
    Run(1);
    EXPECT_FLOAT_EQ(fill(), 0) << "it drains back to empty, never below";
  }
}

TEST_F(DumbbellPress, APressPlaysTheEffortAndTheClankAndTheFiguresFollowTheBar) {
  PlayLevel(GameType::DumbbellPres, 1);
  mh::PlaySound& sound = *mh::PlaySound::Instance();
  Tap();
  EXPECT_TRUE(press().isPressing);
  // The two sounds use separate sources, so neither cuts the other off.
  EXPECT_EQ(sound.source1->clip, sound.characterExpression);
  EXPECT_TRUE(sound.source1->isPlaying());
  EXPECT_EQ(sound.source3->clip, sound.dumbbellBar);
  EXPECT_TRUE(sound.source3->isPlaying());
  // Taps this close together outrun the drain and leave the bar part full, where the figures can
  // be compared with it.
  for (int i = 0; i < 12; ++i) Tap(), Frames(2);
  float f = fill();
  ASSERT_GT(f, 0.2f);
  ASSERT_LT(f, 1);
  // Both figures are straight lines of the fill: at 0.5 the dumbbell is midway between kMinY and
  // kMaxY and the body is 1.05 high.
  EXPECT_NEAR(dumbbellY(), dp::kMinY + (dp::kMaxY - dp::kMinY) * f, 1e-4f);
  EXPECT_NEAR(stretch(), 1 + 0.1f * f, 1e-5f);
  EXPECT_FLOAT_EQ(press().dumbbell->transform.position().x, 0) << "only the height moves";
  EXPECT_FLOAT_EQ(press().body->transform.localScale().x, 1) << "only the height stretches";
}

// Taps every fourth frame fill the bar of level 3. The win is compared with the bar after every
// frame, so a win one frame early or late fails at that frame.
TEST_F(DumbbellPress, AFullBarWinsInItsFrameOnceAndStopsTheGame) {
  PlayLevel(GameType::DumbbellPres, 3);
  bool full = false;
  for (int frame = 0; frame < 1000 && !full; ++frame) {
    if (frame % 4 == 0) sim.pointer().Tap(kPlayPoint);
    sim.Step();
    full = fill() >= 1;
    ASSERT_EQ(Results("win"), full ? 1u : 0u) << "frame " << frame;
  }
  ASSERT_TRUE(full);
  EXPECT_TRUE(press().hasWon);
  EXPECT_FLOAT_EQ(dumbbellY(), dp::kMaxY);
  EXPECT_FLOAT_EQ(stretch(), 1.1f);
  // Taps after the win must change nothing: the bar stays at 1, the dumbbell at the top, and no
  // second result is written.
  for (int i = 0; i < 10; ++i) Tap(), Frames(3);
  EXPECT_FLOAT_EQ(fill(), 1) << "no drain after the win";
  EXPECT_FLOAT_EQ(dumbbellY(), dp::kMaxY);
  ASSERT_TRUE(RunUntil([&] { return !Lines("panel", "\"name\":\"win\"").empty(); }, 2));
  EXPECT_EQ(Results(), 1u);
  // Winning level 3 stores 4 as the level to play next.
  EXPECT_EQ(mh::PlayerPrefController::GetGameLevel("DumbbellPres", 0), 4);
}

// The skip button lies over the play area, and its tap must not reach the game as a press.
TEST_F(DumbbellPress, ATapOnTheOverlayIsNoPress) {
  PlayLevel(GameType::DumbbellPres, 1);
  TapButton(mh::content::kSkipButton);
  EXPECT_FALSE(press().isPressing);
  EXPECT_FLOAT_EQ(fill(), 0);
}

TEST_F(DumbbellPress, EachLevelDrainsFasterThanTheOneBefore) {
  // Starting from 0 also makes level 1 prove that it drains at all.
  float last = 0;
  for (int level = 1; level <= 10; ++level) {
    PlayLevel(GameType::DumbbellPres, level);
    EXPECT_GT(press().decaySpeed, last) << "level " << level;
    // The gain per press stays the same on all ten levels, so the drain alone makes them harder
    // here.
    EXPECT_FLOAT_EQ(press().moveSpeed, dp::kMoveSpeed);
    last = press().decaySpeed;
  }
}

}  // namespace
}  // namespace mhtest
