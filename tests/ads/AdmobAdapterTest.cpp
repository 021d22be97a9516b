// The AdMob adapter over the simulated Google Mobile Ads SDK.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "ads/adapters/AdmobAdsController.h"
#include "platform/core/GameObject.h"

using namespace TessaroStudio;
using mh::adsdk::AdNetworkId;
using mh::adsdk::HAnchor;
using mh::adsdk::VAnchor;
using mh::adsdk::ViewerAction;

namespace {

// Tests start from an adapter with its own unit ids and no Init call; those that need a started
// SDK call InitAndSettle, the others call a load or show directly. The base class resets the
// simulated SDKs and builds the world before the adapter is made, so every test begins with no
// surfaces, no recorded calls and an empty preference store.
class AdmobAdapter : public adstest::AdsWorld {
 protected:
  AdmobAdapter() {
    admob->SetHost(world.CreateObject("Host")->AddComponent<mh::Component>());
    admob->bannerId = "banner-unit";
    admob->interstitialId = "interstitial-unit";
    admob->rewardedVideoId = "rewarded-unit";
    admob->appOpenAdId = "app-open-unit";
    admob->mrecId = "mrec-unit";
  }
  // Init, the SDK's answer and the first app-open and interstitial loads.
  void InitAndSettle() {
    // One second is 20 frames of 50 ms, enough for the SDK's answer and for loads that take about
    // half a second. The log is cleared last so that a later Lines() holds just what the test
    // itself causes.
    admob->Init();
    Run(1.0);
    log.Clear();
  }
  // Uses EXPECT because ASSERT needs a function that returns void. A failed count therefore runs
  // on, and the empty case returns a default surface instead of calling front() on an empty
  // vector.
  mh::adsdk::BannerSurface OnlySurface() {
    auto all = sim().surfaces();
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? mh::adsdk::BannerSurface{} : all.front();
  }
  // Held by shared pointer so that a test can drop the adapter while SDK answers or retries are
  // still pending.
  std::shared_ptr<AdmobAdsController> admob = std::make_shared<AdmobAdsController>();
};

// The fixture's ids and the "mine" set here must be replaced during Init, as test mode is on
// unless a test turns it off. The switch is checked before a frame has run, so it cannot depend on
// the SDK's answer.
TEST_F(AdmobAdapter, InitSwitchesToTheTestUnitsAndPreloadsAppOpenAndInterstitial) {
  admob->bannerId = "mine";
  admob->Init();
  // The success line is absent here because the SDK answers during later frames, not inside Init.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"AdmobAdsController Init() Called!"}));
  EXPECT_EQ(*admob->bannerId, AdmobAdsController::kTestBannerId);
  EXPECT_EQ(*admob->mrecId, "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(*admob->rewardedVideoId, "ca-app-pub-3940256099942544/5224354917");
  EXPECT_EQ(*admob->appOpenAdId, "ca-app-pub-3940256099942544/9257395921");
  EXPECT_EQ(*admob->interstitialId, "ca-app-pub-3940256099942544/1033173712");
  EXPECT_TRUE(mh::adsdk::gma::MobileAds::pauseOnBackground());
  EXPECT_TRUE(mh::adsdk::gma::MobileAds::raiseAdEventsOnMainThread());
  Run(1.0);
  auto lines = Lines();
  // Three lines in total: the interstitial also loaded in this second, but its success writes
  // nothing to the log.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "ADMOB INITIALIZATION SUCCESS...");
  EXPECT_EQ(lines[2],
            "App open ad loaded with response : { \"ResponseId\": \"sim-1\", \"MediationAdapterClassName\": "
            "\"SimulatedAdmobAdapter\" }");
  EXPECT_TRUE(admob->IsInterstitialLoaded());
  EXPECT_TRUE(admob->IsAppOpenAdLoaded());
  EXPECT_FALSE(admob->IsRewardedVideoLoaded());  // the manager preloads rewarded videos
  EXPECT_EQ(sim().CountCalls("admob.rewarded.load"), 0);
}

// Test mode must be turned off before Init, which is where the ids are replaced. The interstitial
// id then reaches the SDK unchanged, and the emptied app-open id ends in an error from the load
// rather than a skipped request.
TEST_F(AdmobAdapter, OutsideTestModeTheConfiguredUnitsStayAndAMissingOneFailsItsLoad) {
  admob->isTestMode = false;
  admob->interstitialId = "ca-app-pub-1/2";
  admob->appOpenAdId.reset();
  admob->Init();
  Run(1.0);
  EXPECT_EQ(sim().CountCalls("admob.interstitial.load ca-app-pub-1/2"), 1);
  EXPECT_TRUE(log.Contains(mh::LogLevel::Error,
                           "App open ad failed to load an ad with error : Code: 1, Message: Invalid request: the ad "
                           "unit ID is missing."));
}

// Both calls come before any frame, so the first view is destroyed while its load is still under
// way. That is why a single loaded line follows although two views were created.
TEST_F(AdmobAdapter, SecondBannerForAnIndexReplacesTheFirstView) {
  admob->ShowBanner(0, BannerAdSize::StandardBanner, AdPosition::Top, false);
  admob->ShowBanner(0, BannerAdSize::StandardBanner, AdPosition::Top, false);
  EXPECT_EQ(sim().CountCalls("admob.banner.create"), 2);
  EXPECT_EQ(sim().CountCalls("admob.banner.destroy"), 1);
  EXPECT_EQ(admob->bannerViews.size(), 1u);
  Run(1.0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Banner Loaded event received."}));
  EXPECT_TRUE(OnlySurface().visible);
}

struct BannerCase {
  BannerAdSize size;
  AdPosition position;
  bool collapsible;
  int width, height;
  HAnchor h;
  VAnchor v;
  const char* extra;  // "" = no collapsible extra
};

TEST_F(AdmobAdapter, BannerSizesPositionsAndCollapsibleExtraReachTheView) {
  // The collapsible extra follows the vertical edge: TopRight gives "top", BottomLeft gives
  // "bottom". The last row casts 9, outside both enums, and expects the fallback of a 320 by 50
  // banner at the top centre.
  const BannerCase cases[] = {
      {BannerAdSize::LargeBanner, AdPosition::Bottom, true, 300, 250, HAnchor::Center, VAnchor::Bottom, "bottom"},
      {BannerAdSize::StandardBanner, AdPosition::TopRight, true, 320, 50, HAnchor::Right, VAnchor::Top, "top"},
      {BannerAdSize::StandardBanner, AdPosition::TopLeft, false, 320, 50, HAnchor::Left, VAnchor::Top, ""},
      {BannerAdSize::AdaptiveBanner, AdPosition::BottomLeft, true, 360, 54, HAnchor::Left, VAnchor::Bottom, "bottom"},
      {static_cast<BannerAdSize>(9), static_cast<AdPosition>(9), true, 320, 50, HAnchor::Center, VAnchor::Top, "top"},
  };
  for (const auto& c : cases) {
    // Index 1 is reused for each row, so every show replaces the view of the row before and
    // OnlySurface finds exactly one. The 0.6 s that follow outlast the load of about half a
    // second.
    admob->ShowBanner(1, c.size, c.position, c.collapsible);
    Run(0.6);
    auto s = OnlySurface();
    SCOPED_TRACE(ToString(c.position));
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(s.horizontal, c.h);
    EXPECT_EQ(s.vertical, c.v);
    // The count comes first because operator[] would add the missing key; an absent extra is
    // compared as an empty string.
    EXPECT_EQ(s.extras.count("collapsible") ? s.extras["collapsible"] : "", c.extra);
    EXPECT_TRUE(s.loaded && s.visible);
  }
}

TEST_F(AdmobAdapter, BannerWithoutSettingsReusesTheLastSizeAndPosition) {
  admob->ShowBanner(0, BannerAdSize::AdaptiveBanner, AdPosition::BottomRight, false);
  admob->ShowBanner(3);
  ASSERT_EQ(admob->bannerViews.size(), 2u);
  EXPECT_EQ(admob->bannerViews[3]->size(), AdmobAdsController::MapSize(BannerAdSize::AdaptiveBanner));
  EXPECT_EQ(admob->bannerViews[3]->position(), mh::adsdk::gma::AdPosition::BottomRight);

  // Hidden before a frame has run, so the load finishes on a hidden view. Placement 0 is then the
  // one visible surface.
  admob->HideBanner(3);
  Run(0.6);
  EXPECT_EQ(sim().visibleSurfaces().size(), 1u);  // a hidden view stays hidden once loaded
  admob->ShowBanner(3);                           // shows the existing view, no new one
  EXPECT_EQ(sim().CountCalls("admob.banner.create"), 2);
  EXPECT_EQ(sim().visibleSurfaces().size(), 2u);
  admob->DestroyBanner(3);
  EXPECT_EQ(admob->bannerViews.count(3), 0u);
  EXPECT_EQ(sim().surfaces().size(), 1u);
}

// Having no fill is an ordinary outcome for a banner and is expected at Info, whereas a failed
// app-open load is expected at Error.
TEST_F(AdmobAdapter, BannerLoadFailureIsLoggedAtNormalLevel) {
  policy(AdNetworkId::Admob).fillRate = 0;
  admob->ShowBanner(0, BannerAdSize::StandardBanner, AdPosition::Top, false);
  Run(0.6);
  EXPECT_TRUE(log.Contains(mh::LogLevel::Info, "Banner Failed to load: Code: 3, Message: No fill."));
}

TEST_F(AdmobAdapter, AppOpenAdExpiresFourHoursAfterItsLoad) {
  InitAndSettle();
  // Moves the device clock, not engine time, by 14,460 s. The expiry must therefore be measured on
  // the device clock; running frames would not age the ad.
  device_->fixedNow += 4 * 3600 + 60;
  admob->ShowAppOpenAd();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"App Open Ad is not available or expired! Attempting to load new ad."}));
  // One load from Init and one started by the refused show. The fresh ad arrives within the next
  // second but is not shown by itself, since the show request was not kept.
  EXPECT_EQ(sim().CountCalls("admob.app-open.load"), 2);
  Run(1.0);
  EXPECT_FALSE(sim().showing());
}

TEST_F(AdmobAdapter, AppOpenAdShowsOnceAtATimeAndReloadsWhenClosed) {
  InitAndSettle();
  // A minute short of four hours, 14,340 s, and the ad is still good; together with the test above
  // this pins the limit to within two minutes.
  device_->fixedNow += 4 * 3600 - 60;
  admob->ShowAppOpenAd();
  Run(0.1);
  admob->ShowAppOpenAd();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Displayed app open ad", "App Open Ad already showing..."}));
  ASSERT_TRUE(sim().showing());
  EXPECT_EQ(sim().showing()->format, mh::adsdk::FullScreenFormat::AppOpen);
  Run(2.0);
  EXPECT_TRUE(log.Contains("App-Open ad closed."));
  EXPECT_FALSE(admob->isShowingAppOpenAd);
  EXPECT_EQ(sim().CountCalls("admob.app-open.load"), 2);
}

TEST_F(AdmobAdapter, AppOpenPresentationFailureDropsTheAdAndLoadsAFreshOne) {
  InitAndSettle();
  policy(AdNetworkId::Admob).viewer = ViewerAction::FailToPresent;
  admob->ShowAppOpenAd();
  Run(0.2);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Failed to present the ad (reason: The ad could not be presented.)"}));
  // The replacement is requested as soon as the presentation fails, but takes about half a second
  // to arrive. So the count is already 2 while no ad is loaded yet.
  EXPECT_EQ(sim().CountCalls("admob.app-open.load"), 2);
  EXPECT_FALSE(admob->IsAppOpenAdLoaded());
  Run(0.6);
  EXPECT_TRUE(admob->IsAppOpenAdLoaded());
}

TEST_F(AdmobAdapter, InterstitialReloadsWhenClosedAndAfterAFailedPresentation) {
  InitAndSettle();
  admob->ShowInterstitial();
  // The viewer watches for about two seconds, so 2.1 s covers the showing and the close. The
  // reload it triggers is the second load, after the one from Init.
  Run(2.1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Interstitial Closed event received."}));
  EXPECT_EQ(sim().CountCalls("admob.interstitial.load"), 2);
  Run(0.6);
  ASSERT_TRUE(admob->IsInterstitialLoaded());

  log.Clear();
  // Set only now, so that the first showing ran normally. The failed one must also discard its ad
  // and start the third load, or no further interstitial could be served.
  policy(AdNetworkId::Admob).viewer = ViewerAction::FailToPresent;
  admob->ShowInterstitial();
  Run(0.2);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Interstitial Failed to load: The ad could not be presented."}));
  EXPECT_FALSE(admob->IsInterstitialLoaded());
  EXPECT_EQ(sim().CountCalls("admob.interstitial.load"), 3);
  Run(0.6);
  EXPECT_TRUE(admob->IsInterstitialLoaded());
}

// Works without Init: the explicit load is the first, and the failed presentation starts the
// second. The callback given to the show is not under test.
TEST_F(AdmobAdapter, RewardedPresentationFailureLoadsAFreshOne) {
  admob->LoadRewardedVideo();
  Run(0.6);
  policy(AdNetworkId::Admob).viewer = ViewerAction::FailToPresent;
  admob->ShowRewardedVideo([] {});
  Run(0.2);
  EXPECT_TRUE(log.Contains("Rewarded Ad Failed to load: The ad could not be presented."));
  EXPECT_EQ(sim().CountCalls("admob.rewarded.load"), 2);
  Run(0.6);
  EXPECT_TRUE(admob->IsRewardedVideoLoaded());
}

// Whatever a spent ad still sends once a fresh one replaces it reaches none of the adapter's handlers.
TEST_F(AdmobAdapter, ASpentAdIsDetachedWhenAFreshOneReplacesIt) {
  // Checks the three events that a presentation can raise. The format name is added to a failure
  // message, since the same checks run for four ads.
  const auto expectDetached = [](const mh::adsdk::gma::FullScreenAd& ad, const char* format) {
    EXPECT_EQ(ad.OnAdFullScreenContentOpened.ListenerCount(), 0) << format;
    EXPECT_EQ(ad.OnAdFullScreenContentClosed.ListenerCount(), 0) << format;
    EXPECT_EQ(ad.OnAdFullScreenContentFailed.ListenerCount(), 0) << format;
  };
  InitAndSettle();
  admob->LoadRewardedVideo();
  Run(0.6);
  // Keeps hold of the first ad before the adapter replaces it, so its listener counts can still be
  // read at the end.
  const auto closedAppOpen = admob->appOpenAd;
  admob->ShowAppOpenAd();
  Run(2.1);
  ASSERT_TRUE(log.Contains("App-Open ad closed."));
  Run(0.6);
  ASSERT_TRUE(admob->IsAppOpenAdLoaded());

  policy(AdNetworkId::Admob).viewer = ViewerAction::FailToPresent;
  const auto failedAppOpen = admob->appOpenAd;
  const auto failedInterstitial = admob->interstitial;
  const auto failedRewarded = admob->rewardBasedVideo;
  // The three shows are issued in the same frame, and each fails to present. The 0.8 s afterwards
  // cover the failures and the half-second loads of the replacements.
  admob->ShowAppOpenAd();
  admob->ShowInterstitial();
  admob->ShowRewardedVideo([] {});
  Run(0.8);
  // The fresh ads must be in place before the old ones are examined, because it is the replacement
  // that is expected to detach them.
  ASSERT_TRUE(admob->IsAppOpenAdLoaded() && admob->IsInterstitialLoaded() && admob->IsRewardedVideoLoaded());
  expectDetached(*closedAppOpen, "closed app-open");
  expectDetached(*failedAppOpen, "failed app-open");
  expectDetached(*failedInterstitial, "failed interstitial");
  expectDetached(*failedRewarded, "failed rewarded");
}

TEST_F(AdmobAdapter, RewardedShowWhenNotLoadedStartsALoadAndDropsTheCallback) {
  int rewards = 0;
  admob->ShowRewardedVideo([&] { ++rewards; });
  EXPECT_EQ(sim().CountCalls("admob.rewarded.load"), 1);
  // Long enough for the load to finish and for a kept show request to have been carried out. The
  // ad is ready, nothing is on screen and nothing was paid.
  Run(5);
  EXPECT_TRUE(admob->IsRewardedVideoLoaded());
  EXPECT_FALSE(sim().showing());
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdmobAdapter, RewardReportedTwiceRunsTheCallbackOnceAndTheClosedAdReloads) {
  policy(AdNetworkId::Admob).duplicateReward = true;
  admob->LoadRewardedVideo();
  Run(0.6);
  int rewards = 0;
  admob->ShowRewardedVideo([&] { ++rewards; });
  Run(2.1);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(sim().CountCalls("admob.rewarded.load"), 2);
  Run(0.6);
  // Duplicate reports are still on, so the total of 2 shows that this second show also paid once;
  // paying on each report would give 3.
  admob->ShowRewardedVideo();  // keeps the earlier callback: it runs once for this show
  Run(2.1);
  EXPECT_EQ(rewards, 2);
}

// Skipping closes the ad without a reward, yet the close still starts the second load. Reloading
// must not depend on the reward having been earned.
TEST_F(AdmobAdapter, SkippedRewardedVideoPaysNothing) {
  policy(AdNetworkId::Admob).viewer = ViewerAction::Skip;
  admob->LoadRewardedVideo();
  Run(0.6);
  int rewards = 0;
  admob->ShowRewardedVideo([&] { ++rewards; });
  Run(2.1);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(sim().CountCalls("admob.rewarded.load"), 2);
}

TEST_F(AdmobAdapter, HiddenMrecShowsAgainWhereItWas) {
  admob->ShowMREC(AdPosition::Bottom);
  Run(0.6);
  admob->HideMREC();
  // The view already exists, so the new position is ignored: the surface stays at the bottom. This
  // call writes no second "Showing MREC ad..." line either.
  admob->ShowMREC(AdPosition::Top);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Showing MREC ad...", "MREC Ad Loaded event received.",
                                               "Hiding Large Banner ad..."}));
  auto s = OnlySurface();
  EXPECT_TRUE(s.visible);
  EXPECT_EQ(s.vertical, VAnchor::Bottom);
  EXPECT_EQ(s.width, 300);
  EXPECT_EQ(s.height, 250);
  admob->DestroyMREC();
  // With the view already gone the second call does nothing, which the single log line confirms.
  admob->DestroyMREC();
  EXPECT_EQ(log.Count("Destroying Large Banner ad..."), 1);
  EXPECT_TRUE(sim().surfaces().empty());
}

// The pause doubles with each failure: 1, 2 and 4 s for a base interval of 1 s. After the third
// counted retry it goes straight to the cap, so the fourth pause is 64 s and not 8.
TEST_F(AdmobAdapter, FailedLoadsAreRetriedWithGrowingPausesThenAtTheCapUntilOneFills) {
  admob->recheckAfterLoadFailed = true;
  admob->maxRecheckCount = 3;
  admob->recheckInterval = 1.0f;
  policy(AdNetworkId::Admob).fillRate = 0;
  admob->LoadInterstitial();  // fails at 0.5 s; retried at 1.5, 4 and 8.5 s (each fails 0.5 s later)
  // Stops just before the retry at 1.5 s, and the next 0.1 s steps just past it, so both an early
  // and a late retry would be caught.
  Run(1.45);
  EXPECT_EQ(sim().CountCalls("admob.interstitial.load"), 1);
  Run(0.1);
  EXPECT_EQ(sim().CountCalls("admob.interstitial.load"), 2);
  Run(15);
  EXPECT_EQ(sim().CountCalls("admob.interstitial.load"), 4);
  EXPECT_EQ(admob->interRecheckCounter, 4);
  EXPECT_EQ(log.Count("Interstitial ad failed to load an ad with error : Code: 3, Message: No fill."), 4);
  EXPECT_TRUE(log.Contains("Retrying interstitial load of TessaroStudio.AdmobAdsController in 1 s (attempt 1 of 3)"));
  EXPECT_TRUE(log.Contains("Retrying interstitial load of TessaroStudio.AdmobAdsController in 2 s (attempt 2 of 3)"));
  EXPECT_TRUE(log.Contains("Retrying interstitial load of TessaroStudio.AdmobAdsController in 4 s (attempt 3 of 3)"));
  EXPECT_TRUE(log.Contains(
      "Retrying interstitial load of TessaroStudio.AdmobAdsController in 64 s (attempt 4, every 64 s after 3)"));
  // Past the count the retries go on at the cap: the fourth failure (9 s) is retried at 73 s,
  // and the network fills again meanwhile.
  policy(AdNetworkId::Admob).fillRate = 1;
  // The clock stands at 16.55 s, so this runs to 73.2 s: the fifth load has been sent but needs
  // until about 73.5 s to be answered.
  Run(73.2 - 16.55);
  EXPECT_EQ(sim().CountCalls("admob.interstitial.load"), 5);
  EXPECT_FALSE(admob->IsInterstitialLoaded());
  Run(0.5);
  EXPECT_TRUE(admob->IsInterstitialLoaded());
  EXPECT_EQ(admob->interRecheckCounter, 0);
  // Far longer than the cap, so a retry left over after the fill would show up as a sixth load.
  Run(200);
  EXPECT_EQ(sim().CountCalls("admob.interstitial.load"), 5);
}

TEST_F(AdmobAdapter, RetryIntervalOfZeroWaitsAtLeastASecond) {
  admob->recheckAfterLoadFailed = true;
  admob->maxRecheckCount = 3;
  admob->recheckInterval = 0.0f;
  policy(AdNetworkId::Admob).fillRate = 0;
  admob->LoadInterstitial();  // fails at 0.5 s; retried at 1.5, 4.0 and 8.5 s
  Run(10);
  // The first load and three counted retries fit into the 10 s. The fourth failure waits for the
  // cap and adds nothing here.
  EXPECT_EQ(sim().CountCalls("admob.interstitial.load"), 4);
  EXPECT_TRUE(log.Contains("Retrying interstitial load of TessaroStudio.AdmobAdsController in 1 s (attempt 1 of 3)"));
}

TEST_F(AdmobAdapter, RetryPausesStopGrowingAtSixtyFourSeconds) {
  admob->recheckAfterLoadFailed = true;
  admob->maxRecheckCount = 5;
  admob->recheckInterval = 20.0f;
  policy(AdNetworkId::Admob).fillRate = 0;
  admob->LoadRewardedVideo();
  // Steps the world directly in coarser frames, covering 300 s in 1000 frames. With pauses of 20,
  // 40, 64, 64 and 64 s the retries fall at about 20.5, 61, 125.5, 190 and 254.5 s, which makes
  // six loads; the next would come near 319 s.
  for (int i = 0; i < 1000; ++i) world.Frame(0.3);
  EXPECT_EQ(sim().CountCalls("admob.rewarded.load"), 6);
  // The third pause would double to 80 s and is cut to 64. The first digit of each pause selects
  // the attempt number expected in its message: 2 for the first, 4 for the second, 6 for the
  // third.
  for (const char* pause : {"20", "40", "64"})
    EXPECT_TRUE(log.Contains(std::string("Retrying rewarded load of TessaroStudio.AdmobAdsController in ") + pause +
                             " s (attempt " +
                             (pause[0] == '2'   ? "1"
                              : pause[0] == '4' ? "2"
                                                : "3") +
                             " of 5)"));
  EXPECT_TRUE(log.Contains("Retrying rewarded load of TessaroStudio.AdmobAdsController in 64 s (attempt 5 of 5)"));
}

TEST_F(AdmobAdapter, WithoutRetrySettingsAFailedLoadIsNotCountedOrRetried) {
  policy(AdNetworkId::Admob).fillRate = 0;
  admob->LoadAppOpenAd();
  Run(10);
  EXPECT_EQ(sim().CountCalls("admob.app-open.load"), 1);
  EXPECT_EQ(admob->appOpenRecheckCounter, 0);
}

TEST_F(AdmobAdapter, AnswersForAGoneAdapterAreDropped) {
  admob->Init();
  // Dropped before the SDK has answered. The answer must find the adapter gone and do nothing: no
  // success line and no first loads.
  admob.reset();
  Run(2.0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"AdmobAdsController Init() Called!"}));
}

TEST_F(AdmobAdapter, APendingRetryOfAGoneAdapterIsDropped) {
  admob->recheckAfterLoadFailed = true;
  policy(AdNetworkId::Admob).fillRate = 0;
  admob->LoadRewardedVideo();
  Run(0.6);  // failed; the retry waits a second
  // Proves that a retry is pending before the adapter goes; without it the final count of one load
  // would pass for the wrong reason.
  ASSERT_EQ(admob->rewardedRecheckCounter, 1);
  admob.reset();
  Run(2.0);
  EXPECT_EQ(sim().CountCalls("admob.rewarded.load"), 1);
}

}  // namespace
