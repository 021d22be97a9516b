// The remote document reader: key presence, value names, the hide-ads rule and every fallback.
#include <gtest/gtest.h>

#include <string>

#include "ads/config/JsonLimits.h"
#include "ads/config/RemoteConfigReader.h"

using namespace TessaroStudio;

namespace {

// What the start scene sets, so that "unchanged" is visible.
AdsConfiguration SceneConfig() {
  // The values differ from the reader's fallbacks where a test has to tell "kept" from "fell
  // back". An unreadable mechanism becomes Priority and an unreadable app open network becomes
  // Admob, so the scene holds RoundRobin and None.
  AdsConfiguration c;
  c.bundleIdentifier = "com.example.app";
  c.adShowMechanism = AdShowMechanism::RoundRobin;
  c.appOpenAd = AppOpenAdNetwork::None;
  Placement p0;
  p0.name = PlacementName::MainMenu;
  p0.bannerAd = BannerAdNetwork::Applovin;
  // No remote key sets this flag, so a placement read from a document must come out false. The
  // true here would show if an old placement were reused.
  p0.allowBannerCollabsible = true;
  p0.mrecAd = MRECAdNetwork::Admob;
  Placement p1;
  p1.name = PlacementName::Gameplay;
  p1.interstitialAdSequence = {InterstitialAdNetwork::Unity};
  // Two placements are needed: the equality test changes placements[1], and a replaced list must
  // be distinguishable from a kept one.
  c.placements = {p0, p1};
  // These four ids cover the separate outcomes of the ids test: overwritten, cleared, kept because
  // the network's object is unusable, and kept because no key exists.
  c.adIds.admobBannerId = "scene-banner";
  c.adIds.admobMrecId = "scene-mrec";
  c.adIds.unityAdsGameId = "scene-unity";
  c.adIds.facebookMrecId = "scene-fb-mrec";
  c.appName = "Scene app";
  c.appleId = "123";
  c.platform = Platform::Apple;
  c.useTestAds = false;
  c.settings = {true, 3, 1.5f};
  return c;
}

// Every field, so that a reading that touches one it should not is caught.
void ExpectSameConfig(const AdsConfiguration& a, const AdsConfiguration& b) { EXPECT_TRUE(a == b); }

}  // namespace

// Walks each enum's own table, so a value added there is covered without touching this test. Names
// must round-trip through ToString and parse in lower and upper case as well as by number.
TEST(ValueNames, EveryValueParsesByNameInAnyCaseAndByNumber) {
  // Only the type of the argument matters; its value is never read. A generic lambda lets one body
  // serve all the enums.
  auto check = [](auto tag) {
    using E = decltype(tag);
    for (const auto& e : EnumTable<E>::entries) {
      std::string lower(e.name), upper(e.name);
      // The cast to unsigned char comes first because tolower and toupper are undefined for
      // negative char values.
      for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      EXPECT_EQ(ToString(e.value), e.name);
      EXPECT_EQ(ParseEnum<E>(lower), e.value) << lower;
      EXPECT_EQ(ParseEnum<E>(upper), e.value) << upper;
      EXPECT_EQ(ParseEnum<E>(std::to_string(static_cast<int>(e.value))), e.value);
    }
    // A table of N entries must refuse the number N, which is the first one past the end when
    // values run from 0 without gaps.
    EXPECT_EQ(ParseEnum<E>(std::to_string(EnumTable<E>::entries.size())), std::nullopt);
  };
  check(Platform{});
  check(AdShowMechanism{});
  check(PlacementName{});
  check(BannerAdNetwork{});
  check(BannerAdSize{});
  check(AdPosition{});
  check(InterstitialAdNetwork{});
  check(RewardedVideoAdNetwork{});
  check(AppOpenAdNetwork{});
  check(MRECAdNetwork{});
  // Numbers are plain digits: signs, surrounding spaces and decimals are refused. The last text
  // has twenty digits and exceeds even an unsigned 64-bit integer, so overflow must give nullopt
  // and not wrap to some valid value.
  for (const char* bad : {"", " 1", "1 ", "-1", "+1", "1.0", "Round Robin", "99999999999999999999"}) {
    EXPECT_EQ(ParseEnum<AdShowMechanism>(bad), std::nullopt) << bad;
  }
  // Leading zeros are accepted, so "0001" reads as 1.
  EXPECT_EQ(ParseEnum<AdShowMechanism>("0001"), AdShowMechanism::RoundRobin);
}

// An empty reply counts as "nothing to apply" and is not a parse error, unlike the text "not
// json", which raises.
TEST(RemoteConfigReader, EmptyReplyLeavesTheSceneConfiguration) {
  AdsConfiguration c = SceneConfig();
  ApplyRemoteConfig(c, "");
  ExpectSameConfig(c, SceneConfig());
}

TEST(RemoteConfigReader, AnObjectWithoutKnownKeysChangesNothing) {
  // A null value counts as an absent key. Valid JSON whose root is not an object is ignored too,
  // as are "scenes" that is not an array and "ids" that is not an object.
  for (const char* doc : {"{}", R"({"hide_ads":null,"scenes":null,"ids":null,"ad_show_mechanism":null,"other":1})",
                          "[]", "42", R"("text")", R"({"scenes":{"name":"Gameplay"},"ids":[1]})"}) {
    AdsConfiguration c = SceneConfig();
    ApplyRemoteConfig(c, doc);
    ExpectSameConfig(c, SceneConfig());
  }
}

// One row of the rule: stopShowingAds starts at before, the document is applied for appVersion,
// and after is the expected flag.
struct HideAdsCase {
  const char* doc;
  const char* appVersion;
  bool before;
  bool after;
};

TEST(RemoteConfigReader, HideAdsRule) {
  // With an affected version of zero or below, the flag becomes hide_ads != 0 on every app
  // version. With a positive one, the version text is compared: on a match the flag is hide_ads !=
  // 0, otherwise the opposite. For example, hide_ads 0 for "1.2" turns false into true on app 1.3,
  // but leaves it false on 1.2.
  const HideAdsCase cases[] = {
      {R"({"hide_ads":1,"serving_affected_version":"0"})", "1.2", false, true},
      {R"({"hide_ads":1,"serving_affected_version":"0"})", "7.0", false, true},
      {R"({"hide_ads":0,"serving_affected_version":"0"})", "1.2", true, false},
      {R"({"hide_ads":1,"serving_affected_version":"1.2"})", "1.2", false, true},
      {R"({"hide_ads":1,"serving_affected_version":"1.2"})", "1.3", false, false},
      {R"({"hide_ads":0,"serving_affected_version":"1.2"})", "1.2", false, false},
      {R"({"hide_ads":0,"serving_affected_version":"1.2"})", "1.3", false, true},
      // A JSON number never matches the version text.
      {R"({"hide_ads":1,"serving_affected_version":1.2})", "1.2", false, false},
      {R"({"hide_ads":1,"serving_affected_version":0})", "1.2", false, true},
      {R"({"hide_ads":1,"serving_affected_version":-3})", "1.2", false, true},
      // Any non-zero integer hides; the integer may come as text.
      {R"({"hide_ads":"2","serving_affected_version":"0"})", "1.2", false, true},
      {R"({"hide_ads":-1,"serving_affected_version":"0.0"})", "1.2", false, true},
      // Absent "hide_ads": untouched either way.
      {R"({"serving_affected_version":"1.2"})", "1.2", true, true},
      {R"({"hide_ads":null})", "1.2", false, false},
  };
  for (const auto& k : cases) {
    AdsConfiguration c;
    // The starting value is set per row because some rows must show a write and others the absence
    // of one: true to false proves that 0 is written, true to true that a missing hide_ads leaves
    // the flag alone.
    c.stopShowingAds = k.before;
    ApplyRemoteConfig(c, k.doc, k.appVersion);
    EXPECT_EQ(c.stopShowingAds, k.after) << k.doc << " on " << k.appVersion;
  }
}

// Reading is all or nothing. The hide_ads pair is the only part whose bad values raise; a bad enum
// value falls back instead. Once hide_ads is present, serving_affected_version must be a number or
// numeric text, and a missing or null one raises as well.
TEST(RemoteConfigReader, UnreadableDocumentsRaiseBeforeAnyFieldIsWritten) {
  // Several documents also carry a valid "Priority", which differs from the scene's RoundRobin, so
  // a write made before the check would show. 4294967296 is 2 to the power 32: cut to 32 bits it
  // would become 0 and pass as "do not hide".
  for (const char* doc : {
           "not json",
           R"({"ad_show_mechanism":"RoundRobin",)",
           R"({"hide_ads":1.5,"serving_affected_version":"0","ad_show_mechanism":"Priority"})",
           R"({"hide_ads":"yes","serving_affected_version":"0"})",
           R"({"hide_ads":true,"serving_affected_version":"0"})",
           R"({"hide_ads":4294967296,"serving_affected_version":"0"})",
           R"({"hide_ads":1,"ad_show_mechanism":"Priority"})",
           R"({"hide_ads":1,"serving_affected_version":null})",
           R"({"hide_ads":1,"serving_affected_version":"1.2.3"})",
           R"({"hide_ads":1,"serving_affected_version":"nan"})",
           R"({"hide_ads":1,"serving_affected_version":""})",
       }) {
    AdsConfiguration c = SceneConfig();
    EXPECT_THROW(ApplyRemoteConfig(c, doc, "1.2"), RemoteConfigError) << doc;
    // The caller can go on using its configuration after catching the error, because nothing was
    // half applied.
    ExpectSameConfig(c, SceneConfig());
  }
}

// The error text of a document that cannot be read.
std::string ReadingError(const std::string& doc) {
  AdsConfiguration c = SceneConfig();
  try {
    ApplyRemoteConfig(c, doc, "1.2");
  } catch (const RemoteConfigError& e) {
    return e.what();
  }
  // A document that unexpectedly reads well is recorded as a failure here, and the empty text
  // returned lets the caller finish. The document is cut to 80 characters because some tests pass
  // hundreds of thousands.
  ADD_FAILURE() << "no error for " << doc.substr(0, 80);
  return {};
}

TEST(RemoteConfigReader, NestingDeeperThanAnyRealDocumentIsAReadingError) {
  // 100 000 levels used to overflow the stack while the error text was built.
  const std::string deep = R"({"hide_ads":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // The limit must be enforced during parsing and also hold while the message is built, so the
  // test asks for the specific text and not just for an error.
  EXPECT_NE(ReadingError(deep).find("nested deeper than 64 levels"), std::string::npos);
  // The outer object is the first level, so levels - 1 brackets follow it: nested(3) gives
  // {"ids":[[]],"x":{}}. The trailing "x":{} opens a level after the arrays have closed, so a
  // depth counter that did not come down again would refuse a document at exactly the limit.
  const auto nested = [](int levels) {
    return R"({"ids":)" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + R"(,"x":{}})";
  };
  EXPECT_NE(ReadingError(nested(kMaxJsonDepth + 1)).find("nested deeper"), std::string::npos);
  AdsConfiguration c = SceneConfig();
  // Exactly kMaxJsonDepth levels are still allowed. The "ids" value is an array, so it is parsed
  // and then ignored.
  EXPECT_NO_THROW(ApplyRemoteConfig(c, nested(kMaxJsonDepth), "1.2"));
}

// A message holds a short prefix and the byte length of a long string, and only the element or
// member count of a container, so its size does not grow with the input.
TEST(RemoteConfigReader, ErrorTextsDescribeBadValuesWithoutQuotingThemWhole) {
  const std::string huge(200000, 'x');
  const std::string hideString = ReadingError(R"({"hide_ads":")" + huge + R"(","serving_affected_version":"0"})");
  EXPECT_EQ(hideString, "\"hide_ads\" is not an integer: the string \"xxxxxxxxxxxxxxxxxxxxxxxx...\" (200000 bytes)");
  // Only the outer elements are counted: [[1],[2]] has 2, whatever they contain. The next case
  // pins the singular form, "1 member".
  EXPECT_EQ(ReadingError(R"({"hide_ads":[[1],[2]],"serving_affected_version":"0"})"),
            "\"hide_ads\" is not an integer: an array of 2 elements");
  EXPECT_EQ(ReadingError(R"({"hide_ads":1,"serving_affected_version":{"a":1}})"),
            "\"serving_affected_version\" is not a number: an object of 1 member");
}

// Ids and keys travel in these documents and error texts may end up in logs, so the JSON library's
// habit of quoting the last token it read must not reach the message.
TEST(RemoteConfigReader, ParseErrorsDoNotEchoTheTextTheyStoppedAt) {
  // The documents stop the parser in different ways: a control character, invalid UTF-8, a bare
  // word, an unclosed string and a number too large for a double. The odd bytes are appended
  // outside the raw literals, where escapes are not processed.
  for (const std::string& doc : {
           std::string(R"({"ids":{"Applovin":{"sdk_key":"KEY-s3cr3t)") + "\x01" + R"("}}})",
           std::string(R"({"ids":{"Chartboost":{"app_signature":"KEY-s3cr3t)") + "\xff\xfe" + R"("}}})",
           std::string(R"({"ids":{"Applovin":{"sdk_key":KEY-s3cr3t}}})"),
           std::string(R"({"sdk_key":"KEY-s3cr3t)"),
           std::string(R"({"ids":{"Applovin":{"sdk_key":73313373e99999}}})"),
           // Input that imitates the parts of the message around the token.
           std::string(R"({"ids":{"Applovin":{"sdk_key":"number overflow parsing 'KEY-s3cr3t)") + "\x01",
           std::string(R"({"ids":{"Applovin":{"sdk_key":"x'; expected KEY-s3cr3t)") + "\x01",
       }) {
    const std::string error = ReadingError(doc);
    // Searching for a fragment, not the whole marker, also catches a message that quotes only part
    // of the token. The next check does the same for the digits of the overflowing number.
    EXPECT_EQ(error.find("s3cr3t"), std::string::npos) << error;
    EXPECT_EQ(error.find("7331337"), std::string::npos) << error;
    // The library's prefix must survive the trimming, so that the message still names the kind of
    // error.
    EXPECT_NE(error.find("[json.exception."), std::string::npos) << error;
  }
}

struct MechanismCase {
  const char* doc;
  AdShowMechanism expected;
};

// A key that is present but unreadable gives Priority, while an absent key keeps the scene's
// RoundRobin. A JSON number is read like the same digits in text, so 1 and "1" agree.
TEST(RemoteConfigReader, AdShowMechanism) {
  const MechanismCase cases[] = {
      {R"({"ad_show_mechanism":"roundrobin"})", AdShowMechanism::RoundRobin},
      {R"({"ad_show_mechanism":"ROUNDROBIN"})", AdShowMechanism::RoundRobin},
      {R"({"ad_show_mechanism":"round robin"})", AdShowMechanism::Priority},
      {R"({"ad_show_mechanism":"1"})", AdShowMechanism::RoundRobin},
      {R"({"ad_show_mechanism":1})", AdShowMechanism::RoundRobin},
      {R"({"ad_show_mechanism":"7"})", AdShowMechanism::Priority},
      {R"({"ad_show_mechanism":""})", AdShowMechanism::Priority},
      {R"({"ad_show_mechanism":{}})", AdShowMechanism::Priority},
      {R"({})", AdShowMechanism::RoundRobin},  // the scene value
  };
  for (const auto& k : cases) {
    AdsConfiguration c = SceneConfig();
    ApplyRemoteConfig(c, k.doc);
    EXPECT_EQ(c.adShowMechanism, k.expected) << k.doc;
  }
}

struct AppOpenCase {
  const char* doc;
  AppOpenAdNetwork expected;
};

// Here the fallback is Admob. "Unity" is a valid name in other enums but not in this one, so it
// falls back too.
TEST(RemoteConfigReader, AppOpenAd) {
  const AppOpenCase cases[] = {
      {R"({"app_open_ad":""})", AppOpenAdNetwork::Admob},
      {R"({"app_open_ad":"Unity"})", AppOpenAdNetwork::Admob},
      {R"({"app_open_ad":"none"})", AppOpenAdNetwork::None},
      {R"({"app_open_ad":0})", AppOpenAdNetwork::None},
      {R"({"app_open_ad":null})", AppOpenAdNetwork::None},  // absent: the scene value
      {R"({})", AppOpenAdNetwork::None},
  };
  for (const auto& k : cases) {
    AdsConfiguration c = SceneConfig();
    ApplyRemoteConfig(c, k.doc);
    EXPECT_EQ(c.appOpenAd, k.expected) << k.doc;
  }
}

// A placement never inherits from the scene: fields start from fixed defaults, and a value that
// cannot be read ends at the same default as a missing one.
TEST(RemoteConfigReader, PlacementFallbacks) {
  Placement nameOnly;
  nameOnly.name = PlacementName::Gameplay;
  nameOnly.bannerAd = BannerAdNetwork::Admob;
  nameOnly.bannerAdSize = BannerAdSize::StandardBanner;
  nameOnly.bannerAdPosition = AdPosition::Top;
  nameOnly.failOverInterstitialAd = InterstitialAdNetwork::Admob;
  nameOnly.failOverRewardedAd = RewardedVideoAdNetwork::Admob;
  nameOnly.mrecAd = MRECAdNetwork::None;
  nameOnly.mrecAdPosition = AdPosition::Bottom;
  // An unknown or missing name becomes MainMenu; everything else equals the entry that has only a
  // name.
  Placement defaults = nameOnly;
  defaults.name = PlacementName::MainMenu;

  AdsConfiguration c = SceneConfig();
  // The second entry gives every field a bad value, among them names that belong to another enum,
  // a position number out of range and sequences that are not arrays, which read as empty.
  ApplyRemoteConfig(c, R"({"scenes":[
      {"name":"Gameplay"},
      {"name":"Nowhere","banner_ad":"Chartboost","banner_ad_size":"huge","banner_ad_position":"Middle",
       "failover_interstitial":"x","failover_rewarded":"","mrec_ad":"Applovin","mrec_ad_position":9,
       "interstitial_sequence":"Unity","rewarded_sequence":{"0":"Unity"}},
      "not an object",
      null,
      {}
  ]})");
  // Entries that are not objects still yield a default placement, so five entries give five
  // placements and positions match the document. The check is fatal because the indexing below
  // relies on it.
  ASSERT_EQ(c.placements.size(), 5u);
  EXPECT_EQ(c.placements[0], nameOnly);
  for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(c.placements[i], defaults) << i;
}

TEST(RemoteConfigReader, PlacementFieldsAndSequences) {
  AdsConfiguration c = SceneConfig();
  ApplyRemoteConfig(c, R"({"scenes":[{
      "name":"loading","banner_ad":"applovin","banner_ad_size":"2","banner_ad_position":"BottomRight",
      "interstitial_sequence":["Unity","Vungle","applovin"],
      "failover_interstitial":"None",
      "rewarded_sequence":[null,"FACEBOOK",2,"","chartboost"],
      "failover_rewarded":"Unity","mrec_ad":"Admob","mrec_ad_position":"topleft"}]})");
  ASSERT_EQ(c.placements.size(), 1u);
  const Placement& p = c.placements[0];
  EXPECT_EQ(p.name, PlacementName::Loading);
  EXPECT_EQ(p.bannerAd, BannerAdNetwork::Applovin);
  EXPECT_EQ(p.bannerAdSize, BannerAdSize::LargeBanner);
  EXPECT_EQ(p.bannerAdPosition, AdPosition::BottomRight);
  EXPECT_FALSE(p.allowBannerCollabsible);
  // An unreadable element becomes Admob in place and is not dropped: "Vungle" in the middle keeps
  // the length at three and the order intact.
  EXPECT_EQ(p.interstitialAdSequence,
            (std::vector<InterstitialAdNetwork>{InterstitialAdNetwork::Unity, InterstitialAdNetwork::Admob,
                                                InterstitialAdNetwork::Applovin}));
  EXPECT_EQ(p.failOverInterstitialAd, InterstitialAdNetwork::None);
  // Traced by element: null gives Admob, "FACEBOOK" matches in any case, the number 2 is Unity,
  // the empty text gives Admob, and "chartboost" matches its name.
  EXPECT_EQ(p.rewardedVideoAdSequence,
            (std::vector<RewardedVideoAdNetwork>{RewardedVideoAdNetwork::Admob, RewardedVideoAdNetwork::Facebook,
                                                 RewardedVideoAdNetwork::Unity, RewardedVideoAdNetwork::Admob,
                                                 RewardedVideoAdNetwork::Chartboost}));
  EXPECT_EQ(p.failOverRewardedAd, RewardedVideoAdNetwork::Unity);
  EXPECT_EQ(p.mrecAd, MRECAdNetwork::Admob);
  EXPECT_EQ(p.mrecAdPosition, AdPosition::TopLeft);
}

TEST(RemoteConfigReader, ScenesArrayReplacesOrKeepsThePlacements) {
  // An empty array is a real instruction and removes all placements, whereas a value of any other
  // type is ignored.
  AdsConfiguration emptied = SceneConfig();
  ApplyRemoteConfig(emptied, R"({"scenes":[]})");
  EXPECT_TRUE(emptied.placements.empty());

  for (const char* doc : {R"({"scenes":"MainMenu"})", R"({"scenes":{}})", R"({"scenes":3})"}) {
    AdsConfiguration kept = SceneConfig();
    ApplyRemoteConfig(kept, doc);
    EXPECT_EQ(kept.placements, SceneConfig().placements) << doc;
  }
}

TEST(RemoteConfigReader, IdsPerNetworkObject) {
  AdsConfiguration c = SceneConfig();
  // The lower-case "admob" object must be ignored; if it were matched, the banner id could read
  // "wrong case". Network names are keys, and keys are case-sensitive.
  ApplyRemoteConfig(c, R"({"ids":{
      "Admob":{"app_id":"ca-app","ad_unit_banner":"b","ad_unit_interstitial":"i","ad_unit_rewarded":"r",
               "ad_unit_app_open":"o"},
      "Applovin":{"sdk_key":12345},
      "Facebook":{"app_id":"fb","ad_unit_banner":null,"ad_unit_interstitial":"","ad_unit_rewarded":"fr",
                  "ad_unit_mrec":"ignored"},
      "Chartboost":{"app_id":"cb","app_signature":"sig"},
      "Unity":"not an object",
      "admob":{"ad_unit_banner":"wrong case"}}})");
  const AdIds& ids = c.adIds;
  EXPECT_EQ(ids.admobAppId, "ca-app");
  EXPECT_EQ(ids.admobBannerId, "b");
  EXPECT_EQ(ids.admobInterstitialId, "i");
  EXPECT_EQ(ids.admobRewardedVideoId, "r");
  EXPECT_EQ(ids.admobAppOpenId, "o");
  EXPECT_EQ(ids.admobMrecId, std::nullopt);      // missing inside a present object: the scene value is lost
  EXPECT_EQ(ids.unityAdsGameId, "scene-unity");  // network object not usable: kept
  // A JSON number is accepted for an id and stored as its text.
  EXPECT_EQ(ids.applovinSdkKey, "12345");
  EXPECT_EQ(ids.facebookAppId, "fb");
  EXPECT_EQ(ids.facebookBannerId, std::nullopt);
  // An empty string is a value and is stored as such, while null, as for the banner above, clears
  // the id.
  EXPECT_EQ(ids.facebookInterstitialId, "");
  EXPECT_EQ(ids.facebookRewardedVideoId, "fr");
  EXPECT_EQ(ids.facebookMrecId, "scene-fb-mrec");  // no key for it
  EXPECT_EQ(ids.chartboostAppId, "cb");
  EXPECT_EQ(ids.chartboostAppSignature, "sig");
}

TEST(RemoteConfigReader, KeysAreMatchedExactlyAndOthersIgnored) {
  AdsConfiguration c = SceneConfig();
  // Each misspelt key would leave a trace if it were matched: the mechanism would turn to
  // Priority, the placements would vanish and the Admob ids would be cleared.
  ApplyRemoteConfig(c, R"({"Ad_Show_Mechanism":"Priority","SCENES":[],"Ids":{"Admob":{}},"extra":[1,2]})");
  ExpectSameConfig(c, SceneConfig());
}

// The "unchanged" checks above rest on operator==, so a field it overlooked would make them pass
// wrongly. The changes reach into the nested placements, settings and ids as well.
TEST(AdsConfiguration, EqualityLooksAtEveryField) {
  using Change = void (*)(AdsConfiguration&);
  const Change changes[] = {
      [](AdsConfiguration& c) { c.appName = "other"; },
      [](AdsConfiguration& c) { c.bundleIdentifier.reset(); },
      [](AdsConfiguration& c) { c.appleId = "456"; },
      [](AdsConfiguration& c) { c.platform = Platform::Google; },
      [](AdsConfiguration& c) { c.adShowMechanism = AdShowMechanism::Priority; },
      [](AdsConfiguration& c) { c.stopShowingAds = true; },
      [](AdsConfiguration& c) { c.useTestAds = true; },
      [](AdsConfiguration& c) { c.appOpenAd = AppOpenAdNetwork::Admob; },
      [](AdsConfiguration& c) { c.placements[1].mrecAdPosition = AdPosition::BottomLeft; },
      [](AdsConfiguration& c) { c.settings.retryInterval = 2.0f; },
      [](AdsConfiguration& c) { c.adIds.chartboostAppSignature = "sig"; },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    // A fresh configuration for each change makes that one change the only possible cause of a
    // difference.
    AdsConfiguration c = SceneConfig();
    changes[i](c);
    EXPECT_FALSE(c == SceneConfig()) << "change " << i;
  }
}

// Passing a findings list only observes. Absent keys are not reported: the scene below lacks its
// failover fields and no finding names them.
TEST(RemoteConfigReader, FindingsNameEveryFallbackAndIgnoredKeyWithoutChangingTheReading) {
  const char* doc = R"({"ad_show_mechanism":"Round Robin","extra":1,"scenes":[{"name":"Gameplay","banner_ad":7,
    "interstitial_sequence":["Unity","Nope"],"colour":"red"},"oops"],
    "ids":{"Admob":{"app_id":["x"]},"Unity":"u","Other":{}}})";
  AdsConfiguration plain = SceneConfig(), observed = SceneConfig();
  std::vector<RemoteConfigFinding> findings;
  ApplyRemoteConfig(plain, doc);
  ApplyRemoteConfig(observed, doc, mh::build::kAppVersion, &findings);
  // Both runs start from equal configurations, so any difference would come from collecting the
  // findings.
  EXPECT_TRUE(plain == observed);
  std::vector<std::string> seen;
  for (const auto& f : findings) {
    seen.push_back(std::string(f.kind == RemoteConfigFinding::Kind::UnknownKey ? "unknown " : "fallback ") + f.path);
  }
  // The order is part of the check: fallbacks come first, as the values are read, and unknown keys
  // after all of them, though "extra" stands second in the document. A bad array element is named
  // by its index, and a scene that is not an object gives one finding for the whole entry.
  const std::vector<std::string> expected = {
      "fallback /ad_show_mechanism",
      "fallback /scenes/0/banner_ad",
      "fallback /scenes/0/interstitial_sequence/1",
      "fallback /scenes/1",
      "fallback /ids/Admob/app_id",
      "fallback /ids/Unity",
      "unknown /extra",
      "unknown /ids/Other",
      "unknown /scenes/0/colour",
  };
  EXPECT_EQ(seen, expected);
}
