// The manager's start-up: reachability, the remote configuration, the adapter registry,
// identifiers and settings, the initialisation routine; and the app-open focus rule.
#include "ads/TessaroAds.h"

#include "ads/AdLogLines.h"
#include "ads/ServerCommunicator.h"
#include "ads/adapters/AdmobAdsController.h"
#include "ads/adapters/ApplovinAdsController.h"
#include "ads/adapters/UnityAdsController.h"
#include "ads/config/AppDataJson.h"
#include "ads/config/RemoteConfigReader.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/device/DeviceServices.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TessaroStudio {

using mh::Log;

// Adapters receive this flag in AssignIdsToEachNetwork, so they run in test mode unless it is
// cleared before then.
TessaroAds::TessaroAds() { useTestAds = true; }
TessaroAds::~TessaroAds() = default;

void TessaroAds::OnEnable() {
  // A fresh pair at every enable, as the focus rule expects; dropped with the manager.
  mh::Ref<TessaroAds> self(this);
  // A full-screen ad can take the focus and give it back when it closes. Clearing the flag keeps
  // OnApplicationFocus from answering that return with an app-open ad. The handler goes through
  // the Ref and checks it for null, so it does not rely on the manager still being there.
  auto skip = [self] {
    if (auto* ads = self.get()) ads->canShowAppOpenAd = false;
  };
  // The event's address is kept beside the listener id, because OnDestroy needs both to remove the
  // listener from the right event.
  subscriptions_.emplace_back(&OnInterstitialAdShown, OnInterstitialAdShown.AddListener(skip));
  subscriptions_.emplace_back(&OnRewardedAdShown, OnRewardedAdShown.AddListener(skip));
}

void TessaroAds::OnDestroy() {
  for (auto& [event, id] : subscriptions_) event->RemoveListener(id);
  subscriptions_.clear();
}

void TessaroAds::Start() {
  if (!IsTheInstance()) return;  // a second copy, destroying itself
  RunStartup();
}

// Each branch leads to startupFinished_ being set, here or in ContinueStartup; with the fetch off
// the frame loop that happens only after the answer has come. The two early returns end before
// CacheAllAdNetworks, so no adapter is registered or initialised in those cases.
void TessaroAds::RunStartup() {
  if (!mh::Device::Get().internetReachable()) {
    stopShowingAds = true;
    startupFinished_ = true;
    return;
  }
  if (stopShowingAds) {
    startupFinished_ = true;
    return;
  }
  if (!ServerCommunicator::HasServer()) {
    Log::Info("No configuration server is set: the built-in ad configuration is used");
    ContinueStartup(std::string());
    return;
  }
  const std::string bundleId = bundleIdentifier.value_or("");
  // The direct way blocks this thread until the answer is there or the fetch gives up, after 4
  // seconds by default.
  if (!fetchOffFrameLoop_) {
    ContinueAfterFetch(ServerCommunicator::GetNetworkIdsJson(bundleId, ToString(platform)));
    return;
  }
  mh::net::HttpRequest request = ServerCommunicator::FetchRequest(bundleId, ToString(platform));
  // The exchange is kept in a member because it has to outlive this call: the coroutine asks it
  // for its state until it is done.
  fetch_ = mh::net::HttpExchange::Start(std::move(request));
  StartCoroutine(FetchOffFrameLoop());
}

// Waits without blocking, then reads the answer in the coroutine, so the log lines and all of
// ContinueStartup run on the frame loop and not where the request was sent.
mh::Routine TessaroAds::FetchOffFrameLoop() {
  co_await mh::WaitUntil([this] { return fetch_->done(); });
  ContinueAfterFetch(ServerCommunicator::ReadFetchResponse(fetch_->Take()));
}

// A failed fetch and an empty answer arrive here as the same empty text and both continue with the
// built-in configuration.
void TessaroAds::ContinueAfterFetch(const std::string& document) {
  if (document.empty()) Log::Info("No configuration came from the server: the built-in ad configuration is used");
  ContinueStartup(document);
}

// The order of the steps matters. The document is applied first because the registry is built from
// the placements as they then stand. Identifiers and settings can only go to adapters already
// registered, and they have to be in place before InitializeAdNetworks calls Init.
void TessaroAds::ContinueStartup(const std::string& document) {
  try {
    LoadIdsFromServer(document);
  } catch (...) {
    // A document that cannot be applied ends the start-up before any adapter is registered. The
    // finished flag is set all the same, so code waiting for it is not held up.
    Log::Error(DescribeException(std::current_exception()));
    startupFinished_ = true;
    return;
  }
  if (!document.empty())
    Log::Info("The server's ad configuration is applied (" + std::to_string(document.size()) + " bytes)");
  CacheAllAdNetworks();
  AssignIdsToEachNetwork();
  ApplySettingsToEachNetwork();
  StartCoroutine(InitializeAdNetworks());
  // Read after the initialisation has been started, so a stored REMOVE_ADS of 1 does not keep the
  // networks from being initialised; it only raises the same flag that RunStartup checks.
  if (mh::PlayerPrefs::GetInt("REMOVE_ADS", 0) == 1) stopShowingAds = true;
  startupFinished_ = true;
}

void TessaroAds::LoadIdsFromServer(const std::string& document) { ApplyRemoteConfig(*this, document); }

// ---- registry -------------------------------------------------------------------------------

template <class T>
void TessaroAds::CacheAdapter() {
  // The adapter is built before the check for duplicates, so its constructor runs on every call,
  // and a surplus instance is destroyed again. Side effects in a constructor would therefore be
  // repeated.
  InsertAdNetworkToAdNetworksList(std::make_shared<T>());
}

void TessaroAds::InsertAdNetworkToAdNetworksList(std::shared_ptr<AdNetworkBase> adapter) {
  // typeid has to see the objects themselves, as on the shared_ptr it would name one type for
  // every adapter. The list holds one instance per concrete class: Admob chosen for both banners
  // and rewarded ads gives a single AdmobAdsController serving both.
  const AdNetworkBase& added = *adapter;
  for (const auto& n : adNetworks) {
    const AdNetworkBase& registered = *n;
    if (typeid(registered) == typeid(added)) return;
  }
  adapter->SetHost(this);
  adNetworks.push_back(std::move(adapter));
}

// In these overloads a value without a line registers nothing. A network added to one of them also
// needs its case in the matching Find function below, or its adapter is registered but never found
// for that format.
void TessaroAds::CacheAdNetwork(AppOpenAdNetwork value) {
  if (value == AppOpenAdNetwork::Admob) CacheAdapter<AdmobAdsController>();
}
void TessaroAds::CacheAdNetwork(BannerAdNetwork value) {
  if (value == BannerAdNetwork::Admob) CacheAdapter<AdmobAdsController>();
  if (value == BannerAdNetwork::Applovin) CacheAdapter<ApplovinAdsController>();
}
void TessaroAds::CacheAdNetwork(InterstitialAdNetwork value) {
  if (value == InterstitialAdNetwork::Admob) CacheAdapter<AdmobAdsController>();
  if (value == InterstitialAdNetwork::Unity) CacheAdapter<UnityAdsController>();
  if (value == InterstitialAdNetwork::Applovin) CacheAdapter<ApplovinAdsController>();
}
void TessaroAds::CacheAdNetwork(RewardedVideoAdNetwork value) {
  if (value == RewardedVideoAdNetwork::Admob) CacheAdapter<AdmobAdsController>();
  if (value == RewardedVideoAdNetwork::Unity) CacheAdapter<UnityAdsController>();
  if (value == RewardedVideoAdNetwork::Applovin) CacheAdapter<ApplovinAdsController>();
}
void TessaroAds::CacheAdNetwork(MRECAdNetwork value) {
  if (value == MRECAdNetwork::Admob) CacheAdapter<AdmobAdsController>();
}

// Visits every network the configuration names, fail-overs included. The first mention fixes an
// adapter's place in adNetworks and so its turn at initialisation. With Admob as appOpenAd, then a
// placement with an Applovin banner and the interstitials Unity and Admob, the order is Admob,
// Applovin, Unity; the second Admob adds nothing.
void TessaroAds::CacheAllAdNetworks() {
  Log::Info("Trying to caching ad networks");
  CacheAdNetwork(appOpenAd);
  for (const Placement& p : placements) {
    CacheAdNetwork(p.bannerAd);
    for (auto v : p.interstitialAdSequence) CacheAdNetwork(v);
    CacheAdNetwork(p.failOverInterstitialAd);
    for (auto v : p.rewardedVideoAdSequence) CacheAdNetwork(v);
    CacheAdNetwork(p.failOverRewardedAd);
    CacheAdNetwork(p.mrecAd);
  }
}

// The Find functions mirror the CacheAdNetwork overloads: each value leads to the adapter class
// registered for it, and a value without an adapter for the format gives null, which callers have
// to expect.
AdNetworkBase* TessaroAds::FindAppOpenAdNetwork(AppOpenAdNetwork value) const {
  return value == AppOpenAdNetwork::Admob ? FindAdnetworkFromNetworksList<AdmobAdsController>() : nullptr;
}
AdNetworkBase* TessaroAds::FindMrecNetwork(MRECAdNetwork value) const {
  return value == MRECAdNetwork::Admob ? FindAdnetworkFromNetworksList<AdmobAdsController>() : nullptr;
}
AdNetworkBase* TessaroAds::FindBannerAdNetwork(BannerAdNetwork value) const {
  switch (value) {
    case BannerAdNetwork::Admob:
      return FindAdnetworkFromNetworksList<AdmobAdsController>();
    case BannerAdNetwork::Applovin:
      return FindAdnetworkFromNetworksList<ApplovinAdsController>();
    default:
      return nullptr;
  }
}
AdNetworkBase* TessaroAds::FindInterstitialAdNetwork(InterstitialAdNetwork value) const {
  switch (value) {
    case InterstitialAdNetwork::Admob:
      return FindAdnetworkFromNetworksList<AdmobAdsController>();
    case InterstitialAdNetwork::Unity:
      return FindAdnetworkFromNetworksList<UnityAdsController>();
    case InterstitialAdNetwork::Applovin:
      return FindAdnetworkFromNetworksList<ApplovinAdsController>();
    default:
      return nullptr;
  }
}
AdNetworkBase* TessaroAds::FindRewardedAdNetwork(RewardedVideoAdNetwork value) const {
  switch (value) {
    case RewardedVideoAdNetwork::Admob:
      return FindAdnetworkFromNetworksList<AdmobAdsController>();
    case RewardedVideoAdNetwork::Unity:
      return FindAdnetworkFromNetworksList<UnityAdsController>();
    case RewardedVideoAdNetwork::Applovin:
      return FindAdnetworkFromNetworksList<ApplovinAdsController>();
    default:
      return nullptr;
  }
}

void TessaroAds::AssignIdsToEachNetwork() {
  for (auto& n : adNetworks) {
    // The identifiers are fields of the concrete classes, hence the casts. Admob's are passed on
    // as they are, while missing ones for Unity and Applovin become empty text. An adapter of a
    // fourth class would pass through here without identifiers or the test flag.
    if (auto* admob = dynamic_cast<AdmobAdsController*>(n.get())) {
      admob->bannerId = adIds.admobBannerId;
      admob->interstitialId = adIds.admobInterstitialId;
      admob->rewardedVideoId = adIds.admobRewardedVideoId;
      admob->appOpenAdId = adIds.admobAppOpenId;
      admob->mrecId = adIds.admobMrecId;
      admob->isTestMode = useTestAds;
    } else if (auto* unity = dynamic_cast<UnityAdsController*>(n.get())) {
      unity->gameId = adIds.unityAdsGameId.value_or("");
      unity->interstitialPlacementId = adIds.unityAdsInterstitialPlacementId.value_or("");
      unity->rewardedVideoPlacementId = adIds.unityAdsRewardedPlacementId.value_or("");
      unity->isTestMode = useTestAds;
    } else if (auto* applovin = dynamic_cast<ApplovinAdsController*>(n.get())) {
      applovin->SDK_KEY = adIds.applovinSdkKey.value_or("");
      applovin->isTestMode = useTestAds;
    }
  }
}

void TessaroAds::ApplySettingsToEachNetwork() {
  for (auto& n : adNetworks) {
    // These fields belong to the base class, so every adapter gets them without a cast, a newly
    // added one included.
    n->recheckAfterLoadFailed = settings.retryAfterFailingToLoadAd;
    n->maxRecheckCount = settings.maxRetryCount;
    n->recheckInterval = settings.retryInterval;
  }
}

mh::Routine TessaroAds::InitializeAdNetworks() {
  Log::Info("Initialization Start... ");
  // The registry is complete before this runs and never changes afterwards.
  for (std::size_t i = 0; i < adNetworks.size(); ++i) {
    // A reference of the coroutine's own keeps the adapter alive across the wait at the end of the
    // round.
    std::shared_ptr<AdNetworkBase> adapter = adNetworks[i];
    Log::Info("Initializing Network: " + adapter->QualifiedName());
    // A network whose Init throws is logged and passed over, so the ones after it still get their
    // turn.
    try {
      adapter->Init();
    } catch (...) {
      Log::Info(
          loglines::Failure("initializing ad", adapter->QualifiedName(), DescribeException(std::current_exception())));
    }
    // Spreads the Init calls: three adapters start roughly 0, 0.5 and 1 second into the routine.
    // ContinueStartup does not wait for this, so startupFinished_ does not mean that every network
    // is initialised.
    co_await mh::Wait(0.5);
  }
}

// ---- focus ----------------------------------------------------------------------------------

void TessaroAds::SkipNextAppOpenAdShowCall() {
  mh::Trace::Emit("ad", {{"call", "SkipNextAppOpenAdShowCall"}});
  // Holds for one return of the focus only, as OnApplicationFocus sets the flag again.
  canShowAppOpenAd = false;
}

void TessaroAds::OnApplicationFocus(bool focusStatus) {
  Log::Info(std::string("App focus state changed to : ") + (focusStatus ? "True" : "False"));
  if (focusStatus) {
    // The flag is tested first and set afterwards, so a skip is used up by a single return. After
    // an interstitial has cleared it, the next gain of focus shows nothing and sets it, and the
    // one after that shows the app-open ad.
    if (canShowAppOpenAd) ShowAppOpenAd();
    canShowAppOpenAd = true;
  } else if (mh::Device::Get().keyboardVisible()) {
    // Focus lost while the keyboard is visible is treated as the player typing, not leaving, so
    // the return that follows shows no ad.
    canShowAppOpenAd = false;
  }
}

// ---- app data -------------------------------------------------------------------------------

std::string TessaroAds::GenerateAppDataJson() const { return TessaroStudio::GenerateAppDataJson(*this); }

std::string TessaroAds::SyncApp() {
  mh::Trace::Emit("ad", {{"call", "SyncApp"}});
  // Blocks the calling thread until the reply, with a time-out of 100 seconds by default. A failed
  // push leaves here as ServerCommunicationError, which the caller has to catch.
  return ServerCommunicator::SyncAppWithServer(GenerateAppDataJson());
}

}  // namespace TessaroStudio
