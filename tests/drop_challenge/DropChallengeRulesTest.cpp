// The drop challenge's rules through the real hub: the carrier's glide between its limits,
// the drop of its first crate on a tap, right and wrong contacts, and the single outcome.
#include <algorithm>
#include <string>
#include <vector>

#include "drop_challenge/DropChallengeFixture.h"
#include "games/puzzle/drop_challenge/DropChallengeLevels.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "shell/PlaySound.h"

namespace mhtest {
namespace {

using DropChallengeRules = DropChallengeFixture;

// Each case sets its own speed and limits, lets the carrier glide for 400 frames and keeps the
// extremes of x and the number of turns. The slowest case has 3 units to its first limit and 6
// more to the second, 9 units in all for the two turns asked for.
TEST_F(DropChallengeRules, TheCarrierTurnsAtEachLimitWithinOneFramesStep) {
  struct Case {
    const char* what;
    float speed, left, right;
  };
  PlayLevel(1);
  for (Case c : {Case{"slow, wide", 2, -3, 3}, Case{"fast, narrow", 9, -1, 1.5f}, Case{"very fast", 30, -4, 4}}) {
    SCOPED_TRACE(c.what);
    carrier().moveSpeed = c.speed;
    carrier().leftLimit = c.left;
    carrier().rightLimit = c.right;
    mh::Vec3 at = carrier().transform().position();
    // Starting midway puts the carrier inside the new limits, wherever the case before left it.
    carrier().transform().SetPosition({(c.left + c.right) / 2, at.y, at.z});
    float lo = 1e9f, hi = -1e9f;
    int turns = 0;
    bool wasRight = carrier().movingRight;
    for (int i = 0; i < 400; ++i) {
      sim.Step();
      float x = carrier().transform().position().x;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
      turns += carrier().movingRight != wasRight;
      wasRight = carrier().movingRight;
    }
    // The carrier may pass a limit before it turns, by one step at most: 0.04 at speed 2, 0.6 at
    // speed 30. The extra 1e-4 allows for float rounding.
    float step = c.speed / 50;
    EXPECT_GE(turns, 2);
    EXPECT_LE(hi, c.right + step + 1e-4f);
    EXPECT_GE(lo, c.left - step - 1e-4f);
    EXPECT_GT(hi, c.right - 1e-4f) << "reaches the limit";
    EXPECT_LT(lo, c.left + 1e-4f);
  }
}

// Level 1 starts with two crates on the carrier. The first is followed from hanging to falling,
// then two more taps follow: one drops the second crate, the other finds the carrier empty and
// must still sound.
TEST_F(DropChallengeRules, ATapDropsTheFirstCrateAndPlaysTheDropSoundEvenWithNothingLeft) {
  PlayLevel(1);
  mh::Transform& held = carrier().transform();
  ASSERT_EQ(held.childCount(), 2);
  mh::GameObject& first = held.GetChild(0)->gameObject();
  auto* body = first.GetComponent<mh::Rigidbody2D>();
  // A hanging crate takes no part in collisions: its body is kinematic and its boxes are off. The
  // drop has to switch both, or the crate would stay in the air or fall through the targets.
  EXPECT_EQ(body->bodyType(), mh::RigidbodyType2D::Kinematic);
  for (auto* c : first.GetComponents<mh::BoxCollider2D>()) EXPECT_FALSE(c->enabled());
  mh::Vec3 before = first.transform.position();

  Tap();
  EXPECT_EQ(held.childCount(), 1);
  EXPECT_EQ(first.transform.parent(), &level().transform) << "moved under the carrier's parent";
  EXPECT_EQ(body->bodyType(), mh::RigidbodyType2D::Dynamic);
  for (auto* c : first.GetComponents<mh::BoxCollider2D>()) EXPECT_TRUE(c->enabled());
  // The slack of 0.2 covers the carrier's glide around the tap, as it is still moving here.
  EXPECT_NEAR(first.transform.position().x, before.x, 0.2f) << "released where it hung";
  Run(0.3);
  EXPECT_LT(first.transform.position().y, before.y - 0.2f) << "falls";
  EXPECT_NEAR(first.transform.position().x, before.x, 0.2f) << "straight down, not along with the carrier";

  mh::PlaySound& sound = *mh::PlaySound::Instance();
  for (int taps = 0; taps < 2; ++taps) {
    // The source is silenced before each tap, so a sound found playing afterwards was started by
    // that tap and is not left from the one before.
    sound.source1->Stop();
    Tap();
    EXPECT_EQ(sound.source1->clip, sound.objDrop);
    EXPECT_TRUE(sound.source1->isPlaying()) << "tap " << taps;
  }
  EXPECT_EQ(held.childCount(), 0);
}

// Crates leave in the order they hang, so the drops go over targets 3, 1, 3 and 2. The third lands
// on the first crate, not on the target, and the win may come only with the fourth.
TEST_F(DropChallengeRules, RightContactsPlaceBothPartnersAndTheLastOneWins) {
  PlayLevel(3);  // crates 3, 1, 3, 2 over targets 1, 2, 3
  mh::DropChallengeId* three = DropAt(Target(3)->transform().position().x);
  EXPECT_TRUE(three->isRight);
  EXPECT_TRUE(Target(3)->isRight);
  EXPECT_FALSE(Target(1)->isRight);
  DropAt(Target(1)->transform().position().x);
  mh::DropChallengeId* pile = DropAt(Target(3)->transform().position().x);
  EXPECT_TRUE(pile->isRight) << "a crate on a crate of its number is placed";
  EXPECT_GT(pile->transform().position().y, three->transform().position().y);
  // Every target is placed but the crate still held: no win yet.
  EXPECT_EQ(Results("win"), 0u);
  // One crate is still on the carrier at this point, so NextCrate cannot be null.
  EXPECT_FALSE(NextCrate()->isRight);
  Run(0.05);
  EXPECT_EQ(world.Find("RoundText")->GetComponent<mh::Text>()->text, "Crate 4/4") << "three placed, the last to go";
  DropAt(Target(2)->transform().position().x);
  EXPECT_EQ(Results("win"), 1u);
  EXPECT_TRUE(carrier().isComplete);
  // Counts every result of level 3, whatever its outcome, so a second report of any kind would
  // fail here.
  EXPECT_EQ(Lines("result", "\"level\":3").size(), 1u);
}

// In the first case crate 2 goes straight onto target 3. In the second, crate 2 is placed on
// target 2 and crate 1 then falls on top of it, so a right contact earlier on does not prevent the
// loss.
TEST_F(DropChallengeRules, AWrongContactLosesOnceEvenAfterARightOne) {
  struct Case {
    const char* what;
    std::vector<int> onto;  // the targets the crates (2, 1, 3) are dropped over, in turn
    int lateOnto;           // where the crate still held falls after the loss: a wrong place again
  };
  const Case cases[] = {{"straight onto a wrong target", {3}, 3}, {"onto a crate placed right before", {2, 2}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayLevel(2);
    // Results pile up over the cases in one trace, so a loss is counted from this starting number.
    std::size_t losses = Results("lose");
    for (std::size_t i = 0; i < c.onto.size(); ++i) {
      mh::DropChallengeId* crate = DropAt(Target(c.onto[i])->transform().position().x);
      if (i + 1 < c.onto.size()) {
        EXPECT_TRUE(crate->isRight) << "placed first";
      }
    }
    EXPECT_EQ(Results("lose"), losses + 1);
    EXPECT_TRUE(carrier().isComplete);

    // Decided: the carrier stops and ignores taps.
    float x = carrier().transform().position().x;
    // DropAt left the speed at 0. Without a new speed the carrier would stand still anyway and the
    // check below would prove nothing.
    carrier().moveSpeed = 3;
    int held = carrier().transform().childCount();
    Tap();
    Run(0.5);
    EXPECT_FLOAT_EQ(carrier().transform().position().x, x);
    EXPECT_EQ(carrier().transform().childCount(), held);
    // A crate let go by hand over a wrong place reports nothing more.
    mh::GameObject& late = NextCrate()->gameObject();
    // Taps are ignored by now, so the steps of a drop are done by hand: a dynamic body, boxes on,
    // and the level as parent in place of the carrier.
    late.GetComponent<mh::Rigidbody2D>()->SetBodyType(mh::RigidbodyType2D::Dynamic);
    for (auto* box : late.GetComponents<mh::BoxCollider2D>()) box->SetEnabled(true);
    late.transform.SetParent(&level().transform, true);
    mh::Vec3 at = late.transform.position();
    late.transform.SetPosition({Target(c.lateOnto)->transform().position().x, at.y, at.z});
    Run(2.5);
    // Without a real landing, the unchanged loss count below would mean nothing.
    EXPECT_LT(late.transform.position().y, mh::drop_challenge::kPadTop + 1.5f) << "it did land";
    EXPECT_EQ(Results("lose"), losses + 1);
    EXPECT_EQ(Results("win"), 0u);
  }
}

TEST_F(DropChallengeRules, ACrateThatMissesEveryTargetLosesAtOnce) {
  PlayLevel(1);  // targets at -2.2 and 2.2, 2.2 wide: the middle is a gap
  // Taken before the tap, since afterwards NextCrate gives the crate behind it.
  mh::DropChallengeId* crate = NextCrate();
  carrier().moveSpeed = 0;
  mh::Vec3 at = carrier().transform().position();
  carrier().transform().SetPosition({0, at.y, at.z});
  double dropped = world.time();
  // DropAt is not used here because it runs a fixed 2.5 seconds, which would hide how soon the
  // loss comes.
  Tap();
  ASSERT_TRUE(RunUntil([&] { return Results("lose") == 1; }, 2)) << "no wait for the countdown";
  EXPECT_LT(world.time() - dropped, 2);
  EXPECT_FALSE(crate->isRight);
  EXPECT_EQ(hub().currentGame->loseReason, "A crate missed its target");
  ASSERT_TRUE(RunUntil([&] { return !Lines("panel", "\"name\":\"lose\"").empty(); }, 1.5));
}

// Numbers are matched both ways but not counted: level 3 has two crates numbered 3 for its one
// target 3. A target without a crate could never be placed, and a crate without a target could
// only lose.
TEST_F(DropChallengeRules, EveryLevelHasACrateForEachTargetAndATargetForEachNumber) {
  auto levels = mh::drop_challenge::DropChallengeLevels();
  ASSERT_EQ(levels.size(), 8u);
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    PlayLevel(n);
    std::vector<int> crates, targets;
    for (auto* m : Markers()) {
      // Markers returns crates and targets together, the crates on the carrier included, because
      // the carrier hangs under the level. Only the start of the object's name tells them apart.
      bool target = m->gameObject().name.rfind("Target", 0) == 0;
      (target ? targets : crates).push_back(m->id);
    }
    for (int t : targets) EXPECT_NE(std::find(crates.begin(), crates.end(), t), crates.end()) << "target " << t;
    for (int c : crates) EXPECT_NE(std::find(targets.begin(), targets.end(), c), targets.end()) << "crate " << c;
    EXPECT_FALSE(carrier().isComplete);
  }
}

}  // namespace
}  // namespace mhtest
