// The rules of knife hit through the real hub: knives per level, spin per level, sticking,
// the loss on a stuck knife and the burst with the win.
#include <algorithm>
#include <cmath>
#include <set>

#include "games/arcade/knife_hit/KnifeHitLevel.h"
#include "hub/Timer.h"
#include "knife_hit/KnifeHitFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/PlaySound.h"
#include "support/HudOrder.h"

namespace mhtest {
namespace {

using mh::Knife;
using mh::RigidbodyType2D;

// Angle (degrees) of a point around the trunk's centre, in world space.
float AroundTrunk(mh::Vec3 p) {
  // Zero is to the right and angles grow counter-clockwise, so a knife that strikes from below is
  // at -90.
  return std::atan2(p.y - mh::knife_hit::kTrunkPosition.y, p.x - mh::knife_hit::kTrunkPosition.x) * mh::kRad2Deg;
}
// Signed difference by the shorter way round, from -180 to 180: 170 against -170 gives -20, not
// 340.
float Apart(float a, float b) { return std::remainder(a - b, 360.0f); }
// The icon's first child is the mark that goes out when its knife has been used; the icon itself
// stays.
bool Mark(const mh::Ref<mh::GameObject>& icon) { return icon->transform.GetChild(0)->gameObject().activeSelf(); }

class KnifeHitRules : public KnifeHitFixture {
 protected:
  // Level 1 played to its end: knives at 0 and 120 degrees, then the third at 240 bursts the trunk.
  void BurstLevelOne() {
    PlayLevel(1);
    for (float angle : {0.0f, 120.0f}) {
      HoldTrunkAt(angle);
      Throw();
    }
    HoldTrunkAt(240);
    auto* circle = trunk().GetComponent<mh::CircleCollider2D>();
    Tap();
    ASSERT_TRUE(RunUntil([&] { return !circle->enabled(); }, 1));
  }
};

TEST_F(KnifeHitRules, KnivesAndSpinFollowTheLevel) {
  struct Case {
    int level, knives;
    float spin;
  };
  for (Case c : {Case{1, 3, -2.0f}, Case{2, 4, -2.5f}, Case{3, 5, -2.5f}, Case{4, 6, -2.5f}}) {
    PlayLevel(c.level);
    EXPECT_EQ(game().levelNum, c.level);
    EXPECT_EQ(trunk().health, c.knives) << "level " << c.level;
    EXPECT_EQ(game().uiKniefs.size(), static_cast<std::size_t>(c.knives)) << "level " << c.level;
    EXPECT_FLOAT_EQ(spin().speed, c.spin) << "level " << c.level;
    for (auto& icon : game().uiKniefs) EXPECT_TRUE(icon->activeSelf() && Mark(icon));
    const auto stuck = static_cast<std::size_t>(mh::KHGameController::StuckKnivesForLevel(c.level));
    EXPECT_EQ(Knives().size(), 1u + stuck) << "one knife waits beside those already in the wood";
  }
  // From level 5 on: 5, 6 or 7 knives and a spin drawn in [-2.8, -2.3].
  std::set<int> counts;
  for (int i = 0; i < 24; ++i) {
    int level = 5 + i % 6;
    PlayLevel(level);
    counts.insert(trunk().health);
    EXPECT_EQ(game().uiKniefs.size(), static_cast<std::size_t>(trunk().health));
    EXPECT_GE(spin().speed, -2.8f) << "level " << level;
    EXPECT_LE(spin().speed, -2.3f) << "level " << level;
  }
  EXPECT_EQ(counts, (std::set<int>{5, 6, 7}));
}

TEST_F(KnifeHitRules, TheTrunkTurnsAtOnePaceWhateverTheStep) {
  PlayLevel(1);  // -2 degrees each 1/60 s
  mh::Transform& t = trunk().transform();
  auto turned = [&](int steps, double dt) {
    t.SetRotation(mh::Quat::Identity());
    for (int i = 0; i < steps; ++i) world.Frame(dt);
    return Apart(t.eulerAngles().z, 0);
  };
  EXPECT_NEAR(turned(2, 1.0 / 60), -4, 1e-3f);
  EXPECT_NEAR(turned(1, 1.0 / 30), -4, 1e-3f);
  EXPECT_NEAR(turned(4, 1.0 / 120), -4, 1e-3f);
}

TEST_F(KnifeHitRules, AStuckKnifeTurnsWithTheTrunkAndAKnifeThatHitsItLosesEvenAsTheLast) {
  PlayLevel(1);
  HoldTrunkAt(0);
  Knife* first = Throw();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().parent(), &trunkTransform());
  EXPECT_EQ(first->knifeRigid->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_FALSE(first->GetComponent<mh::PolygonCollider2D>()->enabled()) << "flight collider";
  EXPECT_TRUE(first->transform().GetChild(0)->gameObject().GetComponent<mh::PolygonCollider2D>()->enabled());
  EXPECT_FALSE(first->scriptEnabled);
  EXPECT_EQ(trunk().health, 2);
  EXPECT_FALSE(Mark(game().uiKniefs[0]));
  EXPECT_TRUE(Mark(game().uiKniefs[1]));
  EXPECT_NEAR(AroundTrunk(first->transform().position()), -90, 0.5f) << "struck from below";

  // It turns with the trunk, and so does its body.
  spin().speed = -2;
  Run(0.5);  // 30 logic steps
  float turned = Apart(AroundTrunk(first->transform().position()), -90);
  EXPECT_NEAR(turned, -60, 0.5f);
  mh::Vec2 body = first->knifeRigid->position();
  // The body is brought along at each step, before that frame's turn.
  EXPECT_NEAR(AroundTrunk({body.x, body.y, 0}), -150 - spin().speed, 0.5f);

  HoldTrunkAt(120);
  Throw();
  ASSERT_EQ(trunk().health, 1);
  ASSERT_NE(Waiting(), nullptr) << "the last knife waits";

  // The first knife back at the bottom: the last knife strikes its handle.
  HoldTrunkAt(0);
  Run(0.04);
  Knife* last = Throw();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(Lines("result", "\"outcome\":\"lose\"").size(), 1u);
  EXPECT_TRUE(Lines("result", "\"outcome\":\"win\"").empty());
  EXPECT_EQ(trunk().health, 1) << "no damage";
  EXPECT_EQ(game().kniefHitted, 2);
  EXPECT_TRUE(trunk().GetComponent<mh::CircleCollider2D>()->enabled()) << "no burst";
  EXPECT_EQ(trunkTransform().childCount(), 5) << "three pieces and two knives";
  EXPECT_NE(last->transform().parent(), &trunkTransform());
  EXPECT_EQ(last->knifeRigid->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_FALSE(last->moving);
  EXPECT_EQ(Waiting(), nullptr);
  EXPECT_EQ(Knives().size(), 3u);

  float y = last->transform().position().y;
  ASSERT_TRUE(RunUntil([&] { return !Lines("panel", "\"name\":\"lose\"").empty(); }, 1.5));
  EXPECT_EQ(Lines("analytics", "game_kniefhit_failed").size(), 1u);
  EXPECT_LT(last->transform().position().y, y - 1) << "it drops";
  EXPECT_EQ(Lines("result").size(), 1u) << "one outcome";
}

TEST_F(KnifeHitRules, TheLastKnifeBurstsTheTrunkAndWinsInTheSameStep) {
  PlayLevel(1);
  mh::PlaySound& sound = *mh::PlaySound::Instance();
  HoldTrunkAt(0);

  // A second tap while the knife flies only replays the throw sound.
  Knife* first = Waiting();
  Tap();
  // Three frames, enough for the knife to move and for the sound to pass 0.05 s, so that a restart
  // shows as a smaller time.
  Run(0.06);
  ASSERT_TRUE(first->moving);
  float y = first->transform().position().y;
  auto* source = first->GetComponent<mh::AudioSource>();
  EXPECT_EQ(source->clip, sound.kniefThrow);
  float played = source->time();
  EXPECT_GT(played, 0.05f);
  Tap();
  EXPECT_LT(source->time(), played) << "restarted";
  EXPECT_EQ(Knives().size(), 1u);
  EXPECT_GT(first->transform().position().y, y);
  ASSERT_TRUE(RunUntil([&] { return !first->enabled(); }, 1));
  EXPECT_EQ(first->transform().parent(), &trunkTransform());
  EXPECT_EQ(source->clip, sound.kniefHit);

  // Stops at 0, 120 and 240 spread the three knives evenly, so none strikes another.
  HoldTrunkAt(120);
  Throw();
  HoldTrunkAt(240);
  // Collected before the burst, because afterwards the trunk has no children to find them by. The
  // pieces are children 0 to 2; stuck knives come after them.
  std::vector<mh::Rigidbody*> pieces;
  for (int i = 0; i < 3; ++i)
    pieces.push_back(trunkTransform().GetChild(i)->gameObject().GetComponent<mh::Rigidbody>());
  for (auto* p : pieces) ASSERT_TRUE(p && p->isKinematic());
  auto* circle = trunk().GetComponent<mh::CircleCollider2D>();

  Knife* last = Waiting();
  Tap();
  bool burst = false;
  // Steps one frame at a time and looks only at the trace lines added in that frame. Win and burst
  // must agree in every frame, so a win reported even one frame early or late fails.
  for (int frame = 0; frame < 60 && !burst; ++frame) {
    std::size_t before = trace.size();
    sim.Step();
    burst = !circle->enabled();
    std::vector<std::string> now(trace.begin() + static_cast<long>(before), trace.end());
    // Both strings must be on the same trace line; matches spread over two lines do not count.
    auto has = [&](const std::string& a, const std::string& b) {
      for (auto& l : now)
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
      return false;
    };
    bool won = has("\"kind\":\"result\"", "\"outcome\":\"win\"");
    ASSERT_EQ(won, burst) << "the win comes with the burst, frame " << frame;
    if (burst) {
      EXPECT_TRUE(has("\"text\":\"1\"", "\"kind\":\"log\"")) << "the spawner saw one hit left";
    }
  }
  // Without this, a knife that never struck would pass the loop, since no win and no burst also
  // agree.
  ASSERT_TRUE(burst);
  EXPECT_EQ(trunk().health, 0);
  EXPECT_EQ(game().kniefHitted, 3);
  for (auto& icon : game().uiKniefs) EXPECT_FALSE(Mark(icon));
  EXPECT_EQ(trunkTransform().childCount(), 0) << "pieces and knives are thrown off";
  for (auto* p : pieces) {
    EXPECT_FALSE(p->isKinematic());
    EXPECT_EQ(p->transform().parent(), &level().transform) << "they stay in the level";
  }
  std::vector<Knife*> knives = Knives();
  ASSERT_EQ(knives.size(), 3u) << "no knife after the last";
  for (Knife* k : knives) {
    // Dynamic again, so the knives can fly off instead of standing where the trunk held them.
    EXPECT_FALSE(k->enabled());
    EXPECT_EQ(k->knifeRigid->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(k->transform().parent(), &level().transform);
  }
  EXPECT_TRUE(last->transform().GetChild(0)->gameObject().GetComponent<mh::PolygonCollider2D>()->enabled());
  EXPECT_EQ(sound.source2->clip, sound.woodCracked);
  EXPECT_TRUE(sound.source2->isPlaying());

  // The pieces fly apart: the first to the right, the second to the left, all upwards.
  std::vector<mh::Vec3> from;
  // Starting points are taken right after the burst. For the knives it is the 2D body's position,
  // the same source as in the comparison below.
  for (auto* p : pieces) from.push_back(p->transform().position());
  std::vector<mh::Vec2> knivesFrom;
  for (Knife* k : knives) knivesFrom.push_back(k->knifeRigid->position());
  Run(0.2);
  EXPECT_GT(pieces[0]->transform().position().x, from[0].x + 0.3f);
  EXPECT_LT(pieces[1]->transform().position().x, from[1].x - 0.3f);
  // The third piece goes straight up: its x stays within 0.05 while the first two move more than
  // 0.3 sideways.
  EXPECT_NEAR(pieces[2]->transform().position().x, from[2].x, 0.05f);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_GT(pieces[i]->transform().position().y, from[i].y + 0.3f) << i;
  for (std::size_t i = 0; i < 3; ++i) EXPECT_GT(knives[i]->knifeRigid->position().y, knivesFrom[i].y) << i;

  ASSERT_TRUE(RunUntil([&] { return !Lines("panel", "\"name\":\"win\"").empty(); }, 1.5));
  EXPECT_EQ(Lines("result").size(), 1u) << "one outcome";
  // Winning level 1 stores 2 as the level to play next.
  EXPECT_EQ(mh::PlayerPrefController::GetGameLevel("KniefHit", 0), 2);
}

// The pieces of a burst trunk and its knives fly up past the top bar: under it, every frame.
TEST_F(KnifeHitRules, TheBurstTrunkFliesUnderTheTopBar) {
  ASSERT_NO_FATAL_FAILURE(BurstLevelOne());
  bool reachedTheBar = false;
  for (int frame = 0; frame < 60; ++frame) {
    sim.Step();
    for (int i = 0; i < 3; ++i)
      if (mh::GameObject* piece = world.Find("TrunkPiece" + std::to_string(i)))
        reachedTheBar |= DrawnBounds(mh::BuildRenderList(world), {piece->name}).yMax > 1790;
    ExpectHudOverLevel(world);
  }
  EXPECT_TRUE(reachedTheBar) << "a piece flies as high as the bar";
}

// What the burst throws off keeps its bodies while any of it can be seen, and leaves the
// physics once it has fallen below the view for good (the objects stay until the level goes).
TEST_F(KnifeHitRules, TheBurstDebrisLeavesThePhysicsOnceItFellOutOfView) {
  ASSERT_NO_FATAL_FAILURE(BurstLevelOne());
  std::vector<mh::Ref<mh::GameObject>> debris;
  for (int i = 0; i < 3; ++i) debris.emplace_back(world.Find("TrunkPiece" + std::to_string(i)));
  for (Knife* k : Knives()) debris.emplace_back(&k->gameObject());
  ASSERT_EQ(debris.size(), 6u);
  const mh::Camera* cam = mh::Camera::main();
  const float viewBottom = cam->transform().position().y - cam->orthographicSize;
  auto hasBody = [](mh::GameObject& g) {
    return g.GetComponent<mh::Rigidbody>() || g.GetComponent<mh::Rigidbody2D>() ||
           !g.GetComponentsInChildren<mh::Collider2D>().empty();
  };
  bool allGone = false;
  for (int frame = 0; frame < 400 && !allGone; ++frame) {
    sim.Step();
    allGone = true;
    for (auto& d : debris) {
      ASSERT_TRUE(d) << "the debris stays in the level";
      // A piece as drawn; a knife turns about its middle, so half its length is its reach.
      const bool seen = d->name == "Knife" ? d->transform.position().y + mh::knife_hit::kKnifeLength / 2 >= viewBottom
                                           : DrawnBounds(mh::BuildRenderList(world), {d->name}).yMax >= 0;
      if (seen) {
        EXPECT_TRUE(hasBody(*d)) << d->name << " lost its body in view, frame " << frame;
      }
      allGone = allGone && !hasBody(*d);
    }
  }
  EXPECT_TRUE(allGone) << "every piece and knife fell out of view and left the physics";
}

TEST_F(KnifeHitRules, AfterTheCountdownRanOutTheLastKnifeReportsNoSecondOutcome) {
  PlayLevel(1);
  HoldTrunkAt(0);
  Throw();
  HoldTrunkAt(120);
  Throw();
  HoldTrunkAt(240);
  Knife* last = Waiting();
  Tap();
  // Two frames put the knife in the air but not yet at the trunk, so the countdown can end between
  // throw and strike.
  Run(0.04);
  ASSERT_TRUE(last->moving);
  hub().timer->timeRemaining = 0.01f;  // the time runs out while the last knife flies
  ASSERT_TRUE(RunUntil([&] { return !last->enabled(); }, 1));
  EXPECT_NE(last->transform().parent(), &trunkTransform()) << "it still strikes and bursts the trunk";
  EXPECT_EQ(trunk().health, 0);
  ASSERT_TRUE(RunUntil([&] { return !Lines("panel").empty(); }, 1.5));
  // The first panel has appeared; another second gives a wrongly queued win time to show itself.
  Run(1);
  EXPECT_EQ(Lines("result").size(), 1u);
  EXPECT_EQ(Lines("result", "\"outcome\":\"lose\"").size(), 1u) << "the countdown's loss stands";
  EXPECT_TRUE(Lines("panel", "\"name\":\"win\"").empty());
  // The level stays at 1: the burst after the loss must not move the player on.
  EXPECT_EQ(mh::PlayerPrefController::GetGameLevel("KniefHit", 0), 1);
}

TEST_F(KnifeHitRules, ATapOnTheSkipButtonSkipsWithoutThrowing) {
  PlayLevel(1);
  HoldTrunkAt(0);
  Throw();
  HoldTrunkAt(120);
  Throw();
  HoldTrunkAt(240);  // the last knife would win
  Knife* last = Waiting();
  mh::GameObject* skip = world.Find(mh::content::kSkipButton);
  ASSERT_NE(skip, nullptr);
  // Aims a real pointer tap at the middle of the button, so the same tap is offered to the button
  // and to the game behind it. Pressing the button directly would not test this.
  sim.pointer().Tap(skip->GetComponent<mh::RectTransform>()->WorldRect().center());
  Run(0.1);
  EXPECT_FALSE(last->moving);
  // One start event came from PlayLevel, so two mean that the next level has begun.
  ASSERT_TRUE(RunUntil([&] { return Lines("analytics", "game_kniefhit_start").size() == 2; }, 8)) << "skipped";
  EXPECT_TRUE(Lines("result").empty());
  EXPECT_EQ(mh::PlayerPrefController::GetGameLevel("KniefHit", 0), 2);
  EXPECT_EQ(game().levelNum, 2);
}

TEST_F(KnifeHitRules, AKnifeOnAKnifeShakesTheScreenBrieflyAndTheCameraComesBackToRest) {
  mh::Camera* cam = mh::Camera::main();
  ASSERT_NE(cam, nullptr);
  const mh::Vec3 hubRest = cam->transform().position();
  // Into the wood: no shake.
  PlayLevel(1);
  const mh::Vec3 rest = cam->transform().position();  // the level's own view
  HoldTrunkAt(0);
  Throw();
  Run(0.1);
  EXPECT_EQ(cam->transform().position(), rest);

  // Onto the stuck knife's handle: the camera wanders off its rest for a fraction of a
  // second, then stands exactly where it was.
  Throw();
  ASSERT_EQ(Lines("result", "\"outcome\":\"lose\"").size(), 1u);
  float farthest = 0;
  int frames = 0;
  while (cam->transform().position() != rest && frames < 60) {
    farthest = std::max(farthest, (cam->transform().position() - rest).Magnitude());
    Run(1.0 / 60);
    ++frames;
  }
  EXPECT_GT(farthest, 0.03f) << "felt";
  EXPECT_LT(farthest, 0.2f) << "never past the backdrop's margin";
  EXPECT_GE(frames, 6);
  EXPECT_LT(frames, 30) << "under half a second";
  Run(1);
  EXPECT_EQ(cam->transform().position(), rest);

  // The level goes while the screen still shakes (as home does): the camera is put back.
  PlayLevel(1);
  HoldTrunkAt(0);
  Throw();
  Throw();
  Run(0.05);
  ASSERT_NE(cam->transform().position(), rest);
  world.DestroyImmediate(&level());
  EXPECT_EQ(cam->transform().position(), hubRest) << "the hub's view, neither shaken nor the level's";
}

TEST_F(KnifeHitRules, LaterLevelsOpenWithKnivesInTheWoodAndATrunkThatTurnsBack) {
  struct Case {
    int level, stuck;
    bool turnsBack;
  };
  for (Case c : {Case{1, 0, false}, Case{2, 1, false}, Case{3, 2, true}, Case{6, 3, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    PlayLevel(c.level);
    std::vector<float> angles;
    for (Knife* k : Knives())
      if (k->transform().parent() == &trunkTransform()) angles.push_back(AroundTrunk(k->transform().position()));
    ASSERT_EQ(angles.size(), static_cast<std::size_t>(c.stuck));
    for (std::size_t i = 0; i < angles.size(); ++i)
      for (std::size_t j = i + 1; j < angles.size(); ++j) EXPECT_GE(std::fabs(Apart(angles[i], angles[j])), 50);
    // Within 3.5 s a turning-back trunk has spun the other way round, its wood glowing for the
    // 0.6 s before it starts to slow.
    const float before = spin().speed;
    const auto* wood = trunkTransform().GetChild(0)->gameObject().GetComponent<mh::SpriteRenderer>();
    ASSERT_NE(wood, nullptr);
    bool reversed = false;
    int glowFrom = -1, slowFrom = -1;
    for (int i = 0; i < 210; ++i, sim.Step()) {
      reversed = reversed || spin().speed * before < 0;
      if (glowFrom < 0 && wood->color.g < 0.9f) glowFrom = i;
      if (slowFrom < 0 && std::fabs(spin().speed) < std::fabs(before)) slowFrom = i;
    }
    EXPECT_EQ(reversed, c.turnsBack);
    if (c.turnsBack) {
      EXPECT_NEAR(slowFrom - glowFrom, 36, 1);
    } else {
      EXPECT_FLOAT_EQ(spin().speed, before);
      EXPECT_EQ(glowFrom, -1);
    }
  }
}

}  // namespace
}  // namespace mhtest
