// The knife slicer through the real hub: the glide, a chop per tap with its mark, the
// counter, the win on the last cut, the taps that cut nothing off, and the end of the food.
#include <algorithm>
#include <cmath>
#include <string>

#include "games/puzzle/knife_slicer/KnifeSlicer.h"
#include "games/puzzle/knife_slicer/KnifeSlicerEntry.h"
#include "games/puzzle/knife_slicer/KnifeSlicerLevels.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "shell/PlaySound.h"
#include "support/TapGameFixture.h"

namespace mhtest {
namespace {

using mh::GameType;
using mh::KnifeSlicer;
namespace ks = mh::knife_slicer;

// The accessors look the knife up on each call instead of keeping a reference, so they follow the
// level that the latest PlayLevel started. Call PlayLevel before using them.
class KnifeSlicerRules : public TapGameFixture {
 protected:
  void SetUp() override { StartHub({mh::KnifeSlicerEntry()}); }
  KnifeSlicer& knife() const { return game<KnifeSlicer>(); }
  mh::Vec3 at() const { return knife().transform().position(); }
  // Marks are counted as children of the cuts object, independently of currentCuts, so a test can
  // compare the two.
  int marks() const { return knife().cuts->transform.childCount(); }
  std::string counter() const { return knife().cutsText->text; }
  // Taps once the knife is back up, until it has made n cuts (for ten seconds at most).
  void CutTo(int n) {
    // A tap may start a chop that cuts nothing, when the knife has not glided a piece past the
    // last cut. The loop therefore watches currentCuts instead of counting taps, and the frame
    // limit ends it if the cuts stop coming.
    for (int frame = 0; knife().currentCuts < n && frame < 500; ++frame)
      if (knife().isMovingDown)
        sim.Step();
      else
        Tap();
    // A fatal assertion in a helper returns from the helper alone; the calling test carries on
    // with its next line.
    ASSERT_EQ(knife().currentCuts, n);
  }
};

TEST_F(KnifeSlicerRules, TheCounterShowsCutsMadeOfCutsRequired) {
  struct Case {
    int level, required;
  };
  for (Case c : {Case{1, 20}, Case{2, 21}, Case{10, 33}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    PlayLevel(GameType::CutsInPieces, c.level);
    EXPECT_EQ(knife().totalCuts, c.required);
    EXPECT_EQ(counter(), "0/" + std::to_string(c.required));
    // A few cuts are enough to show that the left number moves while the right one stays.
    CutTo(3);
    EXPECT_EQ(counter(), "3/" + std::to_string(c.required));
  }
}

TEST_F(KnifeSlicerRules, TheKnifeWaitsForTheFirstCutThenGlidesToTheTargetAndStaysThere) {
  PlayLevel(GameType::CutsInPieces, 1);
  // The glide covers the distance from start to target in timeToComplete, so the speed is derived
  // from the level's own time and not fixed here.
  float speed = (ks::kKnifeTarget.x - ks::kKnifeStart.x) / knife().timeToComplete;
  EXPECT_FLOAT_EQ(knife().horizontalSpeed, speed);
  Run(2);
  EXPECT_FLOAT_EQ(at().x, ks::kKnifeStart.x) << "no glide while the player reads the hint";
  // With the level's 20 cuts still required, the knife would lose on arrival, and its wait at the
  // target could not be observed.
  knife().totalCuts = 2;  // the first cut now, one left that the tip can still give
  Tap();
  EXPECT_EQ(knife().currentCuts, 1);
  while (knife().isMovingDown) sim.Step();
  // Read after the chop has ended, so that the next step holds nothing but glide: speed times one
  // logic step.
  float x = at().x;
  sim.Step();
  EXPECT_NEAR(at().x - x, speed * kLogicStep, 1e-4f);
  EXPECT_FLOAT_EQ(at().y, ks::kKnifeStart.y);
  // Part of the glide is already done, so a full timeToComplete is more than the rest needs. The
  // knife must stop at the target and not run past it.
  Run(knife().timeToComplete);
  EXPECT_FLOAT_EQ(at().x, ks::kKnifeTarget.x);
  Run(1);
  EXPECT_FLOAT_EQ(at().x, ks::kKnifeTarget.x) << "it stays";
  EXPECT_EQ(Results(), 0u);
  Tap();
  ASSERT_EQ(marks(), 2);
  // Child 1 is the second mark, the one made by the tap at the target.
  EXPECT_FLOAT_EQ(knife().cuts->transform.GetChild(1)->localPosition().x, ks::kKnifeTarget.x);
  EXPECT_EQ(Results("win"), 1u);
}

TEST_F(KnifeSlicerRules, AChopCountsOnlyWhereItCutsAPieceOff) {
  struct Case {
    const char* what;
    float x;      // where the knife stands still
    int taps;     // one every 0.2 s
    int counted;  // cuts on the counter afterwards
  };
  // The food reaches half its length to each side of x = 0. Adding 0.3 to that half puts the knife
  // beside it; taking off half of kMinPiece leaves an end piece half as long as the smallest that
  // counts. At one fixed spot, taps 2 to 20 lie at distance 0 from the first cut, so they add
  // nothing.
  const Case cases[] = {
      {"twenty taps at one spot at the tip cut one piece", ks::kKnifeTarget.x - 0.3f, 20, 1},
      {"twenty taps at one spot in the middle cut one piece", 0, 20, 1},
      {"beside the food nothing is cut", ks::kFoodLength / 2 + 0.3f, 5, 0},
      {"a sliver at the very end is no piece", ks::kFoodLength / 2 - KnifeSlicer::kMinPiece / 2, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayLevel(GameType::CutsInPieces, 1);
    // Set before the first tap, because the first cut would otherwise set the knife gliding away
    // from the spot under test.
    knife().horizontalSpeed = 0;
    knife().transform().SetPosition({c.x, ks::kKnifeStart.y, 0});
    for (int i = 0; i < c.taps; ++i) {
      Tap();
      // The pause outlasts a chop, so the next tap finds the knife up and is judged by its place,
      // not ignored as a tap during a chop.
      Run(0.2);
    }
    EXPECT_EQ(knife().currentCuts, c.counted);
    EXPECT_EQ(marks(), c.counted);
    EXPECT_EQ(counter(), std::to_string(c.counted) + "/20");
    EXPECT_EQ(Results(), 0u) << "no win, and the knife is not at its end";
  }
}

TEST_F(KnifeSlicerRules, EveryMarkIsAPieceApartAndMatchesTheCounter) {
  // Tapping as fast as the chops allow: many chops land within a piece of the last cut.
  PlayLevel(GameType::CutsInPieces, 10);
  int chops = 0;
  for (int frame = 0; frame < 600 && !knife().isComplete; ++frame) {
    if (knife().isMovingDown) {
      sim.Step();
    } else {
      Tap();
      // Adds 1 when the tap set the knife moving, whether or not a piece came off. A winning tap
      // starts no chop and adds 0.
      chops += knife().isMovingDown;
    }
  }
  EXPECT_GT(chops, knife().currentCuts) << "some chops cut nothing";
  ASSERT_EQ(marks(), knife().currentCuts);
  std::vector<float> xs;
  for (int i = 0; i < marks(); ++i) xs.push_back(knife().cuts->transform.GetChild(i)->localPosition().x);
  // Once sorted, comparing neighbours is enough: if each adjacent gap is at least a piece, so is
  // the gap between any two marks.
  std::sort(xs.begin(), xs.end());
  for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i] - xs[i - 1], KnifeSlicer::kMinPiece - 1e-5f) << i;
}

TEST_F(KnifeSlicerRules, AKnifeAtTheEndWithCutsMissingLosesAtOnce) {
  PlayLevel(GameType::CutsInPieces, 1);
  CutTo(5);
  // The glide began at the first cut, so a whole timeToComplete plus half a second from here
  // surely covers its end.
  ASSERT_TRUE(RunUntil([&] { return Results() > 0; }, knife().timeToComplete + 0.5));
  EXPECT_FLOAT_EQ(at().x, ks::kKnifeTarget.x);
  EXPECT_EQ(Results("lose"), 1u) << "no tap can make the fifteen missing cuts";
  EXPECT_EQ(hub().currentGame->loseReason, "The knife reached the end: 5 of 20 cuts");
  // Time left on the countdown shows that the loss came from the knife's arrival.
  EXPECT_GT(countdown().timeRemaining, 5) << "long before the countdown";
  Tap();
  Run(1.5);
  EXPECT_EQ(knife().currentCuts, 5);
  EXPECT_EQ(Results(), 1u);
  EXPECT_FALSE(Lines("panel", "\"name\":\"lose\"").empty());
}

TEST_F(KnifeSlicerRules, ATapChopsDownAndBackLeavingAMarkAndTapsDuringTheChopAreIgnored) {
  PlayLevel(GameType::CutsInPieces, 1);
  mh::PlaySound& sound = *mh::PlaySound::Instance();
  Run(0.5);
  Tap();
  mh::Vec3 from = knife().originalPosition;
  EXPECT_EQ(knife().currentCuts, 1);
  EXPECT_TRUE(knife().isMovingDown);
  EXPECT_FLOAT_EQ(from.x, at().x);
  EXPECT_EQ(sound.source1->clip, sound.kniefCut);
  EXPECT_TRUE(sound.source1->isPlaying());
  ASSERT_EQ(marks(), 1);
  mh::Transform& mark = *knife().cuts->transform.GetChild(0);
  EXPECT_FLOAT_EQ(mark.localPosition().x, from.x);
  EXPECT_FLOAT_EQ(mark.localPosition().y, -0.2f);
  EXPECT_FLOAT_EQ(mark.localPosition().z, 0);
  EXPECT_FLOAT_EQ(mh::Quat::Angle(mark.localRotation(), mh::Quat::Identity()), 0);

  // A chop of 1 unit at 10 units a second takes six logic steps; a tap in it neither cuts
  // nor moves the knife on.
  int frames = 0;
  float lowest = at().y;
  while (knife().isMovingDown && frames < 20) {
    sim.pointer().Tap(kPlayPoint);
    sim.Step();
    ++frames;
    lowest = std::min(lowest, at().y);
    if (knife().isMovingDown) {
      EXPECT_FLOAT_EQ(at().x, from.x) << "no glide in a chop";
    }
  }
  EXPECT_EQ(frames, 6);
  // Each step sinks the knife a sixth of a unit. Five steps bring it 5/6 down; the sixth would
  // reach the full unit, but returns it to its starting height in the same step, so 5/6 is the
  // lowest height seen between steps.
  EXPECT_NEAR(lowest, from.y - 5.0f / 6, 1e-4f) << "the frame that reaches the depth puts it back";
  EXPECT_FLOAT_EQ(at().y, from.y);
  EXPECT_FLOAT_EQ(at().x, from.x);
  EXPECT_EQ(knife().currentCuts, 1);
  EXPECT_EQ(marks(), 1);
  Frames(1);  // the finger of the last ignored tap lifts
  Tap();
  EXPECT_EQ(knife().currentCuts, 2) << "the next tap after the chop cuts";
  EXPECT_GT(at().x, from.x) << "the glide goes on";
}

TEST_F(KnifeSlicerRules, TheLastRequiredCutWinsOnItsTapOnceAndTheKnifeStops) {
  PlayLevel(GameType::CutsInPieces, 1);
  CutTo(19);
  while (knife().isMovingDown || !knife().CutsAPieceAt(at().x)) sim.Step();
  EXPECT_EQ(Results(), 0u);
  // The loop above has waited until the knife is up and far enough from earlier cuts, so this tap
  // is certain to be the twentieth cut.
  Tap();
  EXPECT_EQ(Results("win"), 1u) << "on the tap of the last cut";
  EXPECT_EQ(counter(), "20/20");
  EXPECT_TRUE(knife().isComplete);
  mh::Vec3 stop = at();
  for (int i = 0; i < 5; ++i) Tap(), Frames(5);
  EXPECT_FLOAT_EQ(at().x, stop.x) << "no glide after the win";
  EXPECT_FLOAT_EQ(at().y, stop.y) << "the winning chop is not animated";
  EXPECT_EQ(knife().currentCuts, 20);
  EXPECT_EQ(marks(), 20);
  ASSERT_TRUE(RunUntil([&] { return !Lines("panel", "\"name\":\"win\"").empty(); }, 2));
  EXPECT_EQ(Results(), 1u);
  EXPECT_EQ(mh::PlayerPrefController::GetGameLevel("CutsInPieces", 0), 2);
}

TEST_F(KnifeSlicerRules, AGlideOfNoTimeIsLoggedAndTheKnifeCutsWhereItStands) {
  PlayLevel(GameType::CutsInPieces, 1);
  // A second knife of the same level but with no time for its glide stands in for the first.
  KnifeSlicer& level = knife();
  mh::GameObject& other = *world.CreateObject("Knife0", level.transform().parent());
  other.transform.SetPosition(ks::kKnifeStart);
  // The new knife shares the marks' parent and the counter text with the first, so marks() sees
  // its cuts too.
  auto* slicer = other.AddComponent<KnifeSlicer>();
  slicer->targetPosition = level.targetPosition;
  slicer->cutTemplate = level.cutTemplate;
  slicer->cuts = level.cuts;
  slicer->cutsText = level.cutsText;
  slicer->totalCuts = level.totalCuts;
  slicer->timeToComplete = 0;
  // Switched off so that a tap is answered by one knife and the shared counter and marks have one
  // writer.
  level.gameObject().SetActive(false);
  // Opened after the fields are set: the error has to come from the frames run next, not from
  // adding the component.
  mh::LogCapture log;
  Run(1);
  EXPECT_TRUE(log.Contains(mh::LogLevel::Error, "KnifeSlicer: timeToComplete must be above 0"));
  EXPECT_EQ(slicer->horizontalSpeed, 0);
  EXPECT_FLOAT_EQ(other.transform.position().x, ks::kKnifeStart.x) << "the knife stays";
  // The mark goes under the knife wherever the marks' line sits.
  level.cuts->transform.SetLocalPosition(level.cuts->transform.localPosition() + mh::Vec3{0.5f, 0, 0});
  Tap();
  EXPECT_EQ(slicer->currentCuts, 1);
  Frames(10);
  EXPECT_FLOAT_EQ(other.transform.position().x, ks::kKnifeStart.x);
  EXPECT_FLOAT_EQ(other.transform.position().y, ks::kKnifeStart.y);
  ASSERT_EQ(marks(), 1);
  // Compared in world space, since the marks' parent was shifted by 0.5 and the mark's local x no
  // longer equals the knife's x.
  EXPECT_FLOAT_EQ(level.cuts->transform.GetChild(0)->position().x, ks::kKnifeStart.x);
}

TEST_F(KnifeSlicerRules, ATapOnTheOverlayIsNoCut) {
  PlayLevel(GameType::CutsInPieces, 1);
  TapButton(mh::content::kSkipButton);
  EXPECT_EQ(knife().currentCuts, 0);
  // The press must not start even an empty chop, which the cut count alone would not reveal.
  EXPECT_FALSE(knife().isMovingDown);
}

TEST_F(KnifeSlicerRules, AfterTheTimeRanOutATapCutsNothing) {
  PlayLevel(GameType::CutsInPieces, 1);
  CutTo(16);
  // Leaves the countdown almost nothing, so the loss comes from the clock while four cuts are
  // still missing.
  countdown().timeRemaining = 0.01f;
  ASSERT_TRUE(RunUntil([&] { return Results("lose") == 1; }, 1));
  // Eight taps are twice the four missing cuts, spread over 0.8 s so that a chop would have time
  // to finish between them.
  for (int i = 0; i < 8; ++i) {  // until just before the lose panel opens
    Tap();
    Run(0.1);
  }
  EXPECT_EQ(knife().currentCuts, 16) << "the decided level takes no tap";
  ASSERT_TRUE(RunUntil([&] { return !Lines("panel", "\"name\":\"lose\"").empty(); }, 2));
  EXPECT_EQ(Results(), 1u) << "the countdown's loss stands";
  EXPECT_TRUE(Lines("panel", "\"name\":\"win\"").empty());
}

}  // namespace
}  // namespace mhtest
