/*
 * Checks the static rating and formatting functions of the timer and the names of the game types,
 * with no hub or clock running.
 */
#include <gtest/gtest.h>

#include "hub/GameType.h"
#include "hub/Timer.h"

using namespace mh;

struct StarCase {
  float remaining, total;
  int stars;
};
void PrintTo(const StarCase& c, std::ostream* os) { *os << c.remaining << " of " << c.total; }

class StarRating : public ::testing::TestWithParam<StarCase> {};
TEST_P(StarRating, StrictThirds) { EXPECT_EQ(Timer::Stars(GetParam().remaining, GetParam().total), GetParam().stars); }
INSTANTIATE_TEST_SUITE_P(Table, StarRating,
                         ::testing::Values(StarCase{45, 60, 3}, StarCase{40, 60, 2}, StarCase{40.01f, 60, 3},
                                           StarCase{20, 60, 1}, StarCase{30.5f, 60, 2}, StarCase{0, 60, 1}));

// Fractions are dropped, so 75.9 becomes 75 s, or 01:15. Minutes may pass two digits, and a
// negative time shows as zero.
TEST(TimerFormat, MinutesAndSecondsRoundedDown) {
  EXPECT_EQ(Timer::Format(75.9f), "01:15");
  EXPECT_EQ(Timer::Format(5), "00:05");
  EXPECT_EQ(Timer::Format(6000), "100:00");
  EXPECT_EQ(Timer::Format(59.99f), "00:59");
  EXPECT_EQ(Timer::Format(-1), "00:00");
}

// Stored levels are looked up by such a name, so changing a spelling would lose track of saved
// values.
TEST(GameTypeNames, NamesAreStoredDataAndEventStems) {
  EXPECT_STREQ(GameTypeName(GameType::KniefHit), "KniefHit");
  EXPECT_STREQ(GameTypeName(GameType::DumbbellPres), "DumbbellPres");
  EXPECT_STREQ(GameTypeName(GameType::NailHammer), "NailHammer");
  EXPECT_EQ(GameEventName(GameType::SwapCup, "_start"), "game_swapcup_start");
  EXPECT_EQ(GameTypeFromName("MatchChallenge"), GameType::MatchChallenge);
  EXPECT_FALSE(GameTypeFromName("matchchallenge"));
  // The round trip needs enum values that run from 0 without gaps.
  for (int i = 0; i < kGameTypeCount; ++i)
    EXPECT_EQ(GameTypeFromName(GameTypeName(static_cast<GameType>(i))), static_cast<GameType>(i));
}
