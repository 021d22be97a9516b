#include "ads/config/RemoteConfigReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "ads/config/JsonLimits.h"
#include "platform/charconv/FloatChars.h"

namespace TessaroStudio {
namespace {

using nlohmann::json;

// A key is present when it exists and is not null. Values that are not objects have no keys.
const json* Member(const json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// Every present value reads as text: strings as they are, numbers as their decimal text,
// booleans as "true"/"false", objects and arrays as the empty text.
std::string AsText(const json& value) {
  switch (value.type()) {
    case json::value_t::string:
      return value.get<std::string>();
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
    case json::value_t::boolean:
      return value.dump();
    default:
      return std::string();
  }
}

OptionalText TextOf(const json& object, const char* key) {
  const json* value = Member(object, key);
  if (!value) return std::nullopt;
  return AsText(*value);
}

// An array member; present but not an array counts as absent.
const json* ArrayMember(const json& object, const char* key) {
  const json* value = Member(object, key);
  return value && value->is_array() ? value : nullptr;
}

template <typename E>
E EnumOf(const json& object, const char* key, E fallback) {
  return ParseEnumOr<E>(TextOf(object, key), fallback);
}

template <typename E>
std::vector<E> SequenceOf(const json& object, const char* key) {
  std::vector<E> sequence;
  const json* array = ArrayMember(object, key);
  if (!array) return sequence;
  sequence.reserve(array->size());
  for (const json& element : *array) {
    sequence.push_back(ParseEnum<E>(AsText(element)).value_or(E::Admob));
  }
  return sequence;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  std::int64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(n);
}

// Decimal point only, whatever the process locale.
std::optional<double> ParseFloat(std::string_view text) {
  double v = 0;
  auto [end, ec] = mh::FromChars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(v)) {
    return std::nullopt;
  }
  return v;
}

void ApplyHideAds(AdsConfiguration& config, const json& doc, std::string_view appVersion) {
  const json* hide = Member(doc, "hide_ads");
  if (!hide) return;
  const auto h = ParseInt32(AsText(*hide));
  if (!h) throw RemoteConfigError("\"hide_ads\" is not an integer: " + DescribeJsonValue(*hide));
  const json* version = Member(doc, "serving_affected_version");
  if (!version) throw RemoteConfigError("\"serving_affected_version\" is missing");
  const auto v = ParseFloat(AsText(*version));
  if (!v) throw RemoteConfigError("\"serving_affected_version\" is not a number: " + DescribeJsonValue(*version));
  if (*v <= 0) {
    config.stopShowingAds = *h != 0;
    return;
  }
  const bool matches = version->is_string() && version->get<std::string>() == appVersion;
  config.stopShowingAds = matches ? *h != 0 : *h == 0;
}

Placement ReadPlacement(const json& e) {
  Placement p;
  p.name = EnumOf(e, "name", PlacementName::MainMenu);
  p.bannerAd = EnumOf(e, "banner_ad", BannerAdNetwork::Admob);
  p.bannerAdSize = EnumOf(e, "banner_ad_size", BannerAdSize::StandardBanner);
  p.bannerAdPosition = EnumOf(e, "banner_ad_position", AdPosition::Top);
  p.allowBannerCollabsible = false;
  p.interstitialAdSequence = SequenceOf<InterstitialAdNetwork>(e, "interstitial_sequence");
  p.failOverInterstitialAd = EnumOf(e, "failover_interstitial", InterstitialAdNetwork::Admob);
  p.rewardedVideoAdSequence = SequenceOf<RewardedVideoAdNetwork>(e, "rewarded_sequence");
  p.failOverRewardedAd = EnumOf(e, "failover_rewarded", RewardedVideoAdNetwork::Admob);
  p.mrecAd = EnumOf(e, "mrec_ad", MRECAdNetwork::None);
  p.mrecAdPosition = EnumOf(e, "mrec_ad_position", AdPosition::Bottom);
  return p;
}

struct IdKey {
  const char* key;
  OptionalText AdIds::*field;
};

struct NetworkIds {
  const char* network;
  std::vector<IdKey> keys;
};

const std::vector<NetworkIds>& IdTable() {
  static const std::vector<NetworkIds> table = {
      {"Admob",
       {{"app_id", &AdIds::admobAppId},
        {"ad_unit_banner", &AdIds::admobBannerId},
        {"ad_unit_interstitial", &AdIds::admobInterstitialId},
        {"ad_unit_rewarded", &AdIds::admobRewardedVideoId},
        {"ad_unit_mrec", &AdIds::admobMrecId},
        {"ad_unit_app_open", &AdIds::admobAppOpenId}}},
      {"Unity",
       {{"app_id", &AdIds::unityAdsGameId},
        {"ad_unit_interstitial", &AdIds::unityAdsInterstitialPlacementId},
        {"ad_unit_rewarded", &AdIds::unityAdsRewardedPlacementId}}},
      {"Applovin", {{"sdk_key", &AdIds::applovinSdkKey}}},
      {"Facebook",
       {{"app_id", &AdIds::facebookAppId},
        {"ad_unit_banner", &AdIds::facebookBannerId},
        {"ad_unit_interstitial", &AdIds::facebookInterstitialId},
        {"ad_unit_rewarded", &AdIds::facebookRewardedVideoId}}},
      {"Chartboost", {{"app_id", &AdIds::chartboostAppId}, {"app_signature", &AdIds::chartboostAppSignature}}},
  };
  return table;
}

void ApplyIds(AdIds& ids, const json& doc) {
  const json* all = Member(doc, "ids");
  if (!all || !all->is_object()) return;
  for (const NetworkIds& network : IdTable()) {
    const json* object = Member(*all, network.network);
    if (!object || !object->is_object()) continue;
    for (const IdKey& k : network.keys) ids.*k.field = TextOf(*object, k.key);
  }
}

}  // namespace

void ApplyRemoteConfig(AdsConfiguration& config, std::string_view document, std::string_view appVersion) {
  if (document.empty()) return;
  std::string why;
  std::optional<json> parsed = ParseJsonWithin(document, &why);
  if (!parsed) throw RemoteConfigError(why);
  const json& doc = *parsed;
  ApplyHideAds(config, doc, appVersion);
  if (Member(doc, "ad_show_mechanism")) {
    config.adShowMechanism = EnumOf(doc, "ad_show_mechanism", AdShowMechanism::Priority);
  }
  if (Member(doc, "app_open_ad")) config.appOpenAd = EnumOf(doc, "app_open_ad", AppOpenAdNetwork::Admob);
  if (const json* scenes = ArrayMember(doc, "scenes")) {
    std::vector<Placement> placements;
    placements.reserve(scenes->size());
    for (const json& element : *scenes) placements.push_back(ReadPlacement(element));
    config.placements = std::move(placements);
  }
  ApplyIds(config.adIds, doc);
}

}  // namespace TessaroStudio
