#pragma once
// The simulated ad networks' shared core: one policy per network (how loads and full-screen
// ads turn out), the one full-screen ad on screen, the banner surfaces, and a log of the
// calls the simulated SDKs received. Draws come from the simulation's own seeded generator,
// so a run with the same seed and inputs gives the same outcomes (game randomness is not
// touched). Every SDK callback is delivered through SdkDispatcher.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mh::adsdk {

enum class AdNetworkId { Admob = 0, Unity = 1, AppLovin = 2 };
inline constexpr int kAdNetworkCount = 3;
const char* AdNetworkName(AdNetworkId network);  // "admob", "unity", "applovin"

// What the viewer does with a full-screen ad once it is on screen.
enum class ViewerAction {
  Watch,          // watches it to the end (a rewarded ad pays), then it closes
  Skip,           // closes it early (no reward)
  FailToPresent,  // the ad never appears: the SDK reports a presentation failure
  Manual,         // stays on screen until the front-end calls Finish() or CloseShowing()
};
const char* ViewerActionName(ViewerAction action);

struct AdNetworkPolicy {
  double fillRate = 1.0;     // share of loads that get an ad (the rest: no fill)
  double loadFailure = 0.0;  // share of loads that fail with a network error (drawn first)
  double loadLatency = 0.5;  // seconds from a load request to its answer
  double initLatency = 0.2;  // seconds from initialisation to its completion
  ViewerAction viewer = ViewerAction::Watch;
  double viewSeconds = 2.0;      // how long the viewer keeps the ad before watching out / skipping
  bool duplicateReward = false;  // the SDK reports an earned reward twice
  bool operator==(const AdNetworkPolicy&) const = default;
};

enum class FullScreenFormat { Interstitial, Rewarded, AppOpen };
const char* FullScreenFormatName(FullScreenFormat format);  // "interstitial", "rewarded", "app-open"

// The full-screen ad on screen, for the front-end that draws it.
struct FullScreenAd {
  std::uint64_t id = 0;
  AdNetworkId network = AdNetworkId::Admob;
  FullScreenFormat format = FullScreenFormat::Interstitial;
  std::string adUnit;
  bool rewardGranted = false;
  bool completed = false;  // watched to the end
};

// How the presenting SDK turns the viewer's actions into its own events.
struct FullScreenHooks {
  std::function<void()> opened;
  std::function<void()> reward;                // rewarded ads only
  std::function<void(bool completed)> closed;  // completed: watched to the end
  std::function<void(const std::string& message)> failed;
};

enum class HAnchor { Left, Center, Right };
enum class VAnchor { Top, Center, Bottom };

// A banner or MREC view of a simulated SDK. Sizes are in density-independent points, as the SDKs
// give them: the 1080-pixel reference canvas is 360 points wide (3 pixels a point).
struct BannerSurface {
  std::uint64_t id = 0;
  AdNetworkId network = AdNetworkId::Admob;
  std::string adUnit;
  int width = 320, height = 50;
  HAnchor horizontal = HAnchor::Center;
  VAnchor vertical = VAnchor::Top;
  std::map<std::string, std::string> extras;
  bool loaded = false;
  bool visible = false;
};

class AdSimulation {
 public:
  static AdSimulation& Get();

  // Default policies, seed 1, nothing on screen, no surfaces, an empty call log.
  void Reset();
  void Seed(std::uint64_t seed);

  AdNetworkPolicy& policy(AdNetworkId network) { return policies_[static_cast<int>(network)]; }
  void SetPolicy(AdNetworkId network, const AdNetworkPolicy& p) { policy(network) = p; }
  void SetAllPolicies(const AdNetworkPolicy& p);

  // --- for the simulated SDKs --------------------------------------------------------------
  enum class LoadOutcome { Filled, NoFill, NetworkError };
  // Draws the outcome of one load (the missing-unit case is the SDK's own check).
  LoadOutcome DrawLoad(AdNetworkId network);
  // Puts a full-screen ad on screen per the network's policy; hooks run on the main thread.
  void Present(AdNetworkId network, FullScreenFormat format, std::string adUnit, FullScreenHooks hooks);
  void Note(std::string call) { calls_.push_back(std::move(call)); }

  std::uint64_t AddSurface(BannerSurface surface);
  BannerSurface* surface(std::uint64_t id);
  void RemoveSurface(std::uint64_t id);

  // --- for the front-end that draws the ads -------------------------------------------------
  const std::optional<FullScreenAd>& showing() const { return showing_; }
  // The viewer watched to the end: a rewarded ad pays (twice with duplicateReward), then closes.
  void Finish();
  // The viewer closed the ad now; a rewarded ad not watched to the end pays nothing.
  void CloseShowing();
  // The viewer pressed the close button: a rewarded ad, whose button shows only once it has
  // been watched, finishes and pays; any other ad closes.
  void CloseByViewer();
  // The viewer earned the reward of the rewarded ad on screen without closing it yet.
  void GrantReward();
  std::vector<BannerSurface> surfaces() const;
  std::vector<BannerSurface> visibleSurfaces() const;

  // --- for tests ---------------------------------------------------------------------------
  // One entry per SDK call, e.g. "admob.interstitial.load ca-app-pub-...".
  const std::vector<std::string>& calls() const { return calls_; }
  int CountCalls(std::string_view prefix) const;

 private:
  AdSimulation();
  double Draw();
  void TakeScreen(bool on);

  AdNetworkPolicy policies_[kAdNetworkCount];
  std::uint64_t rng_ = 1;
  std::optional<FullScreenAd> showing_;
  FullScreenHooks hooks_;
  std::uint64_t nextId_ = 1;
  std::map<std::uint64_t, BannerSurface> surfaces_;
  std::vector<std::string> calls_;
};

// Reads a policy text (the simulator's --ads option) into the simulation; returns an error
// text, or the empty text on success. Nothing is changed when the text has an error.
std::string ParseAdPolicy(std::string_view text);
// Formats a policy the way ParseAdPolicy reads it (without the network prefix).
std::string FormatAdPolicy(const AdNetworkPolicy& p);
// The syntax of ParseAdPolicy, for --help.
extern const char* const kAdPolicyHelp;

}  // namespace mh::adsdk
