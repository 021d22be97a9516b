#pragma once
// Our interface of the Google Mobile Ads SDK (AdMob): what the AdMob adapter uses of it.
// The implementation in this build is the simulation (SimGoogleMobileAds.cpp): it answers
// per the AdMob policy of AdSimulation, on the main thread, after the policy's latency.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"

namespace mh::adsdk::gma {

// An ad unit as the app passes it; absent when the configuration has none.
using AdUnitId = std::optional<std::string>;

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* AdPositionName(AdPosition position);

struct AdSize {
  enum class Type { Standard, AnchoredAdaptive };
  int width = 320;
  int height = 50;
  Type type = Type::Standard;
  static AdSize Banner() { return {320, 50, Type::Standard}; }
  static AdSize MediumRectangle() { return {300, 250, Type::Standard}; }
  static constexpr int FullWidth = -1;
  // The anchored adaptive banner for the current orientation; FullWidth = the screen's width.
  static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);
  bool operator==(const AdSize&) const = default;
};

struct AdRequest {
  std::map<std::string, std::string> Extras;
};

struct LoadAdError {
  int code = 0;
  std::string message;
  std::string GetMessage() const { return message; }
  std::string ToString() const;
};

struct AdError {
  int code = 0;
  std::string message;
  std::string GetMessage() const { return message; }
};

struct ResponseInfo {
  std::string responseId;
  std::string adapterClassName;
  std::string ToString() const;
};

struct Reward {
  std::string Type = "coins";
  double Amount = 1;
};

struct InitializationStatus {
  bool ready = true;
};

class MobileAds {
 public:
  static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  static void SetiOSAppPauseOnBackground(bool pause);
  static void RaiseAdEventsOnMainThread(bool value);
  static bool pauseOnBackground();
  static bool raiseAdEventsOnMainThread();
  // Forgets the options and restarts the response numbering (a new process, for tests).
  static void ResetForTests();
};

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> Create(const AdUnitId& adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  void LoadAd(const AdRequest& request);  // shows itself once loaded (unless hidden)
  void Show();
  void Hide();
  void Destroy();

  const AdUnitId& adUnitId() const { return adUnitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

  Event<> OnBannerAdLoaded;
  Event<const LoadAdError&> OnBannerAdLoadFailed;

 private:
  BannerView(AdUnitId adUnitId, AdSize size, AdPosition position);
  AdUnitId adUnitId_;
  AdSize size_;
  AdPosition position_;
  std::uint64_t surface_ = 0;
  bool hidden_ = false;
  bool destroyed_ = false;
};

// What interstitial, rewarded and app-open ads share: full-screen events and presentation.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  bool CanShowAd() const { return !shown_ && !destroyed_; }
  Event<> OnAdFullScreenContentOpened;
  Event<> OnAdFullScreenContentClosed;
  Event<const AdError&> OnAdFullScreenContentFailed;
  const AdUnitId& adUnitId() const { return adUnitId_; }
  ResponseInfo GetResponseInfo() const { return response_; }

 protected:
  explicit FullScreenAd(AdUnitId unit, ResponseInfo response)
      : adUnitId_(std::move(unit)), response_(std::move(response)) {}
  void Present(int format, std::function<void()> onReward);
  AdUnitId adUnitId_;
  ResponseInfo response_;
  bool shown_ = false;
  bool destroyed_ = false;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

class InterstitialAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, const std::optional<LoadAdError>&)>;
  static void Load(const AdUnitId& adUnitId, const AdRequest& request, LoadCallback callback);
  void Show();
  void Destroy();
  explicit InterstitialAd(AdUnitId unit, ResponseInfo response) : FullScreenAd(std::move(unit), std::move(response)) {}
};

class RewardedAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, const std::optional<LoadAdError>&)>;
  static void Load(const AdUnitId& adUnitId, const AdRequest& request, LoadCallback callback);
  void Show(std::function<void(const Reward&)> onUserEarnedReward);
  explicit RewardedAd(AdUnitId unit, ResponseInfo response) : FullScreenAd(std::move(unit), std::move(response)) {}
};

class AppOpenAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, const std::optional<LoadAdError>&)>;
  static void Load(const AdUnitId& adUnitId, const AdRequest& request, LoadCallback callback);
  void Show();
  explicit AppOpenAd(AdUnitId unit, ResponseInfo response) : FullScreenAd(std::move(unit), std::move(response)) {}
};

}  // namespace mh::adsdk::gma
