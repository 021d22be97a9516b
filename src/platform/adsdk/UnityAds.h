#pragma once
// Our interface of the Unity Ads SDK: initialise, load and show by placement, with the
// listener operations the SDK calls back. Listeners are held weakly: a listener that is gone
// by the time an answer arrives is not called. The implementation in this build is the
// simulation (SimUnityAds.cpp), answering per the Unity policy of AdSimulation.
#include <memory>
#include <string>

namespace mh::adsdk::unityads {

enum class UnityAdsInitializationError { UNKNOWN, INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
enum class UnityAdsLoadError { INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT };
enum class UnityAdsShowError {
  NOT_INITIALIZED,
  NOT_READY,
  VIDEO_PLAYER_ERROR,
  INVALID_ARGUMENT,
  NO_CONNECTION,
  ALREADY_SHOWING,
  INTERNAL_ERROR
};
enum class UnityAdsShowCompletionState { SKIPPED, COMPLETED, UNKNOWN };

const char* ToString(UnityAdsInitializationError e);
const char* ToString(UnityAdsLoadError e);
const char* ToString(UnityAdsShowError e);
const char* ToString(UnityAdsShowCompletionState s);

class IUnityAdsInitializationListener {
 public:
  virtual ~IUnityAdsInitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(UnityAdsInitializationError error, const std::string& message) = 0;
};

class IUnityAdsLoadListener {
 public:
  virtual ~IUnityAdsLoadListener() = default;
  virtual void OnUnityAdsAdLoaded(const std::string& placementId) = 0;
  virtual void OnUnityAdsFailedToLoad(const std::string& placementId, UnityAdsLoadError error,
                                      const std::string& message) = 0;
};

class IUnityAdsShowListener {
 public:
  virtual ~IUnityAdsShowListener() = default;
  virtual void OnUnityAdsShowFailure(const std::string& placementId, UnityAdsShowError error,
                                     const std::string& message) = 0;
  virtual void OnUnityAdsShowStart(const std::string& placementId) = 0;
  virtual void OnUnityAdsShowClick(const std::string& placementId) = 0;
  virtual void OnUnityAdsShowComplete(const std::string& placementId, UnityAdsShowCompletionState state) = 0;
};

class Advertisement {
 public:
  static void Initialize(const std::string& gameId, bool testMode,
                         std::weak_ptr<IUnityAdsInitializationListener> listener);
  static void Load(const std::string& placementId, std::weak_ptr<IUnityAdsLoadListener> listener);
  static void Show(const std::string& placementId, std::weak_ptr<IUnityAdsShowListener> listener);
  static bool isInitialized();
  static bool testMode();
  // Forgets the initialisation (a new process, for tests).
  static void ResetForTests();
};

}  // namespace mh::adsdk::unityads
