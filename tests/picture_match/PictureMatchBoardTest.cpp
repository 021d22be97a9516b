/*
 * Plays the memory board inside the running hub and checks the deal, the refusal of taps, the
 * matching of pairs, the win and its star rating. The tests start a level through the fixture,
 * which stores the level number and runs until the cards are dealt, face up. Those that play on
 * wait for the cards to turn down before tapping, because a tap on a shown face is refused. Taps
 * go through the pointer, and outcomes are read both from the board's fields and from the pictures
 * drawn over the cards.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "hub/WinPanel.h"
#include "picture_match/PictureMatchFixture.h"
#include "platform/ui/RectTransform.h"
#include "shell/PlaySound.h"
#include "support/Drawn.h"

using namespace mh;
using namespace mhtest;

namespace {

using PictureMatch = PictureMatchFixture;

// What a level must deal: size is the cells along one side, and cards is size squared, less one on
// an odd grid so that everything pairs up. A side of 5 gives 24 cards, not 25.
struct GridCase {
  int level;
  int size;
  int cards;
};

TEST_F(PictureMatch, GridSizeAndDealFollowTheLevel) {
  // The side grows 3, 4, 5, 6 over levels 1 to 4, stays at 6 through level 8 and is 8 from level
  // 9. There is no grid of 7, and level 23 checks that the side grows no further.
  const GridCase cases[] = {{1, 3, 8},  {2, 4, 16}, {3, 5, 24}, {4, 6, 36},  {5, 6, 36}, {6, 6, 36},
                            {7, 6, 36}, {8, 6, 36}, {9, 8, 64}, {10, 8, 64}, {23, 8, 64}};
  for (const GridCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    PlayLevel(c.level);
    // These two are ASSERTs because the loop below indexes cards by the expected count.
    ASSERT_EQ(_CardGameManager::gameSize, c.size);
    ASSERT_EQ(CardCount(), c.cards);
    EXPECT_EQ(Board()->cardLeft, c.cards);
    EXPECT_EQ(Board()->cardList->transform.childCount(), c.cards);
    Vec2 panel = Board()->panel->GetComponent<RectTransform>()->size;
    float cw = panel.x / static_cast<float>(c.size), ch = panel.y / static_cast<float>(c.size);
    // Centre of the first column or row, in cells from the middle of the panel. The halving is
    // integer division: side 5 gives -2, side 4 gives 0.5 - 2 = -1.5.
    float first = c.size % 2 ? -static_cast<float>(c.size / 2) : 0.5f - static_cast<float>(c.size / 2);
    std::map<int, int> perPicture;
    std::vector<std::string> drawn = DrawnPictures();
    for (int i = 0; i < c.cards; ++i) {
      _Card& card = Card(i);
      EXPECT_EQ(card.ID(), i);
      EXPECT_FLOAT_EQ(card.transform().localScale().x, 1.0f / static_cast<float>(c.size));
      EXPECT_EQ(drawn[static_cast<std::size_t>(i)], Face(i)) << "card " << i << " shows its face";
      EXPECT_NEAR(Facing(card), -1, 1e-4);
      ++perPicture[card.SpriteID()];
      // On an odd grid the middle cell stays empty, and the card with its index moves to the last
      // cell, which has no card of its own. For side 3 that is card 1 * 4 = 4, placed at column 2,
      // row 2 instead of 1, 1.
      bool centre = c.size % 2 && i == (c.size / 2) * (c.size + 1);
      int col = centre ? c.size - 1 : i % c.size, row = centre ? c.size - 1 : i / c.size;
      EXPECT_NEAR(card.transform().localPosition().x, (first + static_cast<float>(col)) * cw, 1e-3) << "card " << i;
      EXPECT_NEAR(card.transform().localPosition().y, (first + static_cast<float>(row)) * ch, 1e-3) << "card " << i;
    }
    // Only an even count is asked for here, so a picture shared by two pairs would pass.
    for (auto& [picture, count] : perPicture) {
      EXPECT_GE(picture, 0);
      EXPECT_LT(picture, static_cast<int>(Board()->sprites.size()));
      EXPECT_EQ(count % 2, 0) << "picture " << picture;
    }
  }
}

TEST_F(PictureMatch, TheCentreCardOfAnOddGridEndsTopRightWithTheCentreId) {
  for (int level : {1, 3}) {
    PlayLevel(level);
    const int s = _CardGameManager::gameSize, centre = (s / 2) * (s + 1);
    SCOPED_TRACE("grid " + std::to_string(s));
    // Starts far below and left of the board, so that the first card replaces it.
    Vec3 topRight{-1e9f, -1e9f, 0};
    for (int i = 0; i < CardCount(); ++i) {
      Vec3 p = Card(i).transform().localPosition();
      EXPECT_FALSE(std::fabs(p.x) < 1 && std::fabs(p.y) < 1) << "card " << i << " sits in the centre cell";
      // The slack of 1 absorbs rounding between cards of one row or column. On the grid of 3,
      // cards 0 to 2 move the corner along the bottom row, card 3 fails on x, card 4 takes the
      // real corner, and no later card reaches it in both directions.
      if (p.x >= topRight.x - 1 && p.y >= topRight.y - 1) topRight = p;
    }
    EXPECT_EQ(Card(centre).ID(), centre);
    EXPECT_EQ(Card(centre).transform().localPosition(), topRight);
  }
}

TEST_F(PictureMatch, TheDealShowsTheFacesForAMomentThenTurnsThemDown) {
  PlayLevel(3);
  // Times below count from the moment PlayLevel returns: faces still up at 0.2 s, turning from
  // about 0.3 s, all down by about 0.8 s. The flip itself therefore takes about half a second.
  double dealt = world.time();
  Run(0.2);
  std::vector<std::string> drawn = DrawnPictures();
  for (int i = 0; i < CardCount(); ++i) {
    EXPECT_EQ(drawn[static_cast<std::size_t>(i)], Face(i)) << "card " << i << " shows its face";
    // If a face were the same picture as the back, the check above would prove nothing.
    EXPECT_NE(Face(i), Board()->CardBack());
    EXPECT_FALSE(Card(i).turning);
  }
  auto* cue = world.Find("Memorise");
  ASSERT_NE(cue, nullptr) << "the preview says what it is for";
  ASSERT_TRUE(RunUntil([&] { return Card(0).turning; }, 1));
  EXPECT_NEAR(world.time() - dealt, 0.3, 0.03);
  WaitForHiddenCards();
  EXPECT_NEAR(world.time() - dealt, 0.8, 0.05);
  drawn = DrawnPictures();
  for (int i = 0; i < CardCount(); ++i) {
    EXPECT_NEAR(Facing(Card(i)), 1, 1e-3);
    EXPECT_EQ(drawn[static_cast<std::size_t>(i)], Board()->CardBack()) << "card " << i << " shows its back";
  }
  EXPECT_FALSE(cue->activeSelf()) << "Memorise! goes with the faces";
}

// Each case leaves the board in a state, then taps one card: the tap must be refused
// (or, for the face-down card, taken), seen on the card and on the board's verdict.
struct TapCase {
  const char* name;
  std::function<int(PictureMatchFixture&)> setup;  // returns the card to tap
  bool taken;
  int selectedAfter;  // the board's first card half a second after the tap
};

TEST_F(PictureMatch, TapsAreRefusedWhileFaceUpTurningFadedOrAfterGivingUp) {
  const TapCase cases[] = {
      {"a face-down card",
       [](PictureMatchFixture& f) {
         f.WaitForHiddenCards();
         return 0;
       },
       true, 0},
      {"faces shown after the deal", [](PictureMatchFixture&) { return 0; }, false, -1},
      {"the hide flip",
       [](PictureMatchFixture& f) {
         auto& t = f;
         // 0.4 s falls inside the hide flip, which runs from about 0.3 to 0.8 s after the deal.
         t.Run(0.4);
         EXPECT_TRUE(t.Card(0).turning);
         return 0;
       },
       false, -1},
      {"a card in mid-flip",
       [](PictureMatchFixture& f) {
         auto& t = f;
         t.WaitForHiddenCards();
         t.TapCard(0);
         EXPECT_TRUE(t.Card(0).turning);
         return 0;
       },
       false, 0},
      {"a face-up card waiting for its partner",
       [](PictureMatchFixture& f) {
         auto& t = f;
         t.WaitForHiddenCards();
         t.TapCard(0);
         // Outlasts the half-second flip, so the card lies face up and is the board's first
         // choice.
         t.Run(0.6);
         EXPECT_EQ(t.Board()->cardSelected, 0);
         return 0;
       },
       false, 0},
      {"a faded card",
       [](PictureMatchFixture& f) {
         auto& t = f;
         t.WaitForHiddenCards();
         t.TapCard(0);
         t.TapCard(t.PartnerOf(0));
         // Long enough for the second card's flip, about 0.5 s, and the whole fade after it.
         t.Run(3.2);
         EXPECT_EQ(t.Card(0).img->color, Color::Clear());
         return 0;
       },
       false, -1},
      {"after giving up",
       [](PictureMatchFixture& f) {
         auto& t = f;
         t.WaitForHiddenCards();
         t.Board()->GiveUp();
         return 0;
       },
       false, -1},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayLevel(1);
    int id = c.setup(*this);
    // Read after the setup, since the faded case has already taken a pair off the count.
    int leftBefore = Board()->cardLeft;
    bool turningBefore = Card(id).turning;
    TapCard(id);
    // A refused tap must leave the turning flag as it was: still true in mid-flip, still false on
    // a resting card.
    EXPECT_EQ(Card(id).turning, c.taken || turningBefore);
    Run(0.6);
    EXPECT_EQ(Board()->cardSelected, c.selectedAfter);
    EXPECT_EQ(Board()->spriteSelected, c.selectedAfter == -1 ? -1 : Card(id).SpriteID());
    // One tap never completes a pair. In the mid-flip case this also shows that a second tap on
    // the same card does not match it with itself.
    EXPECT_EQ(Board()->cardLeft, leftBefore);
  }
}

struct PairCase {
  const char* name;
  bool samePicture;
  // Read only when samePicture is true.
  bool dealtTogether;
};

TEST_F(PictureMatch, TwoTurnedCardsMatchByPictureOrTurnBack) {
  const PairCase cases[] = {
      {"a dealt pair", true, true},
      {"different pictures", false, false},
      {"different pairs with the same picture", true, false},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayLevel(3);
    int a = 0, b = c.samePicture ? PartnerOf(0) : OtherPictureThan(0);
    if (c.samePicture && !c.dealtTogether) {
      // Give a second pair the first pair's picture while the faces are still shown.
      b = OtherPictureThan(0);
      // Must be found before card b changes its picture. Afterwards PartnerOf(b) would return card
      // 0, and b's real partner would keep the old picture alone.
      int bPartner = PartnerOf(b);
      Card(b).SetSpriteID(Card(a).SpriteID());
      Card(bPartner).SetSpriteID(Card(a).SpriteID());
    }
    WaitForHiddenCards();
    PlaySound& sound = *PlaySound::Instance();
    TapCard(a);
    EXPECT_EQ(sound.source1->clip, sound.cardClick);
    TapCard(b);
    // cardSelected is also -1 while no card has been chosen, so the first card must have finished
    // turning as well before this counts as the verdict.
    ASSERT_TRUE(RunUntil([&] { return Board()->cardSelected == -1 && !Card(a).turning; }, 1));
    if (c.samePicture) {
      EXPECT_EQ(sound.source2->clip, sound.cardMatch);
      // Matched cards stay in the cards vector, so CardCount() is still the size of the deal: 24
      // cards leave 22.
      EXPECT_EQ(Board()->cardLeft, CardCount() - 2);
      // Taken at the verdict, before the fade has run, though it is compared after the wait.
      std::vector<std::string> drawn = DrawnPictures();
      Run(1.0);
      for (int id : {a, b}) {
        EXPECT_EQ(drawn[static_cast<std::size_t>(id)], Face(id)) << "the matched pair shows its faces";
        EXPECT_TRUE(Card(id).flipped);
        EXPECT_LT(Card(id).img->color.a, 0.9f);
        EXPECT_GT(Card(id).img->color.a, 0.0f);
      }
      // With the second above, 2.6 s after the match the fade must be complete.
      Run(1.6);
      for (int id : {a, b}) EXPECT_EQ(Card(id).img->color, Color::Clear());
    } else {
      EXPECT_EQ(sound.source3->clip, sound.cardShuffle);
      EXPECT_EQ(Board()->cardLeft, CardCount());
      Run(0.6);
      std::vector<std::string> drawn = DrawnPictures();
      for (int id : {a, b}) {
        EXPECT_FALSE(Card(id).turning);
        EXPECT_NEAR(Facing(Card(id)), 1, 1e-3);
        EXPECT_EQ(drawn[static_cast<std::size_t>(id)], Board()->CardBack()) << "turned back";
      }
    }
  }
}

TEST_F(PictureMatch, TheWinIsReportedWhenTheLastPairMatchesNotAfterItsFade) {
  PlayLevel(1);
  WaitForHiddenCards();
  // SolveAll does not wait for verdicts between pairs, so several flips overlap and the last tap
  // comes well before the last match.
  int last = SolveAll();
  double lastTap = world.time();
  ASSERT_TRUE(RunUntil([&] { return !Lines("result").empty(); }, 2));
  double won = TimeOf("result", "\"outcome\":\"win\"");
  // The half second is the last card's flip; a win held back for the fade would come seconds
  // later.
  EXPECT_NEAR(won - lastTap, 0.5, 0.03);
  EXPECT_FALSE(Board()->gameStart);
  EXPECT_EQ(Board()->cardLeft, 0);
  EXPECT_GT(Card(last).img->color.a, 0.9f) << "the last pair has only begun to fade";
  Run(3.0);
  // Still a single line once the fade has ended, so the win is not reported twice.
  EXPECT_EQ(Lines("result").size(), 1u);
  EXPECT_EQ(Card(last).img->color, Color::Clear());
  EXPECT_TRUE(hub().winPanel->gameObject().activeInHierarchy());
}

// The board has no countdown: a win is rated by its mismatched pairs, whatever the time it took,
// and the win panel names the measure.
TEST_F(PictureMatch, AWinIsRatedByItsMismatchesAndThePanelSaysSo) {
  // Level 1 deals 8 cards, so 4 pairs: up to 4 mismatches earn three stars, 5 earn two and 9 earn
  // one. The exact step from two stars to one, somewhere from 6 to 9, is not pinned down here.
  struct Case {
    const char* what;
    int mismatches;
    double pause;  // seconds of thought before the solve
    int stars;
    const char* line;
    const char* rule;
  };
  const char* kThree = "\nAt most one mismatch a pair: all three stars!";
  const char* kShort = "\nThe third star allows 4 mismatches at most";
  const Case cases[] = {
      {"flawless and quick", 0, 0, 3, "Solved with no mismatches", kThree},
      {"flawless after a long look", 0, 10, 3, "Solved with no mismatches", kThree},
      {"one mismatch", 1, 0, 3, "Solved with 1 mismatch", kThree},
      {"one mismatch a pair", 4, 0, 3, "Solved with 4 mismatches", kThree},
      {"five mismatches of four pairs", 5, 0, 2, "Solved with 5 mismatches", kShort},
      {"nine mismatches of four pairs", 9, 0, 1, "Solved with 9 mismatches", kShort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayLevel(1);
    WaitForHiddenCards();
    // Each call returns only when its cards lie face down again, so the next one can pick from the
    // whole board.
    for (int i = 0; i < c.mismatches; ++i) Mismatch();
    std::vector<DrawCommand> count = DrawnBy(world, "MismatchCount");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count.front().text, "Mismatches: " + std::to_string(c.mismatches)) << "seen during play";
    Run(c.pause);
    SolveAll();
    ASSERT_TRUE(RunUntil([&] { return hub().winPanel->gameObject().activeInHierarchy(); }, 3));
    // The solve taps true partners only, so it must add nothing to the count.
    EXPECT_EQ(Board()->mismatches, c.mismatches);
    EXPECT_EQ(hub().winPanel->rewardStar, c.stars);
    Text* said = world.Find("StarsEarned")->GetComponent<Text>();
    EXPECT_EQ(said->text, std::string(c.line) + c.rule);
    Run(2.5);
  }
}

}  // namespace
