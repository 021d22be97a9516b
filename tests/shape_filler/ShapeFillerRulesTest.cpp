// The shape filler's rules through the real hub: dispensers and their counters, a drop per
// tap, the win two seconds after the last drop with every piece inside the shape, and the one
// loss in the lose zone or for a piece left outside the shape.
#include "games/puzzle/shape_filler/SFShapeOutline.h"
#include "games/puzzle/shape_filler/ShapeFillerLevels.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "shape_filler/ShapeFillerFixture.h"
#include "shell/PlaySound.h"

namespace mhtest {
namespace {

using ShapeFiller = ShapeFillerFixture;

TEST_F(ShapeFiller, EachLevelHandsItsDispensersToTheManagerWithFullCounters) {
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    PlayLevel(n);
    EXPECT_EQ(manager().shapeFillers, &controller().shapeFillers);
    EXPECT_EQ(manager().parent.get(), &level());
    EXPECT_FALSE(manager().isFail || manager().isWin);
    int count = manager().DispenserCount();
    EXPECT_TRUE(count >= 1 && count <= 3) << count;
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(filler(i).counterText->text, std::to_string(filler(i).totalCount));
      EXPECT_EQ(filler(i).counter, 0);
      EXPECT_FALSE(filler(i).isEmpty);
    }
    // The shape's walls stay clear of the lose zone, gliding or not.
    auto* shape = level().GetComponentInChildren<mh::SFShapeOutline>();
    auto* zone = level().GetComponentInChildren<mh::SFLoseTrigger>()->GetComponent<mh::BoxCollider2D>();
    EXPECT_GT(shape->transform().position().y - shape->wallThickness / 2, LoseZoneY() + zone->size.y / 2 + 0.1f);
    EXPECT_TRUE(Pieces().empty());
  }
}

// Level 1 has a single dispenser of six, so one tap followed by five more empties it, and the
// counter text goes from "5" down to "0". The seventh tap must then change nothing.
TEST_F(ShapeFiller, ATapDropsOnePieceAndAnEmptyDispenserStaysSilent) {
  PlayLevel(1);  // one dispenser of six
  mh::PlaySound& sound = *mh::PlaySound::Instance();
  TapDispenser(0);
  ASSERT_EQ(Pieces().size(), 1u);
  mh::CircleCollider2D* piece = Pieces().front();
  EXPECT_EQ(piece->transform().parent(), &level().transform);
  EXPECT_EQ(piece->GetComponent<mh::Rigidbody2D>()->bodyType(), mh::RigidbodyType2D::Dynamic);
  EXPECT_NEAR(piece->transform().position().x, filler(0).instaniatePoint->transform.position().x, 0.05f);
  EXPECT_EQ(filler(0).counterText->text, "5");
  EXPECT_EQ(sound.source1->clip, sound.ballDrop);
  for (int i = 1; i < 6; ++i) {
    Run(0.4);
    TapDispenser(0);
  }
  EXPECT_TRUE(filler(0).isEmpty);
  EXPECT_EQ(filler(0).counterText->text, "0");
  // The sixth drop's sound could still be playing here. Stopping it first makes the isPlaying()
  // check below speak for the tap on the empty dispenser alone.
  sound.source1->Stop();
  TapDispenser(0);
  EXPECT_EQ(Pieces().size(), 6u);
  EXPECT_FALSE(sound.source1->isPlaying());
  // An index past the end and a negative one must both be ignored, so the piece count stays at
  // six.
  manager().InstantiateObj(7);  // no such dispenser
  manager().InstantiateObj(-1);
  EXPECT_EQ(Pieces().size(), 6u);
}

TEST_F(ShapeFiller, TheWinComesTwoSecondsAfterTheLastDropOfAnyDispenser) {
  PlayLevel(3);  // two dispensers of six over one wide bowl
  double lastDrop = 0;
  for (int i = 0; i < 6; ++i) {
    TapDispenser(0);
    lastDrop = world.time();
    Run(0.3);
  }
  // Longer than the two-second wait, so a win set off by the first dispenser running empty would
  // have shown up by now.
  Run(2.5);
  EXPECT_EQ(Results("win"), 0u) << "the other dispenser still holds pieces";
  for (int i = 0; i < 6; ++i) {
    TapDispenser(1);
    lastDrop = world.time();
    if (i == 2) Run(1.9);  // a drop before the wait is up starts it again
    Run(0.3);
  }
  ASSERT_TRUE(RunUntil([&] { return Results("win") > 0; }, 3));
  // lastDrop was overwritten by each tap and now holds the sixth tap of dispenser 1. The loop ran
  // 0.3 s past it, so the win is due about 1.7 s into the three-second limit above.
  EXPECT_NEAR(TimeOf("result", "\"win\""), lastDrop + 2, 0.05);
  EXPECT_TRUE(manager().isWin);
  EXPECT_EQ(Results("lose"), 0u);
}

TEST_F(ShapeFiller, TheLoseZoneLosesOnceForAnyColliderUntilTheLevelIsWon) {
  struct Case {
    const char* what;
    bool waitForWin;  // move pieces in after the win
    int intruders;    // pieces moved into the zone
    bool plainBox;    // a collider that is no piece
    std::size_t losses;
  };
  const Case cases[] = {{"a piece during the wait", false, 1, false, 1},
                        {"three pieces: one loss", false, 3, false, 1},
                        {"any collider, not only pieces", false, 0, true, 1},
                        {"after the win nothing", true, 2, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayLevel(1);
    std::size_t before = Results("lose"), wins = Results("win");
    for (int i = 0; i < 6; ++i) {
      TapDispenser(0);
      Run(0.4);
    }
    if (c.waitForWin) {
      ASSERT_TRUE(RunUntil([&] { return Results("win") > wins; }, 3));
    }
    std::vector<mh::CircleCollider2D*> pieces = Pieces();
    for (int i = 0; i < c.intruders; ++i)
      pieces[static_cast<std::size_t>(i)]->transform().SetPosition({0, LoseZoneY(), 0});
    if (c.plainBox) {
      mh::GameObject* box = world.CreateObject("Box", &level().transform);
      box->AddComponent<mh::Rigidbody2D>()->SetBodyType(mh::RigidbodyType2D::Kinematic);
      box->AddComponent<mh::BoxCollider2D>()->size = {0.5f, 0.5f};
      box->transform.SetPosition({2, LoseZoneY(), 0});
    }
    Run(3);
    EXPECT_EQ(Results("lose") - before, c.losses);
    EXPECT_EQ(manager().isFail, c.losses > 0);
    EXPECT_EQ(Results("win") - wins, c.losses > 0 ? 0u : 1u) << "once lost, the wait wins nothing";
  }
}

// Pieces whose centre stands at or above the shape's rim.
int AboveTheRim(const std::vector<mh::CircleCollider2D*>& pieces, const mh::SFShapeOutline& shape) {
  int n = 0;
  for (auto* p : pieces) n += p->transform().position().y >= shape.transform().position().y + shape.rimY();
  return n;
}

TEST_F(ShapeFiller, PiecesDroppedAtOneSpotSettleIntoTheShapeBeforeTheWin) {
  for (int n : {1, 2, 3, 6}) {
    SCOPED_TRACE("level " + std::to_string(n));
    PlayLevel(n);
    std::size_t wins = Results("win");
    // Every drop from each dispenser in turn, half a second apart.
    for (int i = 0; i < manager().DispenserCount() && !manager().isFail; ++i)
      while (!filler(i).isEmpty && !manager().isFail) {
        TapDispenser(i);
        Run(0.5);
      }
    ASSERT_TRUE(RunUntil([&] { return Results("win") > wins || manager().isFail; }, 6));
    auto* shape = level().GetComponentInChildren<mh::SFShapeOutline>();
    EXPECT_EQ(AboveTheRim(Pieces(), *shape), 0) << "no tower above the rim";
    EXPECT_TRUE(manager().isWin);
  }
}

TEST_F(ShapeFiller, APieceLeftAboveTheRimLosesTheLevelAndSaysWhy) {
  PlayLevel(1);
  TapDispenser(0);
  Run(0.3);
  // One ball held still over the cup above its rim, as the top of a tower stands.
  mh::CircleCollider2D* top = Pieces().front();
  top->GetComponent<mh::Rigidbody2D>()->SetBodyType(mh::RigidbodyType2D::Kinematic);
  top->GetComponent<mh::Rigidbody2D>()->SetVelocity({0, 0});
  auto* shape = level().GetComponentInChildren<mh::SFShapeOutline>();
  top->transform().SetPosition(
      {shape->transform().position().x - 1.1f, shape->transform().position().y + shape->rimY() + 0.6f, 0});
  for (int i = 1; i < 6; ++i) {
    TapDispenser(0);
    Run(0.4);
  }
  const double lastDrop = world.time() - 0.4;
  ASSERT_TRUE(RunUntil([&] { return Results("lose") > 0 || Results("win") > 0; }, 6));
  EXPECT_EQ(Results("win"), 0u) << "the cup is not filled as drawn";
  EXPECT_EQ(Results("lose"), 1u);
  EXPECT_EQ(hub().currentGame->loseReason, "1 ball is not inside the shape");
  EXPECT_LE(TimeOf("result", "\"lose\"") - lastDrop, 2.0 + mh::ShapFillerManager::kSettleWait + 0.1);
}

TEST_F(ShapeFiller, AfterALossNoPieceDrops) {
  PlayLevel(2);
  TapDispenser(0);
  Run(0.3);
  Pieces().front()->transform().SetPosition({0, LoseZoneY(), 0});
  Run(0.1);
  ASSERT_TRUE(manager().isFail);
  TapDispenser(0);
  EXPECT_EQ(Pieces().size(), 1u);
  EXPECT_EQ(filler(0).counter, 1);
}

}  // namespace
}  // namespace mhtest
