// The human player model's hand: reaction, tap rate, aim and release errors, and how skill
// scales them; and what it sees: the drawn frame only.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "content/Catalogue.h"
#include "hub/GameInitializer.h"
#include "hub/human/HumanParams.h"
#include "hub/human/HumanPlayer.h"
#include "hub/human/Perception.h"
#include "support/HubFixture.h"
#include "support/TapGameFixture.h"

namespace mhtest {
namespace {

using mh::human::HumanParams;
using mh::human::HumanPlayer;

struct Stats {
  double mean = 0, sd = 0;
};
Stats Of(const std::vector<double>& v) {
  Stats s;
  s.mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
  for (double x : v) s.sd += (x - s.mean) * (x - s.mean);
  s.sd = std::sqrt(s.sd / static_cast<double>(v.size()));
  return s;
}

// The finger's moves as the world would receive them, with the time of each.
struct Hand {
  mh::World world;
  mh::GameInitializer* driver = world.CreateObject("Driver")->AddComponent<mh::GameInitializer>();
  std::vector<std::pair<double, mh::Vec2>> taps;
  std::vector<double> releases;
  double now = 0;
  mh::BotContext context{world, *driver,
                         [this](mh::Vec2 p) {
                           taps.push_back({now, p});
                         },
                         [](mh::Vec2) {}, [this] { releases.push_back(now); }};
  void Run(HumanPlayer& player, double until) {
    for (; now < until; now += 1.0 / 240) player.Update(context, now);
  }
};

TEST(HumanPlayer, ReactsAboutAQuarterSecondLateAndMissesByAboutTwelvePixels) {
  Hand hand;
  HumanPlayer player(HumanParams{}, 7);
  std::vector<double> delays, misses;
  for (int i = 0; i < 400; ++i) {
    const double seen = hand.now;
    player.Update(hand.context, seen);
    player.Tap({540, 960});
    hand.Run(player, seen + 1);
    ASSERT_EQ(hand.taps.size(), static_cast<std::size_t>(i + 1));
    delays.push_back(hand.taps.back().first - seen);
    misses.push_back(hand.taps.back().second.x - 540);
  }
  Stats reaction = Of(delays), aim = Of(misses);
  EXPECT_NEAR(reaction.mean, 0.25, 0.01);
  EXPECT_NEAR(reaction.sd, 0.05, 0.01);
  EXPECT_NEAR(aim.mean, 0, 2);
  EXPECT_NEAR(aim.sd, 12, 1.5);
}

TEST(HumanPlayer, TapsAtMostSixTimesASecondAndReleasesAroundTheIntendedMoment) {
  Hand hand;
  HumanPlayer player(HumanParams{}, 3);
  for (int i = 0; i < 20; ++i) player.TapAt({540, 960}, 0);
  hand.Run(player, 5);
  ASSERT_EQ(hand.taps.size(), 20u);
  for (std::size_t i = 1; i < hand.taps.size(); ++i)
    EXPECT_GE(hand.taps[i].first - hand.taps[i - 1].first, 1.0 / 6 - 1.0 / 240) << "tap " << i;  // one tick

  // A tap planned and then dropped never happened: the next may come as soon as the hand allows.
  const double now = hand.now;
  player.TapAt({540, 960}, now + 2);
  player.Forget();
  player.TapAt({540, 960}, now + 0.5);
  hand.Run(player, now + 3);
  ASSERT_EQ(hand.taps.size(), 21u);
  EXPECT_NEAR(hand.taps.back().first, now + 0.5, 1.0 / 240);

  std::vector<double> late;
  for (int i = 0; i < 300; ++i) {
    const double start = hand.now;
    player.HoldAt({540, 960}, start);
    player.ReleaseAt(start + 0.5);
    hand.Run(player, start + 1.2);
    late.push_back(hand.releases.back() - (start + 0.5));
  }
  EXPECT_NEAR(Of(late).sd, 0.06, 0.012);
}

TEST(HumanParams, SkillScalesEveryDelayAndErrorTogether) {
  struct Case {
    double skill, reaction, aim, taps;
  };
  for (Case c : {Case{0.5, 0.25, 12, 6}, Case{1, 0.125, 6, 12}, Case{0, 0.5, 24, 3}, Case{2, 0.125, 6, 12}}) {
    HumanParams p = HumanParams::Scaled(c.skill);
    EXPECT_NEAR(p.reactionSeconds, c.reaction, 1e-9) << c.skill;
    EXPECT_NEAR(p.aimSigmaPixels, c.aim, 1e-9) << c.skill;
    EXPECT_NEAR(p.maxTapsPerSecond, c.taps, 1e-9) << c.skill;
  }
}

// What the model sees of picture match: the faces while the cards are drawn face up, then the
// backs; never the faces of cards lying face down.
class HumanSight : public TapGameFixture {
 protected:
  void SetUp() override { StartHub(mh::content::ShippedCatalogue()); }
};

TEST_F(HumanSight, SeesTheFacesOnlyWhileTheyAreDrawn) {
  PlayLevel(mh::GameType::PictureMatch, 1);
  auto faces = [&] {
    const mh::human::Perception seen = mh::human::Perception::Of(world);
    int n = 0;
    for (const mh::human::Seen* s : seen.Named("Picture")) n += s->image.rfind("emoji:", 0) == 0 ? 1 : 0;
    return n;
  };
  auto backs = [&] { return mh::human::Perception::Of(world).WithImage("picture_match_back").size(); };
  ASSERT_TRUE(RunUntil([&] { return faces() > 0; }, 3)) << "the preview shows the faces";
  EXPECT_EQ(backs(), 0u);
  ASSERT_TRUE(RunUntil([&] { return faces() == 0; }, 5)) << "then the cards turn";
  EXPECT_GT(backs(), 0u);
}

}  // namespace
}  // namespace mhtest
