// Nothing the game cannot read is stored: put, the publish call, rollback and validate run the
// game's own reader on a document first, and refuse it with the key, its path and what it must be.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ConfigRequestHandler.h"
#include "SqliteConfigStore.h"
#include "config_server/ConfigServerCliRun.h"
#include "platform/net/HttpClient.h"
#include "support/TempDir.h"

using namespace mh::config_server;

namespace {

// Post sends this as the bearer token and each handler here is built with it for alice, so both
// sides must keep using the one constant.
constexpr const char* kToken = "ops-token";

// One row of the table below. The field what only labels a failed expectation. An empty path means
// the document as a whole is at fault, as with a top-level array or text that does not parse.
struct BadDocument {
  const char* what;
  const char* document;
  const char* path;      // where the refusal points
  const char* expected;  // a part of the refusal line: what the value must be
};

// Each family of keys with a value of the wrong type, and the keys the reader requires.
const BadDocument kBadDocuments[] = {
    {"hide_ads a string", R"({"hide_ads":"yes","serving_affected_version":"0"})", "/hide_ads", "an integer"},
    {"hide_ads a fraction", R"({"hide_ads":1.5,"serving_affected_version":"0"})", "/hide_ads", "an integer"},
    {"hide_ads without version", R"({"hide_ads":1})", "/serving_affected_version", "required with \"hide_ads\""},
    {"version not a number", R"({"hide_ads":1,"serving_affected_version":"one"})", "/serving_affected_version",
     "a number"},
    {"mechanism unknown", R"({"ad_show_mechanism":"Round Robin"})", "/ad_show_mechanism",
     "a name of AdShowMechanism (Priority, RoundRobin)"},
    {"app open an object", R"({"app_open_ad":{}})", "/app_open_ad", "a name of AppOpenAdNetwork"},
    {"app open empty", R"({"app_open_ad":""})", "/app_open_ad", "a name of AppOpenAdNetwork"},
    {"scenes an object", R"({"scenes":{"name":"Gameplay"}})", "/scenes", "an array of placement objects"},
    {"scene a string", R"({"scenes":["MainMenu"]})", "/scenes/0", "a placement object"},
    {"scene name unknown", R"({"scenes":[{"name":"Hub"}]})", "/scenes/0/name", "a name of PlacementName"},
    {"banner network unknown", R"({"scenes":[{"name":"MainMenu","banner_ad":"Unity"}]})", "/scenes/0/banner_ad",
     "a name of BannerAdNetwork (None, Admob, Applovin, Facebook)"},
    {"banner size a number out of range", R"({"scenes":[{"banner_ad_size":9}]})", "/scenes/0/banner_ad_size",
     "a name of BannerAdSize"},
    {"position unknown", R"({"scenes":[{"mrec_ad_position":"Middle"}]})", "/scenes/0/mrec_ad_position",
     "a name of AdPosition"},
    {"sequence a string", R"({"scenes":[{"interstitial_sequence":"Unity"}]})", "/scenes/0/interstitial_sequence",
     "an array of a name of InterstitialAdNetwork"},
    {"sequence element unknown", R"({"scenes":[{"rewarded_sequence":["Unity","Vungle"]}]})",
     "/scenes/0/rewarded_sequence/1", "a name of RewardedVideoAdNetwork"},
    {"fail-over a boolean", R"({"scenes":[{"failover_interstitial":true}]})", "/scenes/0/failover_interstitial",
     "a name of InterstitialAdNetwork"},
    {"mrec network unknown", R"({"scenes":[{"mrec_ad":"Applovin"}]})", "/scenes/0/mrec_ad", "a name of MRECAdNetwork"},
    {"ids an array", R"({"ids":[]})", "/ids", "an object of network objects"},
    {"network ids a string", R"({"ids":{"Unity":"game"}})", "/ids/Unity", "an object of identifiers"},
    {"identifier an object", R"({"ids":{"Applovin":{"sdk_key":{"k":1}}}})", "/ids/Applovin/sdk_key", "a text"},
    {"not an object", R"(["scenes"])", "", "a JSON object"},
    {"not JSON", R"({"scenes":[)", "", "JSON"},
};

// Uses known names throughout. The rollback test stores it as version 2, so that version 1 is an
// older one to go back to.
const char* kGood = R"({"ad_show_mechanism":"RoundRobin","scenes":[{"name":"MainMenu","banner_ad":"Admob"}]})";

// Truncates, so the loop over the bad documents can reuse one file name without leftovers of a
// longer document. The stream is a temporary that closes at the end of its statement, so the text
// is on disk before the path is handed to the command line.
std::string Write(mhtest::TempDir& dir, const std::string& name, const std::string& text) {
  const std::string path = dir.File(name);
  std::ofstream(path, std::ios::trunc) << text;
  return path;
}

int Cli(std::vector<std::string> args, std::string* out = nullptr, std::string* err = nullptr) {
  return mhtest::ConfigServerCli(std::move(args), out, err);
}

// Builds the request by hand and gives it straight to the handler, with no socket between.
// Post("publish", fields) asks for /api/config/publish; the fields are form-encoded because the
// JSON in data holds quotes, braces and other characters that a form body cannot carry as they
// are.
ServerRequest Post(const std::string& call, const std::vector<std::pair<std::string, std::string>>& fields) {
  return {"POST", "/api/config/" + call, {}, std::string("Bearer ") + kToken, mh::net::HttpClient::FormEncode(fields)};
}

}  // namespace

// Sends each document down four ways: put and validate on the command line, publish and validate
// through the handler. All four must refuse it for the same reason.
TEST(Validation, PutValidateAndPublishRefuseEveryBadDocumentWithItsPath) {
  mhtest::TempDir dir;
  const std::string db = dir.File("store.db");
  // Opened on the same database file that put is given, so the history check at the end covers
  // writes from the command line as well as from the handler.
  SqliteConfigStore store(db);
  ConfigRequestHandler handler(store, std::vector<PushToken>{{"alice", kToken}});
  // Every round uses the same app and platform, so a single document that slipped through in any
  // round would show in the final history.
  for (const BadDocument& bad : kBadDocuments) {
    const std::string file = Write(dir, "bad.json", bad.document);
    std::string out, err;
    // put: exit 1, one line naming the path and what the value must be.
    EXPECT_EQ(Cli({"put", "--db", db, "--b-id", "com.app", "--platform", "Google", "--file", file}, &out, &err), 1)
        << bad.what;
    // Exactly one newline: a refusal is one line, even where a document could be faulted on
    // several counts. The string is new in each round, so nothing of an earlier refusal is
    // counted.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << bad.what << ": " << err;
    // For a document refused as a whole the path is empty, and this finds no more than a colon and
    // a space. The exact comparison of the path in the publish answer is what pins that case.
    EXPECT_NE(err.find(std::string(bad.path) + ": "), std::string::npos) << bad.what << ": " << err;
    EXPECT_NE(err.find(bad.expected), std::string::npos) << bad.what << ": " << err;
    EXPECT_NE(err.find("nothing stored"), std::string::npos) << bad.what << ": " << err;
    // validate: the same verdict, nothing stored either way.
    err.clear();
    EXPECT_EQ(Cli({"validate", "--file", file, "--b-id", "com.app", "--platform", "Google"}, &out, &err), 1)
        << bad.what;
    EXPECT_NE(err.find(bad.expected), std::string::npos) << bad.what << ": " << err;
    // The publish call: 422 with the error and its path as JSON.
    const ServerResponse r =
        handler.Handle(Post("publish", {{"b_id", "com.app"}, {"platform", "Google"}, {"data", bad.document}}));
    // Asserted, not expected, because the body is parsed next and parse throws on text that is not
    // JSON.
    ASSERT_EQ(r.status, 422) << bad.what << ": " << r.body;
    const auto body = nlohmann::json::parse(r.body);
    EXPECT_EQ(body.at("path"), bad.path) << bad.what;
    EXPECT_NE(body.at("error").get<std::string>().find(bad.expected), std::string::npos) << bad.what << ": " << r.body;
    // The validate call gets the document alone, without app or platform: the verdict must not
    // depend on them.
    EXPECT_EQ(handler.Handle(Post("validate", {{"data", bad.document}})).status, 422) << bad.what;
  }
  // One check after the loop is enough, since nothing in this test removes a version.
  EXPECT_TRUE(store.History({"com.app", "Google"}).empty());
}

TEST(Validation, UnknownKeysAreKeptAndListedAsWarnings) {
  mhtest::TempDir dir;
  const std::string db = dir.File("store.db");
  // One unknown key sits at the top level and one inside a scene, so the warnings must carry a
  // nested path as well as a plain one.
  const std::string doc =
      R"({"app_open_ad":"Admob","new_feature":{"on":true},"scenes":[{"name":"Gameplay","tint":"red"}]})";
  const std::string file = Write(dir, "doc.json", doc);
  std::string out, err;
  // Warnings go to the error stream but leave the exit code at 0; only a refusal gives 1.
  EXPECT_EQ(Cli({"validate", "--file", file}, &out, &err), 0) << err;
  EXPECT_EQ(err,
            "warning: /new_feature: unknown key \"new_feature\", kept but not read by this game\n"
            "warning: /scenes/0/tint: unknown key \"tint\", kept but not read by this game\n");
  EXPECT_EQ(Cli({"put", "--db", db, "--b-id", "com.app", "--platform", "Google", "--file", file}, &out, &err), 0);
  EXPECT_EQ(out, "stored version 1\n");
  SqliteConfigStore store(db);
  // The stored body equals the input text byte for byte. Parsing it and writing it out again could
  // reorder keys or change spacing, and would fail here.
  EXPECT_EQ(store.Newest({"com.app", "Google"})->body, doc);
  ConfigRequestHandler handler(store, std::vector<PushToken>{{"alice", kToken}});
  const ServerResponse r =
      handler.Handle(Post("publish", {{"b_id", "com.app"}, {"platform", "Google"}, {"data", doc}}));
  // The same document is published a second time, now through the handler; being equal to the
  // newest version is no reason to refuse it.
  ASSERT_EQ(r.status, 200) << r.body;
  EXPECT_EQ(nlohmann::json::parse(r.body).at("warnings").size(), 2u);
}

// A version's presence in the history does not make it fit to return to: rollback has to read the
// old document again before making it current.
TEST(Validation, RollbackToAVersionTheGameCannotReadIsRefused) {
  mhtest::TempDir dir;
  const std::string db = dir.File("store.db");
  {
    // Stored before the checks existed (straight into the store).
    SqliteConfigStore store(db);
    // The string "no" where an integer belongs, and no serving_affected_version either. The
    // refusal expected below names just the wrong type.
    store.Put({"com.app", "Google"}, R"({"hide_ads":"no"})");
    store.Put({"com.app", "Google"}, kGood);
  }
  std::string out, err;
  EXPECT_EQ(Cli({"rollback", "--db", db, "--b-id", "com.app", "--platform", "Google", "--to", "1"}, &out, &err), 1);
  // Compared whole, so the wording is fixed: the version asked for comes first, then the path,
  // what was found and what was expected.
  EXPECT_EQ(err,
            "version 1: /hide_ads: \"hide_ads\" is not an integer: the string \"no\" (expected an integer): "
            "nothing stored\n");
  // The first store was closed at the end of its block, before the command line opened the file;
  // this one is opened afterwards and sees whatever that run left.
  SqliteConfigStore store(db);
  ConfigRequestHandler handler(store, std::vector<PushToken>{{"alice", kToken}});
  const ServerResponse r = handler.Handle(Post("rollback", {{"b_id", "com.app"}, {"platform", "Google"}, {"to", "1"}}));
  EXPECT_EQ(r.status, 422) << r.body;
  EXPECT_EQ(nlohmann::json::parse(r.body).at("path"), "/hide_ads");
  // Still the two versions put above: neither the command line nor the handler added one.
  EXPECT_EQ(store.History({"com.app", "Google"}).size(), 2u);
}
