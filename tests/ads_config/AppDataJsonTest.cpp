// The app-data document pushed to the configuration server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/config/AppDataJson.h"

using namespace TessaroStudio;

// Fills a configuration, turns it into the app-data document and checks the result twice: as raw
// text for the layout, and parsed for keys and values. Fields left unset matter as much as the
// filled ones, since they show which defaults and nulls are sent.
TEST(AppDataJson, FieldsInOrderWithEnumerationsByName) {
  AdsConfiguration c;
  c.appName = "Minihub";
  c.bundleIdentifier = "com.example.app";
  c.platform = Platform::Apple;
  c.adShowMechanism = AdShowMechanism::RoundRobin;
  c.appOpenAd = AppOpenAdNetwork::Admob;
  Placement p;
  p.name = PlacementName::Gameplay;
  p.interstitialAdSequence = {InterstitialAdNetwork::Admob, InterstitialAdNetwork::Unity};
  p.failOverRewardedAd = RewardedVideoAdNetwork::Applovin;
  p.mrecAdPosition = AdPosition::BottomLeft;
  c.placements = {p};
  c.settings = {true, 3, 0.1f};
  c.adIds.admobBannerId = "banner";

  const std::string text = GenerateAppDataJson(c);
  EXPECT_NE(text.find("\n    \"appName\": \"Minihub\""), std::string::npos) << text;
  // The ordered variant keeps the keys as they stand in the text; the plain json type would sort
  // them and hide a change of order.
  const auto doc = nlohmann::ordered_json::parse(text);

  std::vector<std::string> keys;
  for (const auto& [k, v] : doc.items()) keys.push_back(k);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"appName", "bundleIdentifier", "appleId", "platform", "adShowMechanism",
                                      "stopShowingAds", "useTestAds", "appOpenAd", "placements", "settings", "adIds"}));
  // An optional id that was never set is sent as null, so its key is still present.
  EXPECT_TRUE(doc["appleId"].is_null());
  EXPECT_EQ(doc["platform"], "Apple");
  EXPECT_EQ(doc["adShowMechanism"], "RoundRobin");
  EXPECT_EQ(doc["useTestAds"], true);
  EXPECT_EQ(doc["appOpenAd"], "Admob");
  const auto& placement = doc["placements"][0];
  // The exact size catches a field that was added or dropped without updating this test; the same
  // holds for the ad ids below.
  EXPECT_EQ(placement.size(), 11u);
  EXPECT_EQ(placement["name"], "Gameplay");
  EXPECT_EQ(placement["bannerAd"], "None");
  EXPECT_EQ(placement["interstitialAdSequence"], nlohmann::ordered_json::array({"Admob", "Unity"}));
  EXPECT_EQ(placement["failOverRewardedAd"], "Applovin");
  EXPECT_EQ(placement["mrecAdPosition"], "BottomLeft");
  EXPECT_EQ(placement["allowBannerCollabsible"], false);
  // The interval is a float, and 0.1f widened to double would print as 0.10000000149011612. The
  // short form must be kept.
  EXPECT_EQ(doc["settings"].dump(), R"({"retryAfterFailingToLoadAd":true,"maxRetryCount":3,"retryInterval":0.1})");
  EXPECT_EQ(doc["adIds"].size(), 17u);
  EXPECT_EQ(doc["adIds"]["admobBannerId"], "banner");
  EXPECT_TRUE(doc["adIds"]["chartboostAppSignature"].is_null());
}
