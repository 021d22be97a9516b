// The simulated Google Mobile Ads SDK: loads and shows per the AdMob policy of AdSimulation.
#include <algorithm>

#include "platform/adsdk/AdSimulation.h"
#include "platform/adsdk/GoogleMobileAds.h"
#include "platform/adsdk/SdkDispatcher.h"

namespace mh::adsdk::gma {

namespace {
constexpr AdNetworkId kNet = AdNetworkId::Admob;
constexpr int kScreenWidthDp = 360;  // the 1080-pixel reference canvas at 3x density

// Process-wide options and the response counter, shared by all the ad types here.
struct SdkState {
  bool pauseOnBackground = false;
  bool mainThreadEvents = false;
  int nextResponse = 1;
};
SdkState& State() {
  static SdkState s;
  return s;
}

std::string UnitText(const AdUnitId& unit) { return unit ? *unit : "(none)"; }

// The outcome of one load: an error, or none when an ad was filled.
std::optional<LoadAdError> DrawLoad(const AdUnitId& unit) {
  // A missing or empty unit fails before the simulation is asked, so it takes no outcome from the
  // policy.
  if (!unit || unit->empty()) return LoadAdError{1, "Invalid request: the ad unit ID is missing."};
  switch (AdSimulation::Get().DrawLoad(kNet)) {
    case AdSimulation::LoadOutcome::Filled:
      return std::nullopt;
    case AdSimulation::LoadOutcome::NoFill:
      return LoadAdError{3, "No fill."};
    case AdSimulation::LoadOutcome::NetworkError:
      return LoadAdError{2, "Network error."};
  }
  return std::nullopt;
}

// Numbers run sim-1, sim-2 and so on across the full-screen formats. Only a filled load with a
// callback takes one, so failures leave no gaps.
ResponseInfo NextResponse() { return {"sim-" + std::to_string(State().nextResponse++), "SimulatedAdmobAdapter"}; }

// Together with Vertical this splits a position into two anchors: TopRight gives Right and Top,
// and Bottom gives Center and Bottom. Only Center is centered both ways.
HAnchor Horizontal(AdPosition p) {
  switch (p) {
    case AdPosition::TopLeft:
    case AdPosition::BottomLeft:
      return HAnchor::Left;
    case AdPosition::TopRight:
    case AdPosition::BottomRight:
      return HAnchor::Right;
    default:
      return HAnchor::Center;
  }
}
VAnchor Vertical(AdPosition p) {
  switch (p) {
    case AdPosition::Bottom:
    case AdPosition::BottomLeft:
    case AdPosition::BottomRight:
      return VAnchor::Bottom;
    case AdPosition::Center:
      return VAnchor::Center;
    default:
      return VAnchor::Top;
  }
}

// The common load of the three full-screen formats. The callback gets either an ad or an error,
// never both, and it receives the only owning pointer: if it keeps no copy, the ad is gone when it
// returns.
template <class Ad>
void LoadFullScreen(const char* format, const AdUnitId& unit, typename Ad::LoadCallback callback) {
  AdSimulation::Get().Note(std::string("admob.") + format + ".load " + UnitText(unit));
  SdkDispatcher::Post(AdSimulation::Get().policy(kNet).loadLatency, [unit, callback = std::move(callback)] {
    // Drawn before the callback is tested, so a load without a callback still takes its outcome
    // and later loads see the same sequence.
    std::optional<LoadAdError> error = DrawLoad(unit);
    if (!callback) return;
    if (error)
      callback(nullptr, error);
    else
      callback(std::make_shared<Ad>(unit, NextResponse()), std::nullopt);
  });
}
}  // namespace

const char* AdPositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return "Top";
    case AdPosition::Bottom:
      return "Bottom";
    case AdPosition::TopLeft:
      return "TopLeft";
    case AdPosition::TopRight:
      return "TopRight";
    case AdPosition::BottomLeft:
      return "BottomLeft";
    case AdPosition::BottomRight:
      return "BottomRight";
    case AdPosition::Center:
      return "Center";
  }
  return "Top";
}

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
  if (width == FullWidth || width <= 0) width = kScreenWidthDp;
  // Integer 15 percent of the width, held within 50 to 90. Full width gives 360 * 15 / 100 = 54;
  // width 320 gives 48, raised to 50; width 728 gives 109, lowered to 90.
  int height = std::clamp(width * 15 / 100, 50, 90);
  return {width, height, Type::AnchoredAdaptive};
}

std::string LoadAdError::ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }

std::string ResponseInfo::ToString() const {
  return "{ \"ResponseId\": \"" + responseId + "\", \"MediationAdapterClassName\": \"" + adapterClassName + "\" }";
}

// ---- MobileAds ------------------------------------------------------------------------------

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  AdSimulation::Get().Note("admob.init");
  // The status passed is the default one, so initialization reports ready whatever the load policy
  // says.
  SdkDispatcher::Post(AdSimulation::Get().policy(kNet).initLatency, [cb = std::move(onComplete)] {
    if (cb) cb(InitializationStatus{});
  });
}
void MobileAds::SetiOSAppPauseOnBackground(bool pause) { State().pauseOnBackground = pause; }
void MobileAds::RaiseAdEventsOnMainThread(bool value) { State().mainThreadEvents = value; }
bool MobileAds::pauseOnBackground() { return State().pauseOnBackground; }
bool MobileAds::raiseAdEventsOnMainThread() { return State().mainThreadEvents; }
void MobileAds::ResetForTests() { State() = {}; }

// ---- BannerView -----------------------------------------------------------------------------

BannerView::BannerView(AdUnitId adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {
  // The surface is registered at construction with its size and anchors; LoadAd later fills it
  // through the id in surface_.
  BannerSurface s;
  s.network = kNet;
  s.adUnit = UnitText(adUnitId_);
  s.width = size.width;
  s.height = size.height;
  s.horizontal = Horizontal(position);
  s.vertical = Vertical(position);
  surface_ = AdSimulation::Get().AddSurface(std::move(s));
}

std::shared_ptr<BannerView> BannerView::Create(const AdUnitId& adUnitId, AdSize size, AdPosition position) {
  AdSimulation::Get().Note("admob.banner.create " + UnitText(adUnitId) + " " + std::to_string(size.width) + "x" +
                           std::to_string(size.height) + " " + AdPositionName(position));
  // make_shared cannot reach the private constructor. The view must be owned by a shared_ptr,
  // because LoadAd relies on weak_from_this.
  return std::shared_ptr<BannerView>(new BannerView(adUnitId, size, position));
}

// Covers a view that is dropped without Destroy, so its surface does not outlive it.
BannerView::~BannerView() { AdSimulation::Get().RemoveSurface(surface_); }

void BannerView::LoadAd(const AdRequest& request) {
  if (destroyed_) return;
  std::string note = "admob.banner.load " + UnitText(adUnitId_);
  // Extras is a sorted map, so the note lists the pairs in key order whatever order they were
  // added in.
  for (auto& [k, v] : request.Extras) note += " " + k + "=" + v;
  AdSimulation::Get().Note(note);
  if (auto* s = AdSimulation::Get().surface(surface_)) s->extras = request.Extras;
  // A pending load must not keep the view alive. The lock below also holds the view while its
  // listeners run, even if one of them drops the last outside reference.
  std::weak_ptr<BannerView> weak = weak_from_this();
  SdkDispatcher::Post(AdSimulation::Get().policy(kNet).loadLatency, [weak] {
    auto self = weak.lock();
    // Destroy leaves the object alive for its holders, so a lock alone would not stop a late
    // answer.
    if (!self || self->destroyed_) return;
    std::optional<LoadAdError> error = DrawLoad(self->adUnitId_);
    if (error) {
      self->OnBannerAdLoadFailed.Invoke(*error);
      return;
    }
    // The surface is updated before the event, so a listener sees the loaded state and may call
    // Hide without it being overwritten. A Hide made during the load is kept through hidden_.
    if (auto* s = AdSimulation::Get().surface(self->surface_)) {
      s->loaded = true;
      s->visible = !self->hidden_;
    }
    self->OnBannerAdLoaded.Invoke();
  });
}

void BannerView::Show() {
  if (destroyed_) return;
  hidden_ = false;
  if (auto* s = AdSimulation::Get().surface(surface_)) s->visible = true;
}

void BannerView::Hide() {
  if (destroyed_) return;
  hidden_ = true;
  if (auto* s = AdSimulation::Get().surface(surface_)) s->visible = false;
}

void BannerView::Destroy() {
  if (destroyed_) return;
  // Set first, so later calls on this view do nothing and a load still in the queue is ignored.
  // Removing the listeners also releases what they captured.
  destroyed_ = true;
  AdSimulation::Get().Note("admob.banner.destroy " + UnitText(adUnitId_));
  AdSimulation::Get().RemoveSurface(surface_);
  OnBannerAdLoaded.RemoveAllListeners();
  OnBannerAdLoadFailed.RemoveAllListeners();
}

// ---- full-screen ads ------------------------------------------------------------------------

void FullScreenAd::Present(int format, std::function<void()> onReward) {
  // Never set back, so an ad can be presented once, even when the presentation fails; another show
  // needs a newly loaded ad.
  shown_ = true;
  // life_ is a member, so it expires with the ad. The hooks hold it weakly and test it before
  // touching `this`, which would dangle if the owner released the ad while it was on screen.
  std::weak_ptr<char> life = life_;
  FullScreenHooks hooks;
  hooks.opened = [this, life] {
    if (!life.expired()) OnAdFullScreenContentOpened.Invoke();
  };
  hooks.reward = [life, onReward = std::move(onReward)] {
    if (!life.expired() && onReward) onReward();
  };
  hooks.closed = [this, life](bool) {
    if (!life.expired()) OnAdFullScreenContentClosed.Invoke();
  };
  hooks.failed = [this, life](const std::string& message) {
    if (!life.expired()) OnAdFullScreenContentFailed.Invoke(AdError{4, message});
  };
  // The format travels as an int because the header does not know FullScreenFormat; the Show
  // methods cast from that enum, so the value is valid here.
  AdSimulation::Get().Present(kNet, static_cast<FullScreenFormat>(format), UnitText(adUnitId_), std::move(hooks));
}

void InterstitialAd::Load(const AdUnitId& adUnitId, const AdRequest&, LoadCallback callback) {
  LoadFullScreen<InterstitialAd>("interstitial", adUnitId, std::move(callback));
}
void InterstitialAd::Show() {
  // A second Show, or one after Destroy, is ignored without an event. No reward callback is
  // passed, so the reward hook does nothing.
  if (CanShowAd()) Present(static_cast<int>(FullScreenFormat::Interstitial), nullptr);
}
void InterstitialAd::Destroy() {
  // Bars later shows only. An ad already presented still reports its events, because the hooks
  // test life_ and not this flag.
  destroyed_ = true;
  AdSimulation::Get().Note("admob.interstitial.destroy " + UnitText(adUnitId_));
}

void RewardedAd::Load(const AdUnitId& adUnitId, const AdRequest&, LoadCallback callback) {
  LoadFullScreen<RewardedAd>("rewarded", adUnitId, std::move(callback));
}
void RewardedAd::Show(std::function<void(const Reward&)> onUserEarnedReward) {
  if (!CanShowAd()) return;
  // Wraps the caller's callback to supply the default Reward, which is 1 of type "coins". It runs
  // once per reward hook call, so a repeated reward event reaches the app repeatedly.
  Present(static_cast<int>(FullScreenFormat::Rewarded), [cb = std::move(onUserEarnedReward)] {
    if (cb) cb(Reward{});
  });
}

void AppOpenAd::Load(const AdUnitId& adUnitId, const AdRequest&, LoadCallback callback) {
  LoadFullScreen<AppOpenAd>("app-open", adUnitId, std::move(callback));
}
void AppOpenAd::Show() {
  // Works as the interstitial does: shown at most once, with no reward.
  if (CanShowAd()) Present(static_cast<int>(FullScreenFormat::AppOpen), nullptr);
}

}  // namespace mh::adsdk::gma
