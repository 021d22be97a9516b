// The course as a person meets it: the countdown waits for the pick, the ball that rolls is
// the ball picked, no press climbs out of the course, and a ball that leaves it anyway loses.
#include "ball_run/BallRunFixture.h"
#include "hub/LosePanel.h"
#include "hub/Timer.h"
#include "platform/render/RenderList.h"
#include "platform/render/Sprite.h"

namespace mhtest {
namespace {

using BallRunCourse = BallRunFixture;

TEST_F(BallRunCourse, TheCountdownWaitsFullWhileTheChooserIsOpenAndStartsWithThePick) {
  PlayLevel(1);
  mh::Timer& timer = *hub().timer;
  const float total = hub().currentGame->gameTime;
  Run(total + 5);  // longer than the whole countdown, still choosing
  EXPECT_FALSE(timer.timerIsRunning);
  EXPECT_FLOAT_EQ(timer.timeRemaining, total);
  EXPECT_EQ(timer.timeText->text, mh::Timer::Format(total));
  EXPECT_TRUE(Lines("result").empty()) << "no \"Time's up!\" behind the chooser";
  Pick(2);
  EXPECT_TRUE(timer.timerIsRunning);
  Run(3);
  EXPECT_NEAR(timer.timeRemaining, total - 3.3f, 0.05f);
}

TEST_F(BallRunCourse, TheRollingBallWearsThePicturePickedInTheChooser) {
  for (int pick = 0; pick < static_cast<int>(mh::ball_run::Themes().size()); ++pick) {
    SCOPED_TRACE(pick);
    PlayLevel(1);
    Pick(pick);
    const std::string picture = mh::Sprite(mh::ball_run::Themes()[static_cast<std::size_t>(pick)].picture).image;
    std::vector<std::string> faces;  // what the ball on the track shows
    for (const mh::DrawCommand& c : mh::BuildRenderList(world).commands)
      if (c.space == mh::DrawSpace::World && c.source == "Face") faces.push_back(c.image);
    EXPECT_EQ(faces, std::vector<std::string>{picture});
    hub().Home();
    Run(3);
  }
}

TEST_F(BallRunCourse, TappingOnceASecondStaysUnderTheLidAndMeetsTheWinWall) {
  PlayLevel(1);
  Pick(1);
  float highest = 0;
  for (int i = 0; i < 40 && Lines("result").empty(); ++i) {
    sim.pointer().Tap({540, 700});
    for (int s = 0; s < 60; ++s) {
      sim.Step();
      highest = std::max(highest, BallAt().y);
    }
  }
  EXPECT_LE(highest, mh::ball_run::kCeiling) << "held under the beams' top";
  EXPECT_EQ(Lines("result", "\"outcome\":\"win\"").size(), 1u);
  EXPECT_TRUE(Lines("result", "\"outcome\":\"lose\"").empty());
}

TEST_F(BallRunCourse, ABallThatLeavesTheCourseAnywayLosesAtOnce) {
  struct Case {
    const char* what;
    mh::Vec3 to;
  };
  for (Case c : {Case{"over the top", {0, mh::ball_run::kWinHeight + 1, 20}}, Case{"off the side", {6, 1, 20}},
                 Case{"through the floor", {0, -4, 20}}}) {
    SCOPED_TRACE(c.what);
    PlayLevel(1);
    Pick(1);
    std::size_t losses = Lines("result", "\"outcome\":\"lose\"").size();
    ball().rb->SetConstraints(mh::RigidbodyConstraints::FreezeAll);
    ball().transform().SetPosition(c.to);
    sim.Step();
    sim.Step();
    EXPECT_EQ(Lines("result", "\"outcome\":\"lose\"").size(), losses + 1);
    EXPECT_EQ(hub().currentGame->loseReason, mh::ball_run::kOffCourse);
    ASSERT_TRUE(RunUntil([&] { return hub().losePanel->gameObject().activeSelf(); }, 3));
    hub().Home();
    Run(3);
  }
}

}  // namespace
}  // namespace mhtest
