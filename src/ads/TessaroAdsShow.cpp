// The manager's public face: show, hide, destroy, load and readiness operations, in both
// addressing forms, with one log line per step.
#include <functional>

#include "ads/AdLogLines.h"
#include "ads/TessaroAds.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TessaroStudio {

using mh::Log;
using namespace loglines;

namespace {
// The three forms differ only in the placement field: absent, a position, or a name. They are
// called before any check, so refused requests appear in the trace too.
void TraceCall(const char* call) { mh::Trace::Emit("ad", {{"call", call}}); }
void TraceCall(const char* call, int index) { mh::Trace::Emit("ad", {{"call", call}, {"placement", index}}); }
void TraceCall(const char* call, PlacementName name) {
  mh::Trace::Emit("ad", {{"call", call}, {"placement", ToString(name)}});
}
// Meaningful only inside a catch block, where there is a current exception to describe.
std::string CurrentError() { return DescribeException(std::current_exception()); }
}  // namespace

// ---- addressing -----------------------------------------------------------------------------

bool TessaroAds::InRange(int index) const {
  // The size is cast to int so that a negative index is compared as a signed number. With 3
  // placements, 0 to 2 pass, while -1 and 3 are refused with a warning.
  if (index >= 0 && index < static_cast<int>(placements.size())) return true;
  // Callers are meant to stay inside the placements; a configuration with fewer of them than
  // the app expects must not take the app down.
  Log::Warning(std::string(kWarning) + "Scene index " + std::to_string(index) + " lies outside the " +
               std::to_string(placements.size()) + " placements");
  return false;
}

// The first match wins, so a later placement with the same name can be reached only by its
// position. Returns -1 when there is none.
int TessaroAds::IndexOf(PlacementName name) const {
  for (std::size_t i = 0; i < placements.size(); ++i)
    if (placements[i].name == name) return static_cast<int>(i);
  return -1;
}

// The check here lets the At methods index the placements without one of their own; any new caller
// of them must check first.
void TessaroAds::ByPosition(const char* call, int index, const std::function<void(int)>& atPosition) {
  TraceCall(call, index);
  if (InRange(index)) atPosition(index);
}

// An unknown name is dropped without a log line, and only the trace shows the call. A bad
// position, by contrast, gets a warning from InRange.
void TessaroAds::ByName(const char* call, PlacementName name, const std::function<void(int)>& atPosition) {
  TraceCall(call, name);
  const int i = IndexOf(name);
  if (i >= 0) atPosition(i);
}

// The bound call runs before ByPosition returns, so holding a bare this pointer is enough. The
// banner, MREC and interstitial forms below all follow this pattern.
void TessaroAds::ShowBanner(int sceneIndex) {
  ByPosition("ShowBanner", sceneIndex, std::bind_front(&TessaroAds::ShowBannerAt, this));
}
void TessaroAds::ShowBanner(PlacementName sceneName) {
  ByName("ShowBanner", sceneName, std::bind_front(&TessaroAds::ShowBannerAt, this));
}
void TessaroAds::HideBanner(int sceneIndex) {
  ByPosition("HideBanner", sceneIndex, std::bind_front(&TessaroAds::HideBannerAt, this));
}
void TessaroAds::HideBanner(PlacementName sceneName) {
  ByName("HideBanner", sceneName, std::bind_front(&TessaroAds::HideBannerAt, this));
}
void TessaroAds::DestroyBanner(int sceneIndex) {
  ByPosition("DestroyBanner", sceneIndex, std::bind_front(&TessaroAds::DestroyBannerAt, this));
}
void TessaroAds::DestroyBanner(PlacementName sceneName) {
  ByName("DestroyBanner", sceneName, std::bind_front(&TessaroAds::DestroyBannerAt, this));
}
void TessaroAds::ShowMREC(int placementIndex) {
  ByPosition("ShowMREC", placementIndex, std::bind_front(&TessaroAds::ShowMRECAt, this));
}
void TessaroAds::ShowMREC(PlacementName placementName) {
  ByName("ShowMREC", placementName, std::bind_front(&TessaroAds::ShowMRECAt, this));
}
void TessaroAds::HideMREC(int placementIndex) {
  ByPosition("HideMREC", placementIndex, std::bind_front(&TessaroAds::HideMRECAt, this));
}
void TessaroAds::HideMREC(PlacementName placementName) {
  ByName("HideMREC", placementName, std::bind_front(&TessaroAds::HideMRECAt, this));
}
void TessaroAds::DestroyMREC(int placementIndex) {
  ByPosition("DestroyMREC", placementIndex, std::bind_front(&TessaroAds::DestroyMRECAt, this));
}
void TessaroAds::DestroyMREC(PlacementName placementName) {
  ByName("DestroyMREC", placementName, std::bind_front(&TessaroAds::DestroyMRECAt, this));
}
void TessaroAds::ShowInterstitial(int sceneIndex) {
  ByPosition("ShowInterstitial", sceneIndex, std::bind_front(&TessaroAds::ShowInterstitialAt, this));
}
void TessaroAds::ShowInterstitial(PlacementName sceneName) {
  ByName("ShowInterstitial", sceneName, std::bind_front(&TessaroAds::ShowInterstitialAt, this));
}

// Capturing by reference and moving the callback out is sound because ByPosition runs the lambda
// at most once, and before this method returns.
void TessaroAds::ShowRewardedVideo(int sceneIndex, Callback _onRewarded) {
  ByPosition("ShowRewardedVideo", sceneIndex, [&](int i) { ShowRewardedVideoAt(i, std::move(_onRewarded)); });
}
void TessaroAds::ShowRewardedVideo(PlacementName sceneName, Callback _onRewarded) {
  ByName("ShowRewardedVideo", sceneName, [&](int i) { ShowRewardedVideoAt(i, std::move(_onRewarded)); });
}

bool TessaroAds::IsInterstitialLoaded(int sceneIndex) {
  TraceCall("IsInterstitialLoaded", sceneIndex);
  // The range test must come first: IsInterstitialLoadedAt indexes the placements directly.
  return InRange(sceneIndex) && IsInterstitialLoadedAt(sceneIndex);
}

bool TessaroAds::IsInterstitialLoaded(PlacementName sceneName) {
  return IsLoadedByName("IsInterstitialLoaded", sceneName, &TessaroAds::IsInterstitialLoadedAt);
}

// Takes a member pointer so that both formats share the look-up. Unlike ByName it logs an unknown
// name, and it answers false, as for an ad that is not loaded.
bool TessaroAds::IsLoadedByName(const char* call, PlacementName name, bool (TessaroAds::*atPosition)(int)) {
  TraceCall(call, name);
  int i = IndexOf(name);
  if (i < 0) {
    Log::Info(std::string(kError) + "Scene/Placeholder not found! <color=blue>");
    return false;
  }
  return (this->*atPosition)(i);
}

bool TessaroAds::IsRewardedVideoLoaded(int sceneIndex) {
  TraceCall("IsRewardedVideoLoaded", sceneIndex);
  return InRange(sceneIndex) && IsRewardedVideoLoadedAt(sceneIndex);
}

bool TessaroAds::IsRewardedVideoLoaded(PlacementName sceneName) {
  return IsLoadedByName("IsRewardedVideoLoaded", sceneName, &TessaroAds::IsRewardedVideoLoadedAt);
}

// ---- banners and MRECs ----------------------------------------------------------------------

void TessaroAds::ShowBannerAt(int i) {
  // Once ads are stopped the request ends without a log line; the trace entry has already been
  // written.
  if (stopShowingAds) return;
  const Placement& p = placements[i];
  AdNetworkBase* adapter = FindBannerAdNetwork(p.bannerAd);
  if (!adapter) {
    Log::Info(NotFound("banner ad network", ToString(p.bannerAd), i));
    return;
  }
  try {
    // The success line is written before the attempt, so a show that throws leaves both this line
    // and the failure line in the log.
    Log::Info(Success("Showing banner ad", adapter->QualifiedName(), i));
    adapter->ShowBanner(i, p.bannerAdSize, p.bannerAdPosition, p.allowBannerCollabsible);
  } catch (...) {
    Log::Info(Failure("showing banner ad network", adapter->QualifiedName(), CurrentError()));
  }
}

// Does not look at stopShowingAds, because HideAllAds raises that flag first and then relies on
// this method to take the banners down.
void TessaroAds::HideBannerAt(int i) {
  AdNetworkBase* adapter = FindBannerAdNetwork(placements[i].bannerAd);
  if (!adapter) {
    Log::Info(NotFound("banner ad network", ToString(placements[i].bannerAd), i));
    return;
  }
  Log::Info(Success("Hiding banner ad", adapter->QualifiedName(), i));
  adapter->HideBanner(i);
}

// The position goes to the adapter because one adapter serves every placement of its network and
// has to know which banner is meant.
void TessaroAds::DestroyBannerAt(int i) {
  AdNetworkBase* adapter = FindBannerAdNetwork(placements[i].bannerAd);
  if (!adapter) {
    Log::Info(NotFound("banner ad network", ToString(placements[i].bannerAd), i));
    return;
  }
  Log::Info(Success("Destroying banner ad", adapter->QualifiedName(), i));
  adapter->DestroyBanner(i);
}

// The adapter is given only the screen position, not the placement; the index serves for the
// look-up and the log lines.
void TessaroAds::ShowMRECAt(int i) {
  if (stopShowingAds) return;
  const Placement& p = placements[i];
  AdNetworkBase* adapter = FindMrecNetwork(p.mrecAd);
  if (!adapter) {
    Log::Info(NotFound("MREC ad network", ToString(p.mrecAd), i));
    return;
  }
  try {
    Log::Info(Success("Showing MREC ad", adapter->QualifiedName(), i));
    adapter->ShowMREC(p.mrecAdPosition);
  } catch (...) {
    Log::Info(Failure("showing MREC ad network", adapter->QualifiedName(), CurrentError()));
  }
}

// Works after ads are stopped, as for banners. The adapter call names no placement, so it is the
// same call for every placement that uses this network.
void TessaroAds::HideMRECAt(int i) {
  AdNetworkBase* adapter = FindMrecNetwork(placements[i].mrecAd);
  if (!adapter) {
    Log::Info(NotFound("MREC ad network", ToString(placements[i].mrecAd), i));
    return;
  }
  Log::Info(Success("Hiding MREC ad", adapter->QualifiedName(), i));
  adapter->HideMREC();
}

void TessaroAds::DestroyMRECAt(int i) {
  AdNetworkBase* adapter = FindMrecNetwork(placements[i].mrecAd);
  if (!adapter) {
    Log::Info(NotFound("MREC ad network", ToString(placements[i].mrecAd), i));
    return;
  }
  Log::Info(Success("Destroying MREC ad", adapter->QualifiedName(), i));
  adapter->DestroyMREC();
}

// ---- preloading -----------------------------------------------------------------------------

void TessaroAds::LoadInterstitial() {
  // Goes through the registry rather than the placements, so every registered adapter is asked,
  // whatever format it was registered for. Adapters that already hold an ad are left alone.
  TraceCall("LoadInterstitial");
  for (std::size_t k = 0; k < adNetworks.size(); ++k) {
    // Its own reference keeps the adapter alive while its code runs.
    std::shared_ptr<AdNetworkBase> adapter = adNetworks[k];
    // The readiness test is inside the try as well, so an adapter that throws there is logged and
    // the next one still gets its turn.
    try {
      if (!adapter->IsInterstitialLoaded()) {
        Log::Info("Loading Interstitial Network: " + adapter->QualifiedName());
        adapter->LoadInterstitial();
      }
    } catch (...) {
      Log::Info(Failure("loading interstitial ad network", adapter->QualifiedName(), CurrentError()));
    }
  }
}

// The rewarded counterpart of LoadInterstitial, with the same walk and the same isolation of
// failures.
void TessaroAds::LoadRewardedVideo() {
  TraceCall("LoadRewardedVideo");
  for (std::size_t k = 0; k < adNetworks.size(); ++k) {
    std::shared_ptr<AdNetworkBase> adapter = adNetworks[k];
    try {
      if (!adapter->IsRewardedVideoLoaded()) {
        Log::Info("Loading Rewarded Network: " + adapter->QualifiedName());
        adapter->LoadRewardedVideo();
      }
    } catch (...) {
      Log::Info(Failure("loading rewarded ad network", adapter->QualifiedName(), CurrentError()));
    }
  }
}

// ---- readiness ------------------------------------------------------------------------------

bool TessaroAds::IsInterstitialLoadedAt(int i) {
  // Answers for the placement as a whole: one ready network in the sequence, or a ready fail-over,
  // is enough. The show mechanism and the round-robin position are not consulted.
  const Placement& p = placements[i];
  for (auto v : p.interstitialAdSequence)
    if (AdNetworkBase* a = FindInterstitialAdNetwork(v); a && a->IsInterstitialLoaded()) return true;
  AdNetworkBase* failOver = FindInterstitialAdNetwork(p.failOverInterstitialAd);
  return failOver && failOver->IsInterstitialLoaded();
}

// Same rule as for interstitials. The stop flag plays no part, since rewarded videos remain
// available after HideAllAds.
bool TessaroAds::IsRewardedVideoLoadedAt(int i) {
  const Placement& p = placements[i];
  for (auto v : p.rewardedVideoAdSequence)
    if (AdNetworkBase* a = FindRewardedAdNetwork(v); a && a->IsRewardedVideoLoaded()) return true;
  AdNetworkBase* failOver = FindRewardedAdNetwork(p.failOverRewardedAd);
  return failOver && failOver->IsRewardedVideoLoaded();
}

// ---- interstitials and rewarded videos -----------------------------------------------------

namespace {
// One format's choice of network for a placement: its sequence, its fail-over network, and how
// to find, test and show an adapter for it.
template <class Network>
struct Selection {
  // A reference into the placement, not a copy: a Selection is built for one Choose call and must
  // not outlive the configuration it points to.
  const std::vector<Network>& sequence;
  Network failOver;
  const char* words;  // "interstitial ad" or "rewarded video ad"
  std::function<AdNetworkBase*(Network)> find;
  std::function<bool(AdNetworkBase&)> loaded;
  // The last argument tells whether the fail-over network is being shown; rewarded videos use it
  // to pick the callback.
  std::function<void(AdNetworkBase&, const std::string& line, bool failOver)> show;
};

// Round-robin serves the network at the shared position and moves it on; priority serves the
// first ready network; either way the fail-over network is the last resort.
template <class Network>
void Choose(AdShowMechanism mechanism, int& roundRobin, int i, const Selection<Network>& s) {
  const std::string network = std::string(s.words) + " network";
  // Signed, to match the round-robin position it is compared with.
  const int n = static_cast<int>(s.sequence.size());
  // Tries one network of the sequence; true when it was served (or its show raised).
  auto tryNetwork = [&](Network v) {
    AdNetworkBase* adapter = s.find(v);
    // A network without an adapter and one without a loaded ad get different log lines, but both
    // count as not served, so the choice goes on.
    if (!adapter) {
      Log::Info(NotFound(network, ToString(v), i));
      return false;
    }
    if (!s.loaded(*adapter)) {
      Log::Info(NotReady(network, adapter->QualifiedName(), i));
      return false;
    }
    // The show functions catch and log their own errors, so a failed show still counts as served
    // and no second ad is tried for the same request.
    s.show(*adapter, Success(std::string("Showing ") + s.words, adapter->QualifiedName(), i), false);
    return true;
  };
  if (mechanism == AdShowMechanism::RoundRobin) {
    // A position past this placement's sequence (a longer one was served last) starts it over.
    const int pos = roundRobin >= 0 && roundRobin < n ? roundRobin : 0;
    // Round-robin tries one network per request; if it is not ready, the fail-over is next, not
    // the rest of the sequence. The test of n keeps an empty sequence from being indexed.
    const bool served = n > 0 && tryNetwork(s.sequence[pos]);
    // The position moves on whether or not the network was served, so one that is never ready
    // cannot block the rotation. With three networks it runs 0, 1, 2, 0. A stored 2 meeting a
    // sequence of two serves 0 and leaves 1; an empty sequence resets it to 0.
    roundRobin = pos + 1 < n ? pos + 1 : 0;
    if (served) return;
  } else if (mechanism == AdShowMechanism::Priority) {
    // Each request starts again from the front, so a later network is served only when all those
    // before it are missing or not ready.
    for (Network v : s.sequence)
      if (tryNetwork(v)) return;
  }
  AdNetworkBase* failOver = s.find(s.failOver);
  // A missing or unready fail-over ends the request without a log line of its own; only the lines
  // for the sequence tell why nothing was shown.
  if (!failOver || !s.loaded(*failOver)) return;
  s.show(*failOver, Success(std::string("Showing failover ") + s.words, failOver->QualifiedName(), i), true);
}
}  // namespace

// The event is raised only when the adapter's show returned without throwing. It drives the
// listener from OnEnable that suppresses the next app-open ad. An exception that escapes Invoke is
// logged as a show failure too.
void TessaroAds::TryShowInterstitial(AdNetworkBase& adapter, const std::string& successLine) {
  try {
    Log::Info(successLine);
    adapter.ShowInterstitial();
    OnInterstitialAdShown.Invoke();
  } catch (...) {
    Log::Info(Failure("showing interstitial ad network", adapter.QualifiedName(), CurrentError()));
  }
}

// The event follows the show call and says nothing about a reward; that is reported only through
// the callback handed to the adapter.
void TessaroAds::TryShowRewarded(AdNetworkBase& adapter, const std::string& successLine, const Callback& callback) {
  try {
    Log::Info(successLine);
    adapter.ShowRewardedVideo(callback);
    OnRewardedAdShown.Invoke();
  } catch (...) {
    Log::Info(Failure("showing rewarded ad network", adapter.QualifiedName(), CurrentError()));
  }
}

bool TessaroAds::FullScreenAdShowing(const char* words) {
  mh::World* world = mh::World::Current();
  // Without a current world nothing can be holding the screen, so the request is let through.
  if (!world || !world->interrupted()) return false;
  Log::Info(std::string(kWarning) + "A full-screen ad is already showing; the " + words + " request is ignored");
  return true;
}

void TessaroAds::ShowInterstitialAt(int i) {
  // The stop flag is tested first, so a user who removed ads causes no warning about a second
  // full-screen ad.
  if (stopShowingAds || FullScreenAdShowing("interstitial ad")) return;
  const Placement& p = placements[i];
  // The position is passed by reference and shared by all placements, so a show at one placement
  // moves the rotation for the others. Rewarded videos keep a separate position.
  Choose<InterstitialAdNetwork>(
      adShowMechanism, roundRobinInterstitialAdIndex, i,
      {p.interstitialAdSequence, p.failOverInterstitialAd, "interstitial ad",
       [this](InterstitialAdNetwork v) { return FindInterstitialAdNetwork(v); },
       [](AdNetworkBase& a) { return a.IsInterstitialLoaded(); },
       [this](AdNetworkBase& a, const std::string& line, bool) { TryShowInterstitial(a, line); }});
}

void TessaroAds::ShowRewardedVideoAt(int i, Callback onRewarded) {
  // There is deliberately no test of stopShowingAds here: rewarded videos are the one format that
  // removing ads leaves working.
  if (FullScreenAdShowing("rewarded video ad")) return;
  const Placement& p = placements[i];
  // Without a caller's callback the sequence steps reward the subscribers of this moment; the
  // fail-over step passes on exactly what the caller gave.
  Callback sequenceCallback = onRewarded;
  // With neither a callback nor a listener, the callback stays empty and that empty function is
  // what the adapter receives.
  if (!sequenceCallback && OnRewardedVideoComplete.ListenerCount() > 0)
    sequenceCallback = [subscribers = OnRewardedVideoComplete]() mutable { subscribers.Invoke(); };
  Choose<RewardedVideoAdNetwork>(adShowMechanism, roundRobinRewardedVideoAdIndex, i,
                                 {p.rewardedVideoAdSequence, p.failOverRewardedAd, "rewarded video ad",
                                  [this](RewardedVideoAdNetwork v) { return FindRewardedAdNetwork(v); },
                                  [](AdNetworkBase& a) { return a.IsRewardedVideoLoaded(); },
                                  [&](AdNetworkBase& a, const std::string& line, bool failOver) {
                                    TryShowRewarded(a, line, failOver ? onRewarded : sequenceCallback);
                                  }});
}

// ---- app-open and stopping ads --------------------------------------------------------------

void TessaroAds::ShowAppOpenAd() {
  TraceCall("ShowAppOpenAd");
  // Requests come both from the app and from OnApplicationFocus, so the stop and full-screen tests
  // are made here to cover both.
  if (stopShowingAds || FullScreenAdShowing("app-open ad")) return;
  AdNetworkBase* adapter = FindAppOpenAdNetwork(appOpenAd);
  if (!adapter) {
    Log::Info(std::string(kError) + "Couldn't find app-open ad network " + Blue(ToString(appOpenAd)));
    return;
  }
  // App-open ads have one network for the whole app, with no sequence and no fail-over. If it
  // holds no ad, the request ends with the warning below.
  if (adapter->IsAppOpenAdLoaded()) {
    try {
      Log::Info(std::string(kSuccess) + "Showing app-open ad " + Blue(adapter->QualifiedName()));
      adapter->ShowAppOpenAd();
      // The app-open ad takes the focus too: coming back from it is no return to the app.
      SkipNextAppOpenAdShowCall();
    } catch (...) {
      Log::Info(Failure("showing app-open ad network", adapter->QualifiedName(), CurrentError()));
    }
    return;
  }
  Log::Info(std::string(kWarning) + "Couldn't load app-open ad network " + Blue(adapter->QualifiedName()) +
            ". Trying for another network");
}

void TessaroAds::HideAllAds() {
  TraceCall("HideAllAds");
  // Set before the banners are hidden, so from here on ShowBannerAt refuses any request to bring
  // one back.
  stopShowingAds = true;
  // Placements without a banner network are passed over; hiding them would only add a not-found
  // line for each.
  for (std::size_t i = 0; i < placements.size(); ++i)
    if (placements[i].bannerAd != BannerAdNetwork::None) HideBannerAt(static_cast<int>(i));
  // ContinueStartup reads this key at the next launch and raises the stop flag again. Save follows
  // at once so that the choice does not depend on a later save.
  mh::PlayerPrefs::SetInt("REMOVE_ADS", 1);
  mh::PlayerPrefs::Save();
}

}  // namespace TessaroStudio
