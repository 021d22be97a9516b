/*
 * Turns an ads configuration into the app-data JSON document. AppDataToJson builds the tree from
 * the top-level fields, one object per placement, the retry settings and the network identifiers;
 * GenerateAppDataJson prints that tree as text. The tree is an ordered_json, which keeps keys in
 * insertion order, so the order of the assignments is the order of the output. Nothing here keeps
 * state or changes the configuration.
 */
#include "ads/config/AppDataJson.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/charconv/FloatChars.h"

namespace TessaroStudio {
namespace {

using json = nlohmann::ordered_json;

// The shortest decimal text of a 32-bit float (0.1f is written 0.1, not 0.10000000149...).
double ShortestDouble(float v) {
  // Printing the float and reading the text back as a double gives the double nearest to the short
  // decimal; a plain widening would carry the float's rounding error into the document.
  char buf[32];
  auto r = mh::ToChars(buf, buf + sizeof buf, v);
  double d = v;
  mh::FromChars(buf, r.ptr, d);
  return d;
}

// Keeps absent and empty apart: std::nullopt becomes null, an empty text becomes "".
json Text(const OptionalText& text) { return text ? json(*text) : json(nullptr); }

template <typename E>
json Names(const std::vector<E>& values) {
  // Starting from an explicit array makes an empty sequence come out as []; a default-made json
  // would print as null.
  json array = json::array();
  for (E v : values) array.push_back(ToString(v));
  return array;
}

json PlacementJson(const Placement& p) {
  json j = json::object();
  // Enumerations are written by name; a number outside the enumeration becomes its decimal text,
  // so a bannerAd of 7 is written "7", which ParseEnum rejects.
  j["name"] = ToString(p.name);
  j["bannerAd"] = ToString(p.bannerAd);
  j["bannerAdSize"] = ToString(p.bannerAdSize);
  j["bannerAdPosition"] = ToString(p.bannerAdPosition);
  j["allowBannerCollabsible"] = p.allowBannerCollabsible;
  j["interstitialAdSequence"] = Names(p.interstitialAdSequence);
  j["failOverInterstitialAd"] = ToString(p.failOverInterstitialAd);
  j["rewardedVideoAdSequence"] = Names(p.rewardedVideoAdSequence);
  j["failOverRewardedAd"] = ToString(p.failOverRewardedAd);
  j["mrecAd"] = ToString(p.mrecAd);
  j["mrecAdPosition"] = ToString(p.mrecAdPosition);
  return j;
}

json AdIdsJson(const AdIds& ids) {
  json j = json::object();
  j["admobAppId"] = Text(ids.admobAppId);
  j["admobAppOpenId"] = Text(ids.admobAppOpenId);
  j["admobBannerId"] = Text(ids.admobBannerId);
  j["admobInterstitialId"] = Text(ids.admobInterstitialId);
  j["admobRewardedVideoId"] = Text(ids.admobRewardedVideoId);
  j["admobMrecId"] = Text(ids.admobMrecId);
  j["unityAdsGameId"] = Text(ids.unityAdsGameId);
  j["unityAdsInterstitialPlacementId"] = Text(ids.unityAdsInterstitialPlacementId);
  j["unityAdsRewardedPlacementId"] = Text(ids.unityAdsRewardedPlacementId);
  j["applovinSdkKey"] = Text(ids.applovinSdkKey);
  j["facebookAppId"] = Text(ids.facebookAppId);
  j["facebookBannerId"] = Text(ids.facebookBannerId);
  j["facebookInterstitialId"] = Text(ids.facebookInterstitialId);
  j["facebookRewardedVideoId"] = Text(ids.facebookRewardedVideoId);
  j["facebookMrecId"] = Text(ids.facebookMrecId);
  j["chartboostAppId"] = Text(ids.chartboostAppId);
  j["chartboostAppSignature"] = Text(ids.chartboostAppSignature);
  return j;
}

}  // namespace

nlohmann::ordered_json AppDataToJson(const AdsConfiguration& c) {
  json j = json::object();
  j["appName"] = Text(c.appName);
  j["bundleIdentifier"] = Text(c.bundleIdentifier);
  j["appleId"] = Text(c.appleId);
  j["platform"] = ToString(c.platform);
  j["adShowMechanism"] = ToString(c.adShowMechanism);
  j["stopShowingAds"] = c.stopShowingAds;
  j["useTestAds"] = c.useTestAds;
  j["appOpenAd"] = ToString(c.appOpenAd);
  json placements = json::array();
  for (const Placement& p : c.placements) placements.push_back(PlacementJson(p));
  j["placements"] = std::move(placements);
  // Each inner pair starts with a string, so the library reads the braces as an object, not as an
  // array of arrays.
  j["settings"] = {{"retryAfterFailingToLoadAd", c.settings.retryAfterFailingToLoadAd},
                   {"maxRetryCount", c.settings.maxRetryCount},
                   {"retryInterval", ShortestDouble(c.settings.retryInterval)}};
  j["adIds"] = AdIdsJson(c.adIds);
  return j;
}

// Indents by four spaces; dump throws when a text is not valid UTF-8.
std::string GenerateAppDataJson(const AdsConfiguration& config) { return AppDataToJson(config).dump(4); }

}  // namespace TessaroStudio
