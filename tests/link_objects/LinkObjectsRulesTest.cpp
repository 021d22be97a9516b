// The link puzzle's rules through the real hub: which drags link, the drawn line, and the
// verdict when the finger lifts.
#include <gtest/gtest.h>

#include "link_objects/LinkObjectsFixture.h"
#include "platform/core/Log.h"
#include "shell/PlaySound.h"

using namespace mh;
using namespace mhtest;

namespace {

using LinkObjects = LinkObjectsFixture;
using Cells = std::vector<std::pair<int, int>>;

// One drag that is checked while it is unfinished. The cells are (row, column) pairs counted from
// 0, so {0, 1} on level 3 is the first 1 of ".111".
struct DragCase {
  const char* what;
  int level;
  Cells cells;  // pressed first, then dragged through
  int linked;   // objects on the line afterwards
};

TEST_F(LinkObjects, OnlySameGroupNeighboursInARowOrColumnAreLinkedOnce) {
  // Level 1: "11." / "1.." / "11."; level 3: ".111" / "22.1" / "2221" / ".211".
  const DragCase cases[] = {
      {"a row neighbour", 3, {{0, 1}, {0, 2}}, 2},
      {"a column neighbour", 3, {{0, 3}, {1, 3}}, 2},
      {"never diagonally", 3, {{1, 3}, {0, 2}}, 1},
      {"not two cells away across an empty cell", 1, {{0, 1}, {2, 1}}, 1},
      {"objects of another group are passed over", 3, {{1, 1}, {2, 1}, {2, 2}}, 3},
      {"another group's object is not linked", 3, {{2, 2}, {2, 3}}, 1},
      {"an object already on the line is not visited twice", 3, {{0, 1}, {0, 2}, {0, 1}}, 2},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlayLevel(c.level);
    UseBoard(c.level);
    // False keeps the finger down: lifting it brings the verdict, and a lost stroke empties the
    // list of linked objects that is read below.
    Stroke(c.cells, false);
    EXPECT_TRUE(Game()->isLinking);
    EXPECT_EQ(Linked(), c.linked);
    for (int i = 0; i < Linked(); ++i) EXPECT_TRUE(Game()->linkedObjects[static_cast<std::size_t>(i)]->isLinked);
    LineRenderer& line = *Game()->currentLine.get();
    EXPECT_TRUE(line.enabled());
    // The line has a point per linked object plus a free end for the finger, so two linked objects
    // give three points. The assertion stops the test before the loop below can read points that
    // do not exist.
    ASSERT_EQ(line.positionCount(), c.linked + 1);
    for (int i = 0; i < c.linked; ++i)
      EXPECT_EQ(line.GetPosition(i), Game()->linkedObjects[static_cast<std::size_t>(i)]->transform().position());
    sim.pointer().Release();
    sim.Step();
    ASSERT_TRUE(RunUntil([&] { return !Lines("panel").empty(); }, 3));
  }
}

TEST_F(LinkObjects, TheLinesFreeEndFollowsTheFingerInThePlaneOfTheBoard) {
  PlayLevel(1);
  UseBoard(1);
  Vec3 first = At(0, 1)->transform().position();
  sim.pointer().Hold(Screen(first));
  sim.Step();
  Vec3 away = first + Vec3{0.3f, -2.5f, 0};
  // A second hold without a release in between is a drag, so the stroke begun on the first object
  // goes on.
  sim.pointer().Hold(Screen(away));
  sim.Step();
  LineRenderer& line = *Game()->currentLine.get();
  // One linked object and the free end: the drag has linked nothing else on its way.
  ASSERT_EQ(line.positionCount(), 2);
  EXPECT_EQ(line.GetPosition(0), first);
  EXPECT_LT(Vec3::Distance(line.GetPosition(1), away), 1e-3f);
  EXPECT_NEAR(line.GetPosition(1).z, 0, 1e-4);
  PlaySound& sound = *PlaySound::Instance();
  EXPECT_EQ(sound.source1->clip, sound.lineDraw);
}

struct VerdictCase {
  const char* what;
  int level;
  Cells cells;
  const char* outcome;
};

TEST_F(LinkObjects, LiftingTheFingerWinsWithTheWholeGroupAndLosesOtherwise) {
  // Level 1 has one group of five in a U, with its ends at {0, 1} and {2, 1}. Starting from {1, 0}
  // and going up uses {0, 0} and {0, 1}; {2, 0} is then no neighbour of the line's last object, so
  // the lower arm cannot be linked.
  const VerdictCase cases[] = {
      {"the whole group, from one end", 1, {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}}, "win"},
      {"one member missing", 1, {{0, 1}, {0, 0}, {1, 0}, {2, 0}}, "lose"},
      {"a start in the middle strands an end", 1, {{1, 0}, {0, 0}, {0, 1}}, "lose"},
  };
  for (const VerdictCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlayLevel(c.level);
    UseBoard(c.level);
    LogCapture log;
    // Result lines pile up over the cases, so the verdict is counted from the number before the
    // stroke.
    int results = Results();
    Stroke(c.cells);
    ASSERT_EQ(Results(), results + 1);
    const bool won = std::string(c.outcome) == "win";
    EXPECT_NE(Lines("result").back().find(std::string("\"outcome\":\"") + c.outcome), std::string::npos);
    EXPECT_EQ(log.Contains(LogLevel::Debug, "Success! All same-ID objects are linked."), won);
    EXPECT_TRUE(Game()->isComplete);
    if (won) {
      EXPECT_EQ(Linked(), static_cast<int>(c.cells.size()));
    } else {
      // The line is taken back and hidden; there is no second stroke.
      EXPECT_EQ(Linked(), 0);
      EXPECT_FALSE(Game()->isLinking);
      EXPECT_FALSE(At(c.cells.front().first, c.cells.front().second)->isLinked);
      EXPECT_FALSE(At(c.cells.front().first, c.cells.front().second)->lineRenderer->enabled());
      // This is the full winning path, so it would link five objects and add a result if the game
      // still took strokes after a loss.
      Stroke({{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}});
      EXPECT_EQ(Linked(), 0);
    }
    EXPECT_EQ(Results(), results + 1);
    ASSERT_TRUE(RunUntil([&] { return !Lines("panel").empty(); }, 3));
  }
}

TEST_F(LinkObjects, APressOnNothingLeavesTheGameWaiting) {
  PlayLevel(1);
  sim.pointer().Hold({540, 300});  // below the board
  sim.Step();
  EXPECT_FALSE(Game()->isLinking);
  // Nothing was linked, so lifting the finger has nothing to judge: no result is written and the
  // game stays open.
  sim.pointer().Release();
  sim.Step();
  EXPECT_FALSE(Game()->isComplete);
  EXPECT_EQ(Results(), 0);
}

TEST_F(LinkObjects, APressOnTheOnlyMemberOfAGroupAndAReleaseWin) {
  PlayLevel(1);
  UseBoard(1);
  // Leave one object of the group on the board.
  LinkableObject* keep = At(0, 0);
  for (LinkableObject* obj : Level().GetComponentsInChildren<LinkableObject>())
    if (obj != keep) world.DestroyImmediate(&obj->gameObject());
  // Press and release on one cell. With the other four destroyed before the stroke, a line of one
  // object already holds the whole group, which is the winning condition.
  Stroke({{0, 0}});
  ASSERT_EQ(Results(), 1);
  EXPECT_NE(Lines("result").back().find("\"outcome\":\"win\""), std::string::npos);
}

}  // namespace
