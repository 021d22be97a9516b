// The simulated AppLovin plugin: answers per the AppLovin policy of AdSimulation.
#include "platform/adsdk/AdSimulation.h"
#include "platform/adsdk/AppLovin.h"
#include "platform/adsdk/SdkDispatcher.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace mh::adsdk::applovin {

namespace {
constexpr AdNetworkId kNet = AdNetworkId::AppLovin;
constexpr const char* kZone = "default";

// One per process, so it outlives a World; only ResetForTests clears it.
struct Sim {
  AppLovin::State state;
  std::uint64_t banner = 0;  // surface, once the banner was first shown
};
Sim& S() {
  static Sim s;
  return s;
}

// Sends an event text to the registered listener object, as found now.
void Send(const std::string& ev) {
  // The event is dropped silently when there is no world, listener name, object or receiver. The
  // lookup happens per event, so a listener created after the load was posted still gets the
  // answer.
  World* world = World::Current();
  if (!world || S().state.listenerName.empty()) return;
  GameObject* obj = world->Find(S().state.listenerName);
  if (!obj) return;
  if (auto* receiver = obj->GetComponent<AppLovinEventReceiver>()) receiver->Receive(ev);
}

// No fill and a network error both count as not filled, because the plugin has one failure text
// per format.
bool Filled() { return AdSimulation::Get().DrawLoad(kNet) == AdSimulation::LoadOutcome::Filled; }
double Latency() { return AdSimulation::Get().policy(kNet).loadLatency; }

// Copies position and visibility from the state to the surface, and does nothing while there is no
// surface; a position set earlier is applied by ShowAd. The floats are codes compared exactly:
// (-20000, -50000) gives Left and Bottom, while any other x means Center and any other y means
// Top.
void PlaceBanner() {
  BannerSurface* s = AdSimulation::Get().surface(S().banner);
  if (!s) return;
  const float x = S().state.posX, y = S().state.posY;
  s->horizontal = x == AppLovin::AD_POSITION_LEFT    ? HAnchor::Left
                  : x == AppLovin::AD_POSITION_RIGHT ? HAnchor::Right
                                                     : HAnchor::Center;
  s->vertical = y == AppLovin::AD_POSITION_BOTTOM ? VAnchor::Bottom : VAnchor::Top;
  s->visible = S().state.bannerShown;
}

void LoadBanner() {
  SdkDispatcher::Post(Latency(), [] {
    // Looked up at delivery, since the surface may have been removed during the latency. In that
    // case no outcome is drawn and no event is sent.
    BannerSurface* s = AdSimulation::Get().surface(S().banner);
    if (!s) return;
    if (!Filled()) {
      Send("LOADBANNERFAILED");
      return;
    }
    s->loaded = true;
    // Visibility follows bannerShown, so a banner hidden while loading loads but stays hidden.
    PlaceBanner();
    Send("LOADEDBANNER");
  });
}
}  // namespace

void AppLovin::SetSdkKey(const std::string& key) { S().state.sdkKey = key; }
void AppLovin::InitializeSdk() {
  AdSimulation::Get().Note("applovin.init " + S().state.sdkKey);
  // Takes effect at once, without latency or event. The loads test it at delivery, so initializing
  // while a load is pending still counts.
  S().state.initialized = true;
}
void AppLovin::SetTestAdsEnabled(const std::string& enabled) { S().state.testAds = enabled; }
void AppLovin::SetAdListener(const std::string& objectName) { S().state.listenerName = objectName; }

void AppLovin::SetAdPosition(float x, float y) {
  S().state.posX = x;
  S().state.posY = y;
  PlaceBanner();
}

void AppLovin::ShowAd() {
  AdSimulation::Get().Note("applovin.banner.show");
  S().state.bannerShown = true;
  BannerSurface* s = AdSimulation::Get().surface(S().banner);
  // The surface is created on the first show and reused afterwards.
  if (!s) {
    BannerSurface fresh;
    fresh.network = kNet;
    fresh.adUnit = kZone;
    S().banner = AdSimulation::Get().AddSurface(fresh);
    PlaceBanner();
    LoadBanner();
    return;
  }
  if (!s->loaded) LoadBanner();  // an earlier load failed: try again
  PlaceBanner();
}

void AppLovin::HideAd() {
  AdSimulation::Get().Note("applovin.banner.hide");
  // The surface and its loaded flag stay, so the next ShowAd needs no new load.
  S().state.bannerShown = false;
  PlaceBanner();
}

void AppLovin::PreloadInterstitial() {
  AdSimulation::Get().Note("applovin.interstitial.load");
  SdkDispatcher::Post(Latency(), [] {
    if (!S().state.initialized || !Filled()) {
      Send("LOADINTERFAILED");
      return;
    }
    S().state.interstitialReady = true;
    Send("LOADEDINTER");
  });
}

bool AppLovin::HasPreloadedInterstitial() { return S().state.interstitialReady; }

void AppLovin::ShowInterstitial() {
  if (!S().state.interstitialReady) return;
  // Cleared before presenting: one load pays for one show, even if the show fails.
  S().state.interstitialReady = false;
  FullScreenHooks hooks;
  hooks.opened = [] { Send("DISPLAYEDINTER"); };
  hooks.closed = [](bool) { Send("HIDDENINTER"); };
  hooks.failed = [](const std::string&) { Send("DISPLAYFAILEDINTER"); };
  AdSimulation::Get().Present(kNet, FullScreenFormat::Interstitial, kZone, std::move(hooks));
}

void AppLovin::LoadRewardedInterstitial() {
  AdSimulation::Get().Note("applovin.rewarded.load");
  SdkDispatcher::Post(Latency(), [] {
    if (!S().state.initialized || !Filled()) {
      Send("LOADREWARDEDFAILED");
      return;
    }
    S().state.rewardedReady = true;
    Send("LOADEDREWARDED");
  });
}

bool AppLovin::IsIncentInterstitialReady() { return S().state.rewardedReady; }

void AppLovin::ShowRewardedInterstitial() {
  if (!S().state.rewardedReady) {
    AdSimulation::Get().Note("applovin.rewarded.show (not ready)");
    // Zero delay still goes through the queue, so the listener hears of the failure in a later
    // frame, after this call has returned. ShowInterstitial, by contrast, returns silently.
    SdkDispatcher::Post(0, [] { Send("DISPLAYFAILEDREWARDED"); });
    return;
  }
  S().state.rewardedReady = false;
  FullScreenHooks hooks;
  hooks.opened = [] { Send("DISPLAYEDREWARDED"); };
  hooks.reward = [] { Send("REWARDAPPROVED"); };
  hooks.closed = [](bool) { Send("HIDDENREWARDED"); };
  hooks.failed = [](const std::string&) { Send("DISPLAYFAILEDREWARDED"); };
  AdSimulation::Get().Present(kNet, FullScreenFormat::Rewarded, kZone, std::move(hooks));
}

const AppLovin::State& AppLovin::state() { return S().state; }

void AppLovin::ResetForTests() {
  // Must come before the state is cleared, which forgets the surface id.
  AdSimulation::Get().RemoveSurface(S().banner);
  S() = {};
}

}  // namespace mh::adsdk::applovin
