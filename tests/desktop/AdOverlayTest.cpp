/*
 * Drives the overlay that draws simulated adverts in the desktop window and takes the player's
 * clicks for them. Full-screen adverts are presented through AdSimulation, time is moved on by
 * hand, and the tests read the overlay's draw list and count the callbacks that come back. A click
 * or the back key only asks for the close: the tests run one more frame before they look for its
 * effect. Banners and MRECs need no frames; they are added as surfaces and checked by where their
 * labels are drawn.
 */
#include <gtest/gtest.h>

#include "platform/adsdk/AdSimulation.h"
#include "platform/adsdk/SdkDispatcher.h"
#include "platform/adsdk/SimulatedSdks.h"
#include "platform/backend/sdl/AdOverlay.h"
#include "platform/core/World.h"

using namespace mh;
using namespace mh::adsdk;

namespace {

// Counters instead of flags, so a callback that came twice would show.
struct Events {
  int opened = 0, rewards = 0, closed = 0;
  bool completed = false;
};

class AdOverlayTest : public ::testing::Test {
 protected:
  // AdSimulation is reached through one shared Get(), so each test resets it before starting and
  // again when it ends. HandOverToPlayer comes after the reset and leaves closing the adverts to
  // the clicks and keys sent here.
  AdOverlayTest() {
    ResetSimulatedSdks();
    world.System<SdkDispatcher>();
    sdl::AdOverlay::HandOverToPlayer();
  }
  ~AdOverlayTest() override { ResetSimulatedSdks(); }
  void Show(FullScreenFormat f) {
    // The callbacks capture this and write into ev, so they must not run once the fixture is gone.
    AdSimulation::Get().Present(AdNetworkId::Unity, f, "unit-1",
                                {[this] { ++ev.opened; },
                                 [this] { ++ev.rewards; },
                                 [this](bool done) {
                                   ++ev.closed;
                                   ev.completed = done;
                                 },
                                 {}});
  }
  // Moves time on by n steps of dt seconds, a tenth by default, so Frames(30) is three seconds.
  // The overlay goes first in each step, then the world.
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) {
      overlay.Advance(dt);
      world.Frame(dt);
    }
  }
  // Draws into a fresh list and compares the whole text of a command, so "Reward in 5 s" does not
  // match a longer label.
  bool HasText(const std::string& text) const {
    RenderList l;
    overlay.Append(l);
    for (auto& c : l.commands)
      if (c.kind == DrawKind::Text && c.text == text) return true;
    return false;
  }
  World world;
  sdl::AdOverlay overlay;
  Events ev;
};

TEST_F(AdOverlayTest, InterstitialWaitsForThePlayersCloseClick) {
  Show(FullScreenFormat::Interstitial);
  Frames(100);  // the player does nothing for ten seconds: it stays up
  EXPECT_TRUE(overlay.covering());
  EXPECT_EQ(ev.opened, 1);
  EXPECT_TRUE(HasText("Test interstitial"));
  Rect close;
  ASSERT_TRUE(overlay.closeButton(&close));
  // True means the overlay took the click, not that the advert closed; the next line checks that
  // it still covers.
  EXPECT_TRUE(overlay.PointerDown({540, 960}));  // a click on the advert is swallowed
  EXPECT_TRUE(overlay.covering());
  EXPECT_TRUE(overlay.PointerDown(close.center()));
  // The close reaches the callbacks with this frame, so the checks come after it.
  Frames(1);
  EXPECT_FALSE(overlay.covering());
  EXPECT_EQ(ev.closed, 1);
  EXPECT_EQ(ev.rewards, 0);
  EXPECT_FALSE(overlay.PointerDown({540, 960}));  // the game gets the pointer again
}

TEST_F(AdOverlayTest, RewardedCountsDownThenItsClosePays) {
  Show(FullScreenFormat::Rewarded);
  Frames(1);
  Rect close;
  EXPECT_FALSE(overlay.closeButton(&close));
  // The figures fit five seconds rounded up: after 0.1 s there are 4.9 left, shown as 5, and after
  // 3.1 s there are 1.9 left, shown as 2.
  EXPECT_TRUE(HasText("Reward in 5 s"));
  Frames(30);
  EXPECT_TRUE(HasText("Reward in 2 s"));
  EXPECT_FALSE(overlay.closeButton(&close));
  Frames(21);
  // 52 frames have passed by now, 5.2 seconds, so the countdown is over and the button is there.
  ASSERT_TRUE(overlay.closeButton(&close));
  overlay.PointerDown(close.center());
  Frames(1);
  EXPECT_EQ(ev.rewards, 1);
  EXPECT_EQ(ev.closed, 1);
  EXPECT_TRUE(ev.completed);
  EXPECT_FALSE(overlay.covering());
}

TEST_F(AdOverlayTest, TheBackKeyClosesAnAdvertOnlyOnceItsCloseButtonShows) {
  EXPECT_FALSE(overlay.CloseByBackKey()) << "no advert: the key is the game's";
  Show(FullScreenFormat::Rewarded);
  Frames(1);
  // Taken but without effect: the key must neither reach the game nor cut the countdown short.
  EXPECT_TRUE(overlay.CloseByBackKey()) << "the covering advert takes the key";
  Frames(1);
  EXPECT_TRUE(overlay.covering()) << "the countdown still runs";
  EXPECT_FALSE(overlay.TakeClosed());
  Frames(50);
  EXPECT_TRUE(overlay.CloseByBackKey());
  Frames(1);
  EXPECT_FALSE(overlay.covering());
  EXPECT_EQ(ev.rewards, 1);
  // TakeClosed gave false while the countdown ran, and gives true now that the back key has closed
  // the advert.
  EXPECT_TRUE(overlay.TakeClosed()) << "a session records the close";
}

TEST_F(AdOverlayTest, BannersAndMrecsAreLabelledBoxesAtTheirAnchors) {
  auto& sim = AdSimulation::Get();
  BannerSurface banner;
  banner.network = AdNetworkId::Admob;
  banner.vertical = VAnchor::Bottom;
  banner.visible = banner.loaded = true;
  sim.AddSurface(banner);
  BannerSurface mrec;
  mrec.network = AdNetworkId::AppLovin;
  mrec.width = 300;
  mrec.height = 250;
  mrec.vertical = VAnchor::Center;
  mrec.visible = mrec.loaded = true;
  sim.AddSurface(mrec);
  // A loaded surface that is not visible must draw nothing; with its label the count below would
  // be three.
  BannerSurface hidden = banner;
  hidden.visible = false;
  sim.AddSurface(hidden);
  RenderList l;
  overlay.Append(l);
  std::vector<Rect> labels;
  for (auto& c : l.commands)
    if (c.kind == DrawKind::Text) labels.push_back(c.Bounds());
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_TRUE(HasText("Test banner · admob"));
  EXPECT_TRUE(HasText("Test MREC · applovin"));
  EXPECT_NEAR(labels[0].yMin, 6, 1);  // along the bottom edge, 320 x 50 dp at 3 canvas px each
  // The label is 6 px in from its box on either side: 320 x 3 = 960, less 12. The MREC's is 300 x
  // 3 = 900, less 12.
  EXPECT_NEAR(labels[0].width(), 960 - 12, 1);
  EXPECT_NEAR(labels[1].center().y, 960, 1);
  EXPECT_NEAR(labels[1].width(), 900 - 12, 1);
}

TEST_F(AdOverlayTest, AnMrecAtTheBannersEdgeStandsClearOfTheBanner) {
  for (VAnchor edge : {VAnchor::Bottom, VAnchor::Top}) {
    // Clears the surfaces of the first edge; otherwise the second pass would find four labels.
    ResetSimulatedSdks();
    auto& sim = AdSimulation::Get();
    BannerSurface banner;
    banner.vertical = edge;
    banner.visible = banner.loaded = true;
    sim.AddSurface(banner);
    // Copied from the banner, so it has the same edge and would lie over it if both were simply
    // placed there.
    BannerSurface mrec = banner;
    mrec.width = 300;
    mrec.height = 250;
    sim.AddSurface(mrec);
    RenderList l;
    overlay.Append(l);
    std::vector<Rect> labels;
    for (auto& c : l.commands)
      if (c.kind == DrawKind::Text) labels.push_back(c.Bounds());
    ASSERT_EQ(labels.size(), 2u);
    const Rect& b = labels[0];
    const Rect& m = labels[1];
    // Either one may be nearer the edge; what counts is that their vertical ranges do not touch.
    EXPECT_TRUE(m.yMin > b.yMax || m.yMax < b.yMin)
        << "MREC " << m.yMin << ".." << m.yMax << " banner " << b.yMin << ".." << b.yMax;
  }
}

}  // namespace
