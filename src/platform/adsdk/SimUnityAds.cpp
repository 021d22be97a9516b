// The simulated Unity Ads SDK: answers per the Unity policy of AdSimulation.
#include "platform/adsdk/AdSimulation.h"
#include "platform/adsdk/SdkDispatcher.h"
#include "platform/adsdk/UnityAds.h"

namespace mh::adsdk::unityads {

namespace {
constexpr AdNetworkId kNet = AdNetworkId::Unity;
// Filled in as a whole when an initialization succeeds; testMode and gameId are those of the last
// success.
struct SdkState {
  bool initialized = false;
  bool testMode = false;
  std::string gameId;
};
SdkState& State() {
  static SdkState s;
  return s;
}
}  // namespace

// Each ToString returns the enumerator's own spelling. The return after the switch serves values
// outside the enum: UNKNOWN where the type has such a member, INTERNAL_ERROR for load and show
// errors.
const char* ToString(UnityAdsInitializationError e) {
  switch (e) {
    case UnityAdsInitializationError::UNKNOWN:
      return "UNKNOWN";
    case UnityAdsInitializationError::INTERNAL_ERROR:
      return "INTERNAL_ERROR";
    case UnityAdsInitializationError::INVALID_ARGUMENT:
      return "INVALID_ARGUMENT";
    case UnityAdsInitializationError::AD_BLOCKER_DETECTED:
      return "AD_BLOCKER_DETECTED";
  }
  return "UNKNOWN";
}
const char* ToString(UnityAdsLoadError e) {
  switch (e) {
    case UnityAdsLoadError::INITIALIZE_FAILED:
      return "INITIALIZE_FAILED";
    case UnityAdsLoadError::INTERNAL_ERROR:
      return "INTERNAL_ERROR";
    case UnityAdsLoadError::INVALID_ARGUMENT:
      return "INVALID_ARGUMENT";
    case UnityAdsLoadError::NO_FILL:
      return "NO_FILL";
    case UnityAdsLoadError::TIMEOUT:
      return "TIMEOUT";
  }
  return "INTERNAL_ERROR";
}
const char* ToString(UnityAdsShowError e) {
  switch (e) {
    case UnityAdsShowError::NOT_INITIALIZED:
      return "NOT_INITIALIZED";
    case UnityAdsShowError::NOT_READY:
      return "NOT_READY";
    case UnityAdsShowError::VIDEO_PLAYER_ERROR:
      return "VIDEO_PLAYER_ERROR";
    case UnityAdsShowError::INVALID_ARGUMENT:
      return "INVALID_ARGUMENT";
    case UnityAdsShowError::NO_CONNECTION:
      return "NO_CONNECTION";
    case UnityAdsShowError::ALREADY_SHOWING:
      return "ALREADY_SHOWING";
    case UnityAdsShowError::INTERNAL_ERROR:
      return "INTERNAL_ERROR";
  }
  return "INTERNAL_ERROR";
}
const char* ToString(UnityAdsShowCompletionState s) {
  switch (s) {
    case UnityAdsShowCompletionState::SKIPPED:
      return "SKIPPED";
    case UnityAdsShowCompletionState::COMPLETED:
      return "COMPLETED";
    case UnityAdsShowCompletionState::UNKNOWN:
      return "UNKNOWN";
  }
  return "UNKNOWN";
}

// Answers after the policy's latency. The listener is held weakly throughout this SDK, so a caller
// that wants the answer must keep it alive until then.
void Advertisement::Initialize(const std::string& gameId, bool testMode,
                               std::weak_ptr<IUnityAdsInitializationListener> listener) {
  AdSimulation::Get().Note("unity.init " + gameId + (testMode ? " test" : ""));
  SdkDispatcher::Post(AdSimulation::Get().policy(kNet).initLatency, [gameId, testMode, listener] {
    auto l = listener.lock();
    // A failed attempt leaves the state alone, so an earlier successful initialization stays in
    // force.
    if (gameId.empty()) {
      if (l) l->OnInitializationFailed(UnityAdsInitializationError::INVALID_ARGUMENT, "Game ID is empty.");
      return;
    }
    // Set before the notice, so the listener may call Show straight from OnInitializationComplete.
    // It is also set when the listener is gone.
    State() = {true, testMode, gameId};
    if (l) l->OnInitializationComplete();
  });
}

void Advertisement::Load(const std::string& placementId, std::weak_ptr<IUnityAdsLoadListener> listener) {
  AdSimulation::Get().Note("unity.load " + placementId);
  SdkDispatcher::Post(AdSimulation::Get().policy(kNet).loadLatency, [placementId, listener] {
    auto l = listener.lock();
    // With no one to tell, the load ends before an outcome is drawn.
    if (!l) return;
    // Tested at delivery, not at the call, so a Load made right after Initialize can succeed. With
    // an init latency of 0.2 and a load latency of 0.5 the state is ready in time; with the two
    // swapped the load fails with INITIALIZE_FAILED. At equal latencies the one posted first runs
    // first.
    if (!State().initialized) {
      l->OnUnityAdsFailedToLoad(placementId, UnityAdsLoadError::INITIALIZE_FAILED, "Unity Ads is not initialized.");
      return;
    }
    if (placementId.empty()) {
      l->OnUnityAdsFailedToLoad(placementId, UnityAdsLoadError::INVALID_ARGUMENT, "Placement ID is empty.");
      return;
    }
    // Reached only by valid requests, so rejected ones take no outcome from the policy.
    switch (AdSimulation::Get().DrawLoad(kNet)) {
      case AdSimulation::LoadOutcome::Filled:
        l->OnUnityAdsAdLoaded(placementId);
        break;
      case AdSimulation::LoadOutcome::NoFill:
        l->OnUnityAdsFailedToLoad(placementId, UnityAdsLoadError::NO_FILL, "No fill.");
        break;
      case AdSimulation::LoadOutcome::NetworkError:
        l->OnUnityAdsFailedToLoad(placementId, UnityAdsLoadError::INTERNAL_ERROR, "Network error.");
        break;
    }
  });
}

void Advertisement::Show(const std::string& placementId, std::weak_ptr<IUnityAdsShowListener> listener) {
  // Unlike Load, this tests the state at the call itself, so an initialization still pending does
  // not help.
  if (!State().initialized) {
    AdSimulation::Get().Note("unity.show " + placementId);
    // Posted with zero delay, so the listener is called in a later frame and never from inside
    // Show.
    SdkDispatcher::Post(0, [placementId, listener] {
      if (auto l = listener.lock())
        l->OnUnityAdsShowFailure(placementId, UnityAdsShowError::NOT_INITIALIZED, "Unity Ads is not initialized.");
    });
    return;
  }
  // As the dashboard names them, a placement whose name contains "rewarded" (any case) is a
  // rewarded one: the viewer must watch it to the end for the reward.
  std::string lower = placementId;
  // Lowercases ASCII letters only, independent of the locale: "Main_Rewarded" becomes
  // "main_rewarded" and matches, and other bytes pass unchanged.
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  const bool rewarded = lower.find("rewarded") != std::string::npos;
  // The reward hook stays unset: this SDK reports a reward through the COMPLETED state of the
  // completion notice.
  FullScreenHooks hooks;
  // The hooks copy the placement text, as the caller's string may be gone by then, and lock the
  // listener for each event. A listener dropped while the ad is open misses the remaining events.
  hooks.opened = [placementId, listener] {
    if (auto l = listener.lock()) l->OnUnityAdsShowStart(placementId);
  };
  // An ad closed early reports SKIPPED, once. The second notice needs a rewarded placement, a full
  // view and the duplicateReward policy together, so an app that grants on COMPLETED must cope
  // with hearing it twice.
  hooks.closed = [placementId, listener, rewarded](bool completed) {
    auto l = listener.lock();
    if (!l) return;
    auto state = completed ? UnityAdsShowCompletionState::COMPLETED : UnityAdsShowCompletionState::SKIPPED;
    l->OnUnityAdsShowComplete(placementId, state);
    // A duplicated reward event is a second completion notice.
    if (rewarded && completed && AdSimulation::Get().policy(kNet).duplicateReward)
      if (auto again = listener.lock()) again->OnUnityAdsShowComplete(placementId, state);
  };
  // Whatever the cause, a failed presentation is reported as VIDEO_PLAYER_ERROR; the message
  // carries the detail.
  hooks.failed = [placementId, listener](const std::string& message) {
    if (auto l = listener.lock()) l->OnUnityAdsShowFailure(placementId, UnityAdsShowError::VIDEO_PLAYER_ERROR, message);
  };
  AdSimulation::Get().Present(kNet, rewarded ? FullScreenFormat::Rewarded : FullScreenFormat::Interstitial, placementId,
                              std::move(hooks));
}

// Turns true only when the queued answer has run, not when Initialize returns.
bool Advertisement::isInitialized() { return State().initialized; }
bool Advertisement::testMode() { return State().testMode; }
// Does not empty the dispatcher's queue: an Initialize still pending there sets the state again
// when it runs.
void Advertisement::ResetForTests() { State() = {}; }

}  // namespace mh::adsdk::unityads
