#pragma once
// The ad package's configuration model: enumerations, records and the manager's configuration
// fields with their defaults. Every enumeration is a 32-bit integer; its value names are part of
// the remote document and of the app-data document, so they are spelled exactly as here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TessaroStudio {

inline constexpr const char* CURRENT_VERSION = "1.4.1";

enum class Platform : std::int32_t { Google = 0, Apple = 1 };
enum class AdShowMechanism : std::int32_t { Priority = 0, RoundRobin = 1 };
enum class PlacementName : std::int32_t {
  Splash = 0,
  MainMenu = 1,
  LevelSelection = 2,
  PlayerSelection = 3,
  Gameplay = 4,
  Loading = 5,
  ExtraScene1 = 6,
  ExtraScene2 = 7,
  ExtraScene3 = 8,
};
enum class BannerAdNetwork : std::int32_t { None = 0, Admob = 1, Applovin = 2, Facebook = 3 };
enum class BannerAdSize : std::int32_t { StandardBanner = 0, AdaptiveBanner = 1, LargeBanner = 2 };
enum class AdPosition : std::int32_t {
  Top = 0,
  TopLeft = 1,
  TopRight = 2,
  Bottom = 3,
  BottomLeft = 4,
  BottomRight = 5
};
enum class InterstitialAdNetwork : std::int32_t {
  None = 0,
  Admob = 1,
  Unity = 2,
  Chartboost = 3,
  Applovin = 4,
  Facebook = 5
};
enum class RewardedVideoAdNetwork : std::int32_t {
  None = 0,
  Admob = 1,
  Unity = 2,
  Chartboost = 3,
  Applovin = 4,
  Facebook = 5
};
enum class AppOpenAdNetwork : std::int32_t { None = 0, Admob = 1 };
enum class MRECAdNetwork : std::int32_t { None = 0, Admob = 1 };

// One screen or moment of the app. A default-made record holds the first value of each
// enumeration (what an unset value record holds).
struct Placement {
  PlacementName name = PlacementName::Splash;
  BannerAdNetwork bannerAd = BannerAdNetwork::None;
  BannerAdSize bannerAdSize = BannerAdSize::StandardBanner;
  AdPosition bannerAdPosition = AdPosition::Top;
  bool allowBannerCollabsible = false;
  std::vector<InterstitialAdNetwork> interstitialAdSequence;
  InterstitialAdNetwork failOverInterstitialAd = InterstitialAdNetwork::None;
  std::vector<RewardedVideoAdNetwork> rewardedVideoAdSequence;
  RewardedVideoAdNetwork failOverRewardedAd = RewardedVideoAdNetwork::None;
  MRECAdNetwork mrecAd = MRECAdNetwork::None;
  AdPosition mrecAdPosition = AdPosition::Top;

  bool operator==(const Placement&) const = default;
};

// Network identifiers; an absent text is std::nullopt (an empty text is a present one).
using OptionalText = std::optional<std::string>;

struct AdIds {
  OptionalText admobAppId;
  OptionalText admobAppOpenId;
  OptionalText admobBannerId;
  OptionalText admobInterstitialId;
  OptionalText admobRewardedVideoId;
  OptionalText admobMrecId;
  OptionalText unityAdsGameId;
  OptionalText unityAdsInterstitialPlacementId;
  OptionalText unityAdsRewardedPlacementId;
  OptionalText applovinSdkKey;
  OptionalText facebookAppId;
  OptionalText facebookBannerId;
  OptionalText facebookInterstitialId;
  OptionalText facebookRewardedVideoId;
  OptionalText facebookMrecId;
  OptionalText chartboostAppId;
  OptionalText chartboostAppSignature;

  bool operator==(const AdIds&) const = default;
};

// Load-retry settings handed to every adapter.
struct Settings {
  bool retryAfterFailingToLoadAd = false;
  std::int32_t maxRetryCount = 0;
  float retryInterval = 0.0f;

  bool operator==(const Settings&) const = default;
};

// The manager's public configuration fields, in their order. TessaroAds inherits this record;
// the remote document and the app-data document read and write it.
struct AdsConfiguration {
  OptionalText appName;
  OptionalText bundleIdentifier;
  OptionalText appleId;
  Platform platform = Platform::Google;
  AdShowMechanism adShowMechanism = AdShowMechanism::Priority;
  bool stopShowingAds = false;
  bool useTestAds = true;
  AppOpenAdNetwork appOpenAd = AppOpenAdNetwork::None;
  std::vector<Placement> placements;
  Settings settings;
  AdIds adIds;

  bool operator==(const AdsConfiguration&) const = default;
};

// ---- Value names -------------------------------------------------------------------------------

template <typename E>
struct EnumEntry {
  E value;
  std::string_view name;
};

// EnumTable<E>::entries lists every value of E with its name; typeName is E's own name.
template <typename E>
struct EnumTable;

#define TESSARO_ENUM_TABLE(E, ...)                                              \
  template <>                                                                   \
  struct EnumTable<E> {                                                         \
    static constexpr std::string_view typeName = #E;                            \
    static constexpr auto entries = std::to_array<EnumEntry<E>>({__VA_ARGS__}); \
  }

TESSARO_ENUM_TABLE(Platform, {Platform::Google, "Google"}, {Platform::Apple, "Apple"});
TESSARO_ENUM_TABLE(AdShowMechanism, {AdShowMechanism::Priority, "Priority"},
                   {AdShowMechanism::RoundRobin, "RoundRobin"});
TESSARO_ENUM_TABLE(PlacementName, {PlacementName::Splash, "Splash"}, {PlacementName::MainMenu, "MainMenu"},
                   {PlacementName::LevelSelection, "LevelSelection"},
                   {PlacementName::PlayerSelection, "PlayerSelection"}, {PlacementName::Gameplay, "Gameplay"},
                   {PlacementName::Loading, "Loading"}, {PlacementName::ExtraScene1, "ExtraScene1"},
                   {PlacementName::ExtraScene2, "ExtraScene2"}, {PlacementName::ExtraScene3, "ExtraScene3"});
TESSARO_ENUM_TABLE(BannerAdNetwork, {BannerAdNetwork::None, "None"}, {BannerAdNetwork::Admob, "Admob"},
                   {BannerAdNetwork::Applovin, "Applovin"}, {BannerAdNetwork::Facebook, "Facebook"});
TESSARO_ENUM_TABLE(BannerAdSize, {BannerAdSize::StandardBanner, "StandardBanner"},
                   {BannerAdSize::AdaptiveBanner, "AdaptiveBanner"}, {BannerAdSize::LargeBanner, "LargeBanner"});
TESSARO_ENUM_TABLE(AdPosition, {AdPosition::Top, "Top"}, {AdPosition::TopLeft, "TopLeft"},
                   {AdPosition::TopRight, "TopRight"}, {AdPosition::Bottom, "Bottom"},
                   {AdPosition::BottomLeft, "BottomLeft"}, {AdPosition::BottomRight, "BottomRight"});
TESSARO_ENUM_TABLE(InterstitialAdNetwork, {InterstitialAdNetwork::None, "None"},
                   {InterstitialAdNetwork::Admob, "Admob"}, {InterstitialAdNetwork::Unity, "Unity"},
                   {InterstitialAdNetwork::Chartboost, "Chartboost"}, {InterstitialAdNetwork::Applovin, "Applovin"},
                   {InterstitialAdNetwork::Facebook, "Facebook"});
TESSARO_ENUM_TABLE(RewardedVideoAdNetwork, {RewardedVideoAdNetwork::None, "None"},
                   {RewardedVideoAdNetwork::Admob, "Admob"}, {RewardedVideoAdNetwork::Unity, "Unity"},
                   {RewardedVideoAdNetwork::Chartboost, "Chartboost"}, {RewardedVideoAdNetwork::Applovin, "Applovin"},
                   {RewardedVideoAdNetwork::Facebook, "Facebook"});
TESSARO_ENUM_TABLE(AppOpenAdNetwork, {AppOpenAdNetwork::None, "None"}, {AppOpenAdNetwork::Admob, "Admob"});
TESSARO_ENUM_TABLE(MRECAdNetwork, {MRECAdNetwork::None, "None"}, {MRECAdNetwork::Admob, "Admob"});

#undef TESSARO_ENUM_TABLE

// The value name ("RoundRobin"); for a number outside the enumeration, its decimal text.
template <typename E>
std::string ToString(E value) {
  for (const auto& e : EnumTable<E>::entries) {
    if (e.value == value) return std::string(e.name);
  }
  return std::to_string(static_cast<std::int32_t>(value));
}

namespace detail {
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}
}  // namespace detail

// Parses a value name with letter case ignored ("roundrobin", "ROUNDROBIN"), or a text of decimal
// digits naming one of the enumeration's values ("1"). Anything else (blanks, signs, other names,
// numbers outside the enumeration) gives std::nullopt.
template <typename E>
std::optional<E> ParseEnum(std::string_view text) {
  if (text.empty()) return std::nullopt;
  bool digits = true;
  for (char c : text) digits = digits && c >= '0' && c <= '9';
  if (digits) {
    std::size_t i = text.find_first_not_of('0');
    std::string_view significant = i == std::string_view::npos ? std::string_view("0") : text.substr(i);
    if (significant.size() > 10) return std::nullopt;
    const long long n = std::stoll(std::string(significant));
    for (const auto& e : EnumTable<E>::entries) {
      if (static_cast<long long>(e.value) == n) return e.value;
    }
    return std::nullopt;
  }
  for (const auto& e : EnumTable<E>::entries) {
    if (detail::EqualsIgnoreCase(e.name, text)) return e.value;
  }
  return std::nullopt;
}

// ParseEnum with a fallback for a text that is absent or does not parse.
template <typename E>
E ParseEnumOr(const std::optional<std::string>& text, E fallback) {
  if (!text) return fallback;
  return ParseEnum<E>(*text).value_or(fallback);
}

}  // namespace TessaroStudio
