// The manager's public face: show, hide, destroy, load and readiness operations, in both
// addressing forms, with one log line per step.
#include "ads/AdLogLines.h"
#include "ads/TessaroAds.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TessaroStudio {

using mh::Log;
using namespace loglines;

namespace {
void TraceCall(const char* call) { mh::Trace::Emit("ad", {{"call", call}}); }
void TraceCall(const char* call, int index) { mh::Trace::Emit("ad", {{"call", call}, {"placement", index}}); }
void TraceCall(const char* call, PlacementName name) {
  mh::Trace::Emit("ad", {{"call", call}, {"placement", ToString(name)}});
}
std::string CurrentError() { return DescribeException(std::current_exception()); }
}  // namespace

// ---- addressing -----------------------------------------------------------------------------

bool TessaroAds::InRange(int index) const {
  if (index >= 0 && index < static_cast<int>(placements.size())) return true;
  // Callers are meant to stay inside the placements; a configuration with fewer of them than
  // the app expects must not take the app down.
  Log::Warning(std::string(kWarning) + "Scene index " + std::to_string(index) + " lies outside the " +
               std::to_string(placements.size()) + " placements");
  return false;
}

int TessaroAds::IndexOf(PlacementName name) const {
  for (std::size_t i = 0; i < placements.size(); ++i)
    if (placements[i].name == name) return static_cast<int>(i);
  return -1;
}

#define TESSARO_BY_NAME(Op, Name)      \
  void TessaroAds::Op(PlacementName Name) { \
    TraceCall(#Op, Name);              \
    int i = IndexOf(Name);             \
    if (i >= 0) Op##At(i);             \
  }                                    \
  void TessaroAds::Op(int index) {     \
    TraceCall(#Op, index);             \
    if (InRange(index)) Op##At(index); \
  }
TESSARO_BY_NAME(ShowBanner, sceneName)
TESSARO_BY_NAME(HideBanner, sceneName)
TESSARO_BY_NAME(DestroyBanner, sceneName)
TESSARO_BY_NAME(ShowMREC, placementName)
TESSARO_BY_NAME(HideMREC, placementName)
TESSARO_BY_NAME(DestroyMREC, placementName)
TESSARO_BY_NAME(ShowInterstitial, sceneName)
#undef TESSARO_BY_NAME

void TessaroAds::ShowRewardedVideo(int sceneIndex, Callback _onRewarded) {
  TraceCall("ShowRewardedVideo", sceneIndex);
  if (InRange(sceneIndex)) ShowRewardedVideoAt(sceneIndex, std::move(_onRewarded));
}

void TessaroAds::ShowRewardedVideo(PlacementName sceneName, Callback _onRewarded) {
  TraceCall("ShowRewardedVideo", sceneName);
  int i = IndexOf(sceneName);
  if (i >= 0) ShowRewardedVideoAt(i, std::move(_onRewarded));
}

bool TessaroAds::IsInterstitialLoaded(int sceneIndex) {
  TraceCall("IsInterstitialLoaded", sceneIndex);
  return InRange(sceneIndex) && IsInterstitialLoadedAt(sceneIndex);
}

bool TessaroAds::IsInterstitialLoaded(PlacementName sceneName) {
  TraceCall("IsInterstitialLoaded", sceneName);
  int i = IndexOf(sceneName);
  if (i < 0) {
    Log::Info(std::string(kError) + "Scene/Placeholder not found! <color=blue>");
    return false;
  }
  return IsInterstitialLoadedAt(i);
}

bool TessaroAds::IsRewardedVideoLoaded(int sceneIndex) {
  TraceCall("IsRewardedVideoLoaded", sceneIndex);
  return InRange(sceneIndex) && IsRewardedVideoLoadedAt(sceneIndex);
}

bool TessaroAds::IsRewardedVideoLoaded(PlacementName sceneName) {
  TraceCall("IsRewardedVideoLoaded", sceneName);
  int i = IndexOf(sceneName);
  if (i < 0) {
    Log::Info(std::string(kError) + "Scene/Placeholder not found! <color=blue>");
    return false;
  }
  return IsRewardedVideoLoadedAt(i);
}

// ---- banners and MRECs ----------------------------------------------------------------------

void TessaroAds::ShowBannerAt(int i) {
  if (stopShowingAds) return;
  const Placement& p = placements[i];
  AdNetworkBase* adapter = FindBannerAdNetwork(p.bannerAd);
  if (!adapter) {
    Log::Info(NotFound("banner ad network", ToString(p.bannerAd), i));
    return;
  }
  try {
    Log::Info(Success("Showing banner ad", adapter->QualifiedName(), i));
    adapter->ShowBanner(i, p.bannerAdSize, p.bannerAdPosition, p.allowBannerCollabsible);
  } catch (...) {
    Log::Info(Failure("showing banner ad network", adapter->QualifiedName(), CurrentError()));
  }
}

void TessaroAds::HideBannerAt(int i) {
  AdNetworkBase* adapter = FindBannerAdNetwork(placements[i].bannerAd);
  if (!adapter) {
    Log::Info(NotFound("banner ad network", ToString(placements[i].bannerAd), i));
    return;
  }
  Log::Info(Success("Hiding banner ad", adapter->QualifiedName(), i));
  adapter->HideBanner(i);
}

void TessaroAds::DestroyBannerAt(int i) {
  AdNetworkBase* adapter = FindBannerAdNetwork(placements[i].bannerAd);
  if (!adapter) {
    Log::Info(NotFound("banner ad network", ToString(placements[i].bannerAd), i));
    return;
  }
  Log::Info(Success("Destroying banner ad", adapter->QualifiedName(), i));
  adapter->DestroyBanner(i);
}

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
  TraceCall("LoadInterstitial");
  for (std::size_t k = 0; k < adNetworks.size(); ++k) {
    std::shared_ptr<AdNetworkBase> adapter = adNetworks[k];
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
  const Placement& p = placements[i];
  for (auto v : p.interstitialAdSequence)
    if (AdNetworkBase* a = FindInterstitialAdNetwork(v); a && a->IsInterstitialLoaded()) return true;
  AdNetworkBase* failOver = FindInterstitialAdNetwork(p.failOverInterstitialAd);
  return failOver && failOver->IsInterstitialLoaded();
}

bool TessaroAds::IsRewardedVideoLoadedAt(int i) {
  const Placement& p = placements[i];
  for (auto v : p.rewardedVideoAdSequence)
    if (AdNetworkBase* a = FindRewardedAdNetwork(v); a && a->IsRewardedVideoLoaded()) return true;
  AdNetworkBase* failOver = FindRewardedAdNetwork(p.failOverRewardedAd);
  return failOver && failOver->IsRewardedVideoLoaded();
}

// ---- interstitials --------------------------------------------------------------------------

bool TessaroAds::TryShowInterstitial(AdNetworkBase& adapter, const std::string& successLine) {
  try {
    Log::Info(successLine);
    adapter.ShowInterstitial();
    OnInterstitialAdShown.Invoke();
    return true;
  } catch (...) {
    Log::Info(Failure("showing interstitial ad network", adapter.QualifiedName(), CurrentError()));
    return false;
  }
}

void TessaroAds::ShowInterstitialAt(int i) {
  if (stopShowingAds) return;
  const Placement& p = placements[i];
  const auto& seq = p.interstitialAdSequence;
  const int n = static_cast<int>(seq.size());
  if (adShowMechanism == AdShowMechanism::RoundRobin) {
    // A position past this placement's sequence (a longer one was served last) starts it over.
    int pos = roundRobinInterstitialAdIndex;
    if (pos < 0 || pos >= n) pos = 0;
    bool served = false;
    if (n > 0) {
      InterstitialAdNetwork v = seq[pos];
      AdNetworkBase* adapter = FindInterstitialAdNetwork(v);
      if (!adapter) {
        Log::Info(NotFound("interstitial ad network", ToString(v), i));
      } else if (adapter->IsInterstitialLoaded()) {
        TryShowInterstitial(*adapter, Success("Showing interstitial ad", adapter->QualifiedName(), i));
        served = true;
      } else {
        Log::Info(NotReady("interstitial ad network", adapter->QualifiedName(), i));
      }
    }
    roundRobinInterstitialAdIndex = pos + 1 < n ? pos + 1 : 0;
    if (served) return;
  } else if (adShowMechanism == AdShowMechanism::Priority) {
    for (auto v : seq) {
      AdNetworkBase* adapter = FindInterstitialAdNetwork(v);
      if (!adapter) {
        Log::Info(NotFound("interstitial ad network", ToString(v), i));
        continue;
      }
      if (adapter->IsInterstitialLoaded()) {
        TryShowInterstitial(*adapter, Success("Showing interstitial ad", adapter->QualifiedName(), i));
        return;
      }
      Log::Info(NotReady("interstitial ad network", adapter->QualifiedName(), i));
    }
  }
  AdNetworkBase* failOver = FindInterstitialAdNetwork(p.failOverInterstitialAd);
  if (!failOver || !failOver->IsInterstitialLoaded()) return;
  TryShowInterstitial(*failOver, Success("Showing failover interstitial ad", failOver->QualifiedName(), i));
}

// ---- rewarded videos ------------------------------------------------------------------------

bool TessaroAds::TryShowRewarded(AdNetworkBase& adapter, const std::string& successLine, const Callback& callback) {
  try {
    Log::Info(successLine);
    adapter.ShowRewardedVideo(callback);
    OnRewardedAdShown.Invoke();
    return true;
  } catch (...) {
    Log::Info(Failure("showing rewarded ad network", adapter.QualifiedName(), CurrentError()));
    return false;
  }
}

void TessaroAds::ShowRewardedVideoAt(int i, Callback onRewarded) {
  const Placement& p = placements[i];
  const auto& seq = p.rewardedVideoAdSequence;
  const int n = static_cast<int>(seq.size());
  // Without a caller's callback the sequence steps reward the subscribers of this moment.
  Callback sequenceCallback = onRewarded;
  if (!sequenceCallback && OnRewardedVideoComplete.ListenerCount() > 0)
    sequenceCallback = [subscribers = OnRewardedVideoComplete]() mutable { subscribers.Invoke(); };

  if (adShowMechanism == AdShowMechanism::RoundRobin) {
    int pos = roundRobinRewardedVideoAdIndex;
    if (pos < 0 || pos >= n) pos = 0;
    bool served = false;
    if (n > 0) {
      RewardedVideoAdNetwork v = seq[pos];
      AdNetworkBase* adapter = FindRewardedAdNetwork(v);
      if (!adapter) {
        Log::Info(NotFound("rewarded video ad network", ToString(v), i));
      } else if (adapter->IsRewardedVideoLoaded()) {
        TryShowRewarded(*adapter, Success("Showing rewarded video ad", adapter->QualifiedName(), i), sequenceCallback);
        served = true;
      } else {
        Log::Info(NotReady("rewarded video ad network", adapter->QualifiedName(), i));
      }
    }
    roundRobinRewardedVideoAdIndex = pos + 1 < n ? pos + 1 : 0;
    if (served) return;
  } else if (adShowMechanism == AdShowMechanism::Priority) {
    for (auto v : seq) {
      AdNetworkBase* adapter = FindRewardedAdNetwork(v);
      if (!adapter) {
        Log::Info(NotFound("rewarded video ad network", ToString(v), i));
        continue;
      }
      if (adapter->IsRewardedVideoLoaded()) {
        TryShowRewarded(*adapter, Success("Showing rewarded video ad", adapter->QualifiedName(), i), sequenceCallback);
        return;
      }
      Log::Info(NotReady("rewarded video ad network", adapter->QualifiedName(), i));
    }
  }
  AdNetworkBase* failOver = FindRewardedAdNetwork(p.failOverRewardedAd);
  if (!failOver || !failOver->IsRewardedVideoLoaded()) return;
  TryShowRewarded(*failOver, Success("Showing failover rewarded video ad", failOver->QualifiedName(), i), onRewarded);
}

// ---- app-open and stopping ads --------------------------------------------------------------

void TessaroAds::ShowAppOpenAd() {
  TraceCall("ShowAppOpenAd");
  if (stopShowingAds) return;
  AdNetworkBase* adapter = FindAppOpenAdNetwork(appOpenAd);
  if (!adapter) {
    Log::Info(std::string(kError) + "Couldn't find app-open ad network " + Blue(ToString(appOpenAd)));
    return;
  }
  if (adapter->IsAppOpenAdLoaded()) {
    try {
      Log::Info(std::string(kSuccess) + "Showing app-open ad " + Blue(adapter->QualifiedName()));
      adapter->ShowAppOpenAd();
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
  stopShowingAds = true;
  for (std::size_t i = 0; i < placements.size(); ++i)
    if (placements[i].bannerAd != BannerAdNetwork::None) HideBannerAt(static_cast<int>(i));
  mh::PlayerPrefs::SetInt("REMOVE_ADS", 1);
  mh::PlayerPrefs::Save();
}

}  // namespace TessaroStudio
