/*
 * Loads, shows and reloads Google Mobile Ads banners, MRECs, interstitials, rewarded videos and
 * app-open ads. Full-screen ads run in a cycle: a load stores the ad and attaches listeners, and
 * closing the ad or failing to present it starts the next load. Banner and MREC views stay until
 * they are destroyed or rebuilt, and a failed load is repeated on the same view. Failed loads go
 * through RecheckAfterFailure with one counter per format, which a successful load resets. SDK
 * callbacks hold the adapter weakly, because the adapter owns the ads and a strong capture in
 * their listeners would form a cycle that never frees either.
 */
#include "ads/adapters/AdmobAdsController.h"

#include "platform/core/Log.h"
#include "platform/device/DeviceServices.h"

namespace TessaroStudio {

namespace gma = mh::adsdk::gma;
using mh::Log;

gma::AdPosition AdmobAdsController::MapPosition(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return gma::AdPosition::Top;
    case AdPosition::TopLeft:
      return gma::AdPosition::TopLeft;
    case AdPosition::TopRight:
      return gma::AdPosition::TopRight;
    case AdPosition::Bottom:
      return gma::AdPosition::Bottom;
    case AdPosition::BottomLeft:
      return gma::AdPosition::BottomLeft;
    case AdPosition::BottomRight:
      return gma::AdPosition::BottomRight;
  }
  // Reached only by a value outside the enum, such as a bad integer cast from settings; it falls
  // back to Top.
  return gma::AdPosition::Top;
}

gma::AdSize AdmobAdsController::MapSize(BannerAdSize size) {
  switch (size) {
    case BannerAdSize::StandardBanner:
      return gma::AdSize::Banner();
    case BannerAdSize::AdaptiveBanner:
      // FullWidth asks for an anchored banner as wide as the screen, with the height chosen by the
      // SDK for the current orientation.
      return gma::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(gma::AdSize::FullWidth);
    case BannerAdSize::LargeBanner:
      return gma::AdSize::MediumRectangle();
  }
  return gma::AdSize::Banner();
}

// Device local time as a time_t, used both to stamp and to test the app-open expiry. Both sides
// must come from this clock, or the comparison in ShowAppOpenAd means nothing.
std::time_t AdmobAdsController::Now() {
  std::tm local = mh::Device::Get().LocalNow();
  return std::mktime(&local);
}

// Works for the three full-screen ad types, which share these event names; banner views have other
// events and are detached by hand. It must run before the handler ids are overwritten by the next
// ad's, since the ids are the only way to remove the old listeners.
template <class Ad>
void AdmobAdsController::Detach(Ad& ad, const Handlers& h) {
  ad.OnAdFullScreenContentClosed.RemoveListener(h.closed);
  ad.OnAdFullScreenContentOpened.RemoveListener(h.opened);
  ad.OnAdFullScreenContentFailed.RemoveListener(h.failed);
}

// ---- initialisation ---------------------------------------------------------------------------

void AdmobAdsController::Init() {
  Log::Info("AdmobAdsController Init() Called!");
  // The test ids must be in place before Initialize, because its callback starts loads that read
  // them. Test mode overwrites the configured ids, so isTestMode has to be cleared before Init for
  // those to be used.
  if (isTestMode) {
    bannerId = kTestBannerId;
    interstitialId = kTestInterstitialId;
    mrecId = kTestMrecId;
    rewardedVideoId = kTestRewardedId;
    appOpenAdId = kTestAppOpenId;
  }
  gma::MobileAds::SetiOSAppPauseOnBackground(true);
  // The retry counters, handler ids and ad pointers have no locks, so the listeners must run on
  // the main thread.
  gma::MobileAds::RaiseAdEventsOnMainThread(true);
  auto weak = WeakSelf(this);
  gma::MobileAds::Initialize([weak](const gma::InitializationStatus&) {
    auto self = weak.lock();
    if (!self) return;
    Log::Info("ADMOB INITIALIZATION SUCCESS...");
    // Only these two formats are requested up front. Banners and MRECs load on their first show,
    // and a rewarded video on LoadRewardedVideo or on a show that finds none ready.
    self->LoadAppOpenAd();
    self->LoadInterstitial();
  });
}

// ---- banners ----------------------------------------------------------------------------------

void AdmobAdsController::ShowBanner(int id, BannerAdSize size, AdPosition position, bool isCollabsible) {
  // The three settings are stored first because LoadAndShowBanner and BannerRequest read them from
  // the fields. They also remain in force for a later ShowBanner(id) that has to create a view.
  // Unlike that overload, this one rebuilds an existing view, as size and position are given at
  // creation.
  bannerAdSize = MapSize(size);
  bannerAdPosition = MapPosition(position);
  allowBannerCollabsible = isCollabsible;
  LoadAndShowBanner(id);
}

// Reads bannerAdPosition, so the position must be set first. The extra names the edge the
// collapsible banner is anchored to: TopRight gives "top", BottomLeft gives "bottom". Without the
// collapsible flag the request goes out with no extras.
gma::AdRequest AdmobAdsController::BannerRequest() const {
  gma::AdRequest request;
  if (allowBannerCollabsible) {
    const bool top = bannerAdPosition == gma::AdPosition::Top || bannerAdPosition == gma::AdPosition::TopLeft ||
                     bannerAdPosition == gma::AdPosition::TopRight;
    request.Extras["collapsible"] = top ? "top" : "bottom";
  }
  return request;
}

// Hooks the retry logic to one view and records the listener ids under its banner id, so
// LoadAndShowBanner can remove them later. Call it before LoadAd, so that the listeners are there
// for the result.
void AdmobAdsController::AttachBannerHandlers(int id, gma::BannerView& view) {
  auto weak = WeakSelf(this);
  Handlers h;
  h.loaded = view.OnBannerAdLoaded.AddListener([weak] {
    Log::Info("Banner Loaded event received.");
    if (auto self = weak.lock()) ResetRecheck(self->bannerRecheckCounter);
  });
  h.failed = view.OnBannerAdLoadFailed.AddListener([weak, id](const gma::LoadAdError& error) {
    Log::Info("Banner Failed to load: " + error.ToString());
    auto self = weak.lock();
    if (!self) return;
    self->RecheckAfterFailure(self->bannerRecheckCounter, "banner", [admob = self.get(), id] {
      // The view is looked up again when the timer fires, since DestroyBanner may have removed it
      // during the pause. A rebuilt view under the same id is found too, and gets its own saved
      // request.
      auto it = admob->bannerViews.find(id);
      if (it != admob->bannerViews.end()) it->second->LoadAd(admob->bannerRequests_[id]);
    });
  });
  bannerHandlers_[id] = h;
}

// Replaces any view under this id with a new one built from the current banner settings. No Show
// call follows, as a Google banner view appears by itself once its ad has loaded.
void AdmobAdsController::LoadAndShowBanner(int id) {
  if (auto it = bannerViews.find(id); it != bannerViews.end()) {
    const Handlers& h = bannerHandlers_[id];
    // The old view loses its listeners before it goes, so a late answer to its load can't reset or
    // raise the counter that the new view uses.
    it->second->OnBannerAdLoaded.RemoveListener(h.loaded);
    it->second->OnBannerAdLoadFailed.RemoveListener(h.failed);
    it->second->Destroy();
    bannerViews.erase(it);
  }
  auto view = gma::BannerView::Create(bannerId, bannerAdSize, bannerAdPosition);
  AttachBannerHandlers(id, *view);
  gma::AdRequest request = BannerRequest();
  view->LoadAd(request);
  // Kept for retries: a later ShowBanner for another id may change the shared settings, but this
  // view must still repeat the request it was built with.
  bannerRequests_[id] = std::move(request);
  bannerViews[id] = std::move(view);
}

// An existing view is shown again as it is, without a new load. For an unknown id a view is
// created with the last settings, which are a standard banner at the top until the other overload
// has run.
void AdmobAdsController::ShowBanner(int id) {
  if (auto it = bannerViews.find(id); it != bannerViews.end())
    it->second->Show();
  else
    LoadAndShowBanner(id);
}

void AdmobAdsController::HideBanner(int id) {
  if (auto it = bannerViews.find(id); it != bannerViews.end()) it->second->Hide();
}

void AdmobAdsController::DestroyBanner(int id) {
  // An unknown id is ignored. Erasing the view also turns a pending retry for it into a no-op, and
  // makes the next ShowBanner create a new one.
  if (auto it = bannerViews.find(id); it != bannerViews.end()) {
    it->second->Destroy();
    bannerViews.erase(it);
    bannerHandlers_.erase(id);
    bannerRequests_.erase(id);
  }
}

// ---- interstitial -----------------------------------------------------------------------------

void AdmobAdsController::LoadInterstitial() {
  if (interstitial) {
    // With its closed and failed listeners removed, the old ad can't start a second load beside
    // this one.
    Detach(*interstitial, interstitialHandlers_);
    interstitial->Destroy();
  }
  auto weak = WeakSelf(this);
  gma::InterstitialAd::Load(
      interstitialId, gma::AdRequest{},
      [weak](std::shared_ptr<gma::InterstitialAd> ad, const std::optional<gma::LoadAdError>& error) {
        auto self = weak.lock();
        if (!self) return;
        // A load ends in one of three ways: an error, which is retried after a pause; neither ad
        // nor error, which is only logged; or an ad, which is stored and given its listeners.
        if (error) {
          Log::Error("Interstitial ad failed to load an ad with error : " + error->ToString());
          self->RecheckAfterFailure(self->interRecheckCounter, "interstitial", [admob = self.get()] {
            // Checked again when the timer fires, because a load started elsewhere may have
            // succeeded during the pause and its ad must not be thrown away.
            if (!admob->IsInterstitialLoaded()) admob->LoadInterstitial();
          });
          return;
        }
        if (!ad) {
          Log::Error("Unexpected error: Interstitial load event fired with null ad and null error.");
          return;
        }
        ResetRecheck(self->interRecheckCounter);
        self->interstitial = ad;
        Handlers& h = self->interstitialHandlers_;
        // An ad that failed to present cannot be shown again: a fresh one replaces it.
        h.failed = ad->OnAdFullScreenContentFailed.AddListener([weak](const gma::AdError& e) {
          Log::Info("Interstitial Failed to load: " + e.GetMessage());
          if (auto again = weak.lock()) again->LoadInterstitial();
        });
        h.closed = ad->OnAdFullScreenContentClosed.AddListener([weak] {
          Log::Info("Interstitial Closed event received.");
          if (auto again = weak.lock()) again->LoadInterstitial();
        });
      });
}

bool AdmobAdsController::IsInterstitialLoaded() { return interstitial && interstitial->CanShowAd(); }

// Without a ready ad this call only starts a load; nothing is shown when that load finishes, so
// the caller has to ask again.
void AdmobAdsController::ShowInterstitial() {
  if (IsInterstitialLoaded())
    interstitial->Show();
  else
    LoadInterstitial();
}

// ---- rewarded video ---------------------------------------------------------------------------

void AdmobAdsController::LoadRewardedVideo() {
  // The old ad is detached but not destroyed, and rewardBasedVideo holds it until a loaded one
  // takes its place. Detach leaves the reward callback given to Show alone, so a reward notice
  // that comes after the close can still reach RunReward.
  if (rewardBasedVideo) Detach(*rewardBasedVideo, rewardedHandlers_);
  auto weak = WeakSelf(this);
  gma::RewardedAd::Load(rewardedVideoId, gma::AdRequest{},
                        [weak](std::shared_ptr<gma::RewardedAd> ad, const std::optional<gma::LoadAdError>& error) {
                          auto self = weak.lock();
                          if (!self) return;
                          if (error) {
                            Log::Error("Rewarded ad failed to load an ad with error : " + error->ToString());
                            self->RecheckAfterFailure(self->rewardedRecheckCounter, "rewarded", [admob = self.get()] {
                              if (!admob->IsRewardedVideoLoaded()) admob->LoadRewardedVideo();
                            });
                            return;
                          }
                          if (!ad) {
                            Log::Error("Unexpected error: Rewarded load event fired with null ad and null error.");
                            return;
                          }
                          ResetRecheck(self->rewardedRecheckCounter);
                          self->rewardBasedVideo = ad;
                          Handlers& h = self->rewardedHandlers_;
                          h.closed = ad->OnAdFullScreenContentClosed.AddListener([weak] {
                            if (auto again = weak.lock()) again->LoadRewardedVideo();
                          });
                          h.failed = ad->OnAdFullScreenContentFailed.AddListener([weak](const gma::AdError& e) {
                            Log::Info("Rewarded Ad Failed to load: " + e.GetMessage());
                            if (auto again = weak.lock()) again->LoadRewardedVideo();
                          });
                        });
}

bool AdmobAdsController::IsRewardedVideoLoaded() { return rewardBasedVideo && rewardBasedVideo->CanShowAd(); }

// Needs a non-null rewardBasedVideo, which both callers ensure through IsRewardedVideoLoaded. They
// must also arm the reward first, since RunReward ignores a notice while unarmed.
void AdmobAdsController::ShowRewarded() {
  auto weak = WeakSelf(this);
  rewardBasedVideo->Show([weak](const gma::Reward&) {
    if (auto self = weak.lock()) self->RunReward();
  });
}

void AdmobAdsController::ShowRewardedVideo(std::function<void()> onVideoComplete) {
  // With no ad ready the new callback is not stored; any earlier one stays in place, and a load
  // begins.
  if (!IsRewardedVideoLoaded()) {
    LoadRewardedVideo();
    return;
  }
  ArmReward(std::move(onVideoComplete));
  ShowRewarded();
}

void AdmobAdsController::ShowRewardedVideo() {
  if (!IsRewardedVideoLoaded()) {
    LoadRewardedVideo();
    return;
  }
  // Reuses the callback of the last show that had one. If callback A was passed earlier, a reward
  // in this show runs A again; if none was ever passed, RunReward finds it empty and calls
  // nothing.
  RearmReward();
  ShowRewarded();
}

// ---- app-open ---------------------------------------------------------------------------------

void AdmobAdsController::LoadAppOpenAd() {
  if (appOpenAd) Detach(*appOpenAd, appOpenHandlers_);
  auto weak = WeakSelf(this);
  gma::AppOpenAd::Load(appOpenAdId, gma::AdRequest{},
                       [weak](std::shared_ptr<gma::AppOpenAd> ad, const std::optional<gma::LoadAdError>& error) {
                         auto self = weak.lock();
                         if (!self) return;
                         if (error) {
                           Log::Error("App open ad failed to load an ad with error : " + error->ToString());
                           self->RecheckAfterFailure(self->appOpenRecheckCounter, "app-open", [admob = self.get()] {
                             if (!admob->IsAppOpenAdLoaded()) admob->LoadAppOpenAd();
                           });
                           return;
                         }
                         if (!ad) {
                           Log::Error("Unexpected error: App open ad load event fired with null ad and null error.");
                           return;
                         }
                         ResetRecheck(self->appOpenRecheckCounter);
                         Log::Info("App open ad loaded with response : " + ad->GetResponseInfo().ToString());
                         self->appOpenAd = ad;
                         // Set together with appOpenAd, so the expiry belongs to the stored ad.
                         // Four hours become 14400 s: an ad loaded at 10:00 can be shown until
                         // just before 14:00.
                         self->appOpenExpireTime =
                             Now() + std::chrono::duration_cast<std::chrono::seconds>(APP_OPEN_TIMEOUT).count();
                         Handlers& h = self->appOpenHandlers_;
                         h.closed = ad->OnAdFullScreenContentClosed.AddListener([weak] {
                           Log::Info("App-Open ad closed.");
                           auto again = weak.lock();
                           if (!again) return;
                           // Cleared before the reload, so the next ad can be shown as soon as it
                           // arrives.
                           again->isShowingAppOpenAd = false;
                           again->LoadAppOpenAd();
                         });
                         h.opened = ad->OnAdFullScreenContentOpened.AddListener([weak] {
                           Log::Info("Displayed app open ad");
                           if (auto again = weak.lock()) again->isShowingAppOpenAd = true;
                         });
                         h.failed = ad->OnAdFullScreenContentFailed.AddListener([weak](const gma::AdError& e) {
                           Log::Info("Failed to present the ad (reason: " + e.GetMessage() + ")");
                           if (auto again = weak.lock()) again->LoadAppOpenAd();
                         });
                       });
}

bool AdmobAdsController::IsAppOpenAdLoaded() { return appOpenAd && appOpenAd->CanShowAd(); }

void AdmobAdsController::ShowAppOpenAd() {
  if (isShowingAppOpenAd) {
    Log::Info("App Open Ad already showing...");
    return;
  }
  // An ad may still report that it can be shown after its time is up, so the expiry is tested
  // separately. An expired ad falls through to a fresh load, which replaces it on success.
  if (IsAppOpenAdLoaded() && appOpenExpireTime && Now() < *appOpenExpireTime) {
    appOpenAd->Show();
    return;
  }
  Log::Info("App Open Ad is not available or expired! Attempting to load new ad.");
  LoadAppOpenAd();
}

// ---- MREC -------------------------------------------------------------------------------------

void AdmobAdsController::AttachMrecHandlers(gma::BannerView& view) {
  auto weak = WeakSelf(this);
  mrecHandlers_.loaded = view.OnBannerAdLoaded.AddListener([weak] {
    Log::Info("MREC Ad Loaded event received.");
    if (auto self = weak.lock()) ResetRecheck(self->mrecRecheckCounter);
  });
  mrecHandlers_.failed = view.OnBannerAdLoadFailed.AddListener([weak](const gma::LoadAdError& error) {
    Log::Info("MREC Ad Failed to load: " + error.ToString());
    auto self = weak.lock();
    if (!self) return;
    self->RecheckAfterFailure(self->mrecRecheckCounter, "MREC", [admob = self.get()] {
      // DestroyMREC may have cleared the view during the pause; the retry then does nothing.
      if (admob->mrecAdView) admob->mrecAdView->LoadAd(gma::AdRequest{});
    });
  });
}

void AdmobAdsController::ShowMREC(AdPosition position) {
  // Stored before LoadAndShowMREC, which reads the field when it creates the view.
  mrecAdPosition = MapPosition(position);
  if (mrecAdView)
    mrecAdView->Show();
  else
    LoadAndShowMREC();
}

void AdmobAdsController::LoadAndShowMREC() {
  if (mrecAdView) {
    mrecAdView->OnBannerAdLoaded.RemoveListener(mrecHandlers_.loaded);
    mrecAdView->OnBannerAdLoadFailed.RemoveListener(mrecHandlers_.failed);
    mrecAdView->Destroy();
  }
  mrecAdView = gma::BannerView::Create(mrecId, gma::AdSize::MediumRectangle(), mrecAdPosition);
  // Attached before LoadAd, so even an immediate failure is counted and retried.
  AttachMrecHandlers(*mrecAdView);
  mrecAdView->LoadAd(gma::AdRequest{});
  Log::Info("Showing MREC ad...");
}

void AdmobAdsController::HideMREC() {
  if (!mrecAdView) return;
  mrecAdView->Hide();
  Log::Info("Hiding Large Banner ad...");
}

void AdmobAdsController::DestroyMREC() {
  if (!mrecAdView) return;
  mrecAdView->Destroy();
  // The null pointer is what tells the other MREC methods that no view exists: ShowMREC builds a
  // new one, while HideMREC and a pending retry do nothing.
  mrecAdView = nullptr;
  Log::Info("Destroying Large Banner ad...");
}

}  // namespace TessaroStudio
