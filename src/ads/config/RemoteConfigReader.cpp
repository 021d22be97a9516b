/*
 * Parses the served document once and copies its values into an AdsConfiguration. Values are
 * looked up through one Reading, which turns them into text or enumeration values and, when a
 * findings list is given, notes what it could not use and which keys it was asked for. The
 * hide-ads rule runs first, then the top-level choices, the placements and the network
 * identifiers. Unknown keys are worked out last, from the lookups made until then.
 */
#include "ads/config/RemoteConfigReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "ads/config/JsonLimits.h"
#include "platform/charconv/FloatChars.h"

namespace TessaroStudio {
namespace {

using nlohmann::json;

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
    // Null ends here too. Member drops null members, so a null can only be an array element passed
    // on by SequenceOf.
    default:
      return std::string();
  }
}

// "/scenes" + "0" -> "/scenes/0", with "~" and "/" of a key escaped as a JSON pointer has them.
std::string Pointer(const std::string& path, std::string_view key) {
  // The key is cut to 64 bytes before escaping, so the pointer of a longer key ends in "..." and
  // no longer leads to the value.
  std::string out = path + "/";
  for (char c : PrintablePrefix(key, 64)) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

template <typename E>
std::string NamesOf() {
  std::string names = "a name of " + std::string(EnumTable<E>::typeName) + " (";
  for (std::size_t i = 0; i < EnumTable<E>::entries.size(); ++i) {
    names += (i ? ", " : "") + std::string(EnumTable<E>::entries[i].name);
  }
  return names + ")";
}

// One reading of a document. Looks keys up; when findings are wanted, it also notes every value
// it could not use and, at the end, the keys of each object it looked into that it never asked for.
class Reading {
 public:
  explicit Reading(std::vector<RemoteConfigFinding>* findings) : findings_(findings) {}

  // A key is present when it exists and is not null. Values that are not objects have no keys.
  const json* Member(const json& object, const std::string& path, const char* key) {
    if (!object.is_object()) return nullptr;
    if (findings_) {
      // The key is noted before the lookup, so one whose value is null or unusable still counts as
      // known. Objects are told apart by address: the parsed document must stay in place and
      // unchanged while this Reading is in use.
      Seen& seen = objects_[&object];
      seen.path = path;
      seen.asked.insert(key);
    }
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
  }

  OptionalText TextOf(const json& object, const std::string& path, const char* key) {
    const json* value = Member(object, path, key);
    if (!value) return std::nullopt;
    // The finding does not stop the reading: true still gives the text "true", and an object or
    // array gives an empty text, not none. A number passes without a finding, 123 as "123".
    if (value->is_structured() || value->is_boolean()) {
      Fallback(Pointer(path, key), key, "a text (a JSON string)", *value);
    }
    return AsText(*value);
  }

  // A member that must be of the given kind; present but of another kind counts as absent.
  const json* MemberOfKind(const json& object, const std::string& path, const char* key, json::value_t kind,
                           const std::string& expected) {
    const json* value = Member(object, path, key);
    // Kinds are compared exactly, and nlohmann has three for numbers, so this suits arrays and
    // objects but not "any number".
    if (!value || value->type() == kind) return value;
    Fallback(Pointer(path, key), key, expected, *value);
    return nullptr;
  }

  template <typename E>
  std::optional<E> EnumValue(const json& value, const std::string& path, std::string_view key) {
    auto parsed = ParseEnum<E>(AsText(value));
    if (!parsed) Fallback(path, key, NamesOf<E>(), value);
    return parsed;
  }

  template <typename E>
  E EnumOf(const json& object, const std::string& path, const char* key, E fallback) {
    const json* value = Member(object, path, key);
    // An absent key and an unusable value both end in the default, but only the unusable value
    // leaves a finding.
    if (!value) return fallback;
    return EnumValue<E>(*value, Pointer(path, key), key).value_or(fallback);
  }

  template <typename E>
  std::vector<E> SequenceOf(const json& object, const std::string& path, const char* key) {
    std::vector<E> sequence;
    const json* array = MemberOfKind(object, path, key, json::value_t::array, "an array of " + NamesOf<E>());
    if (!array) return sequence;
    sequence.reserve(array->size());
    const std::string at = Pointer(path, key);
    for (std::size_t i = 0; i < array->size(); ++i) {
      const std::string index = std::to_string(i);
      // A bad element becomes Admob instead of being left out, so the sequence keeps the array's
      // length and order: with the second of three unusable, the result is still three long, Admob
      // in the middle.
      sequence.push_back(EnumValue<E>((*array)[i], Pointer(at, index), index).value_or(E::Admob));
    }
    return sequence;
  }

  // Only records the finding; the replacement value is up to the caller.
  void Fallback(std::string path, std::string_view key, std::string expected, const json& value) {
    if (!findings_) return;
    findings_->push_back({RemoteConfigFinding::Kind::Fallback, std::move(path), PrintablePrefix(key, 64),
                          std::move(expected), DescribeJsonValue(value)});
  }

  // Must run after the last lookup, or keys asked for later would be listed as unknown. Objects
  // that were never looked into are not searched, so an unknown key holding a whole object gives
  // one finding, not one per inner key.
  void NoteUnknownKeys() {
    if (!findings_) return;
    std::vector<RemoteConfigFinding> unknown;
    for (const auto& [object, seen] : objects_) {
      for (const auto& [key, value] : object->items()) {
        if (seen.asked.count(key)) continue;
        unknown.push_back({RemoteConfigFinding::Kind::UnknownKey, Pointer(seen.path, key), PrintablePrefix(key, 64), "",
                           DescribeJsonValue(value)});
      }
    }
    // The map is ordered by address, which can differ between runs; sorting makes the order
    // repeatable. It is text order, so "/scenes/10/x" comes before "/scenes/2/x".
    std::sort(unknown.begin(), unknown.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    findings_->insert(findings_->end(), unknown.begin(), unknown.end());
  }

 private:
  struct Seen {
    std::string path;
    std::set<std::string, std::less<>> asked;
  };
  std::vector<RemoteConfigFinding>* findings_;
  std::map<const json*, Seen> objects_;
};

// Reads into 64 bits first so that 3000000000 is seen as out of range and refused, not wrapped.
// The whole text must be digits with an optional minus: "1.0" and "true" give none.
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

void ApplyHideAds(Reading& r, AdsConfiguration& config, const json& doc, std::string_view appVersion) {
  const json* hide = r.Member(doc, "", "hide_ads");
  // Looked up before the early return, so that a version without "hide_ads" is not reported as an
  // unknown key.
  const json* version = r.Member(doc, "", "serving_affected_version");
  if (!hide) return;
  const auto h = ParseInt32(AsText(*hide));
  if (!h) {
    throw RemoteConfigError("\"hide_ads\" is not an integer: " + DescribeJsonValue(*hide), "/hide_ads", "an integer");
  }
  if (!version) {
    throw RemoteConfigError("\"serving_affected_version\" is missing", "/serving_affected_version",
                            "a number (required with \"hide_ads\")");
  }
  const auto v = ParseFloat(AsText(*version));
  if (!v) {
    throw RemoteConfigError("\"serving_affected_version\" is not a number: " + DescribeJsonValue(*version),
                            "/serving_affected_version", "a number");
  }
  // Zero or a negative version means every app version: "hide_ads" applies directly.
  if (*v <= 0) {
    config.stopShowingAds = *h != 0;
    return;
  }
  // Versions match as exact text, so "1.20" is not "1.2", and a version given as a JSON number
  // matches no app. Other versions get the opposite setting: with "hide_ads" 1 and "1.2", app 1.2
  // stops showing ads and app 1.3 shows them; with 0 it is the other way round.
  const bool matches = version->is_string() && version->get<std::string>() == appVersion;
  config.stopShowingAds = matches ? *h != 0 : *h == 0;
}

// Builds a placement from defaults, not from the one it replaces, so a key left out resets its
// field. An `e` that is not an object has no keys and gives a placement of defaults only.
Placement ReadPlacement(Reading& r, const json& e, const std::string& at) {
  Placement p;
  p.name = r.EnumOf(e, at, "name", PlacementName::MainMenu);
  p.bannerAd = r.EnumOf(e, at, "banner_ad", BannerAdNetwork::Admob);
  p.bannerAdSize = r.EnumOf(e, at, "banner_ad_size", BannerAdSize::StandardBanner);
  p.bannerAdPosition = r.EnumOf(e, at, "banner_ad_position", AdPosition::Top);
  // Not read from the document, so it is false for each placement that comes from there.
  p.allowBannerCollabsible = false;
  p.interstitialAdSequence = r.SequenceOf<InterstitialAdNetwork>(e, at, "interstitial_sequence");
  p.failOverInterstitialAd = r.EnumOf(e, at, "failover_interstitial", InterstitialAdNetwork::Admob);
  p.rewardedVideoAdSequence = r.SequenceOf<RewardedVideoAdNetwork>(e, at, "rewarded_sequence");
  p.failOverRewardedAd = r.EnumOf(e, at, "failover_rewarded", RewardedVideoAdNetwork::Admob);
  p.mrecAd = r.EnumOf(e, at, "mrec_ad", MRECAdNetwork::None);
  p.mrecAdPosition = r.EnumOf(e, at, "mrec_ad_position", AdPosition::Bottom);
  return p;
}

// Ties a key to the AdIds member it fills, so that one loop can assign them all.
struct IdKey {
  const char* key;
  OptionalText AdIds::*field;
};

struct NetworkIds {
  const char* network;
  std::vector<IdKey> keys;
};

// Built on the first call and kept for the rest of the program. A key added here is both read and
// no longer reported as unknown; the same key, such as "app_id", fills a different field for each
// network.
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

void ApplyIds(Reading& r, AdIds& ids, const json& doc) {
  const json* all = r.MemberOfKind(doc, "", "ids", json::value_t::object, "an object of network objects");
  if (!all) return;
  for (const NetworkIds& network : IdTable()) {
    const json* object =
        r.MemberOfKind(*all, "/ids", network.network, json::value_t::object, "an object of identifiers");
    if (!object) continue;
    const std::string at = Pointer("/ids", network.network);
    // Each listed field is assigned, so a key absent from a network's object clears its field. A
    // network that is absent altogether keeps its fields.
    for (const IdKey& k : network.keys) ids.*k.field = r.TextOf(*object, at, k.key);
  }
}

}  // namespace

void ApplyRemoteConfig(AdsConfiguration& config, std::string_view document, std::string_view appVersion,
                       std::vector<RemoteConfigFinding>* findings) {
  if (document.empty()) return;
  std::string why;
  std::optional<json> parsed = ParseJsonWithin(document, &why);
  if (!parsed) throw RemoteConfigError(why, "", "JSON");
  const json& doc = *parsed;
  Reading r(findings);
  // Comes before any other change to `config`: after parsing, only this step throws
  // RemoteConfigError, so a refused document leaves `config` as it was.
  ApplyHideAds(r, config, doc, appVersion);
  // EnumOf gives its default for an absent key too; without this test a document lacking the key
  // would overwrite the current mechanism. The same holds for "app_open_ad" below.
  if (r.Member(doc, "", "ad_show_mechanism")) {
    config.adShowMechanism = r.EnumOf(doc, "", "ad_show_mechanism", AdShowMechanism::Priority);
  }
  if (r.Member(doc, "", "app_open_ad")) config.appOpenAd = r.EnumOf(doc, "", "app_open_ad", AppOpenAdNetwork::Admob);
  if (const json* scenes = r.MemberOfKind(doc, "", "scenes", json::value_t::array, "an array of placement objects")) {
    std::vector<Placement> placements;
    placements.reserve(scenes->size());
    for (std::size_t i = 0; i < scenes->size(); ++i) {
      const json& element = (*scenes)[i];
      const std::string index = std::to_string(i), at = Pointer("/scenes", index);
      // Noted but not skipped: the placement is still added, so indices in `placements` match
      // those in "scenes".
      if (!element.is_object()) r.Fallback(at, index, "a placement object", element);
      placements.push_back(ReadPlacement(r, element, at));
    }
    // Replaces the whole list, so an empty "scenes" array removes all placements, while an absent
    // one or one of another type keeps them.
    config.placements = std::move(placements);
  }
  ApplyIds(r, config.adIds, doc);
  r.NoteUnknownKeys();
}

}  // namespace TessaroStudio
