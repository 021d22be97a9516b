// The configuration server's request handling, store and command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "ConfigRequestHandler.h"
#include "config_server/ConfigServerCliRun.h"
#include "platform/net/HttpClient.h"
#include "support/ConfigServerFixture.h"

using namespace mh::config_server;

namespace {

// Checks the same server at three levels: Handle called directly on an in-memory store, requests
// over a socket to a TestConfigServer, and the command line on a database file. Documents are
// keyed by application id and platform together, and a new document becomes a new version. Fetches
// read the newest version and answer 304 when the caller's tag matches it, while pushes need the
// token and are recorded as app data, apart from the document versions.
constexpr const char* kToken = "s3cret-token";
const char* const kFetch = "/api/fetch-app-data.php";

// One request with the exact status and body it must get. In the request's braces the third value
// is the caller's entity tag and the fourth its Authorization header; {} there means the header
// was not sent.
struct HandlerCase {
  const char* what;
  ServerRequest request;
  int status;
  std::string body;
};

// The JSON must be escaped to survive as one form field; {} for example becomes data=%7B%7D.
std::string FormData(const std::string& value) { return "data=" + mh::net::HttpClient::UrlEncode(value); }

int Cli(std::vector<std::string> args, std::string* out = nullptr) { return mhtest::ConfigServerCli(args, out); }

// Works the tag out from the newest stored body, independently of any response. The result of
// Newest is dereferenced unchecked, so a document for com.app on Google must be stored first.
std::string store_etag(mhtest::TestConfigServer& server) {
  return DocumentSnapshot::ETagOf(server.store().Newest({"com.app", "Google"})->body);
}

}  // namespace

TEST(ConfigRequestHandler, StatusTable) {
  SqliteConfigStore store(":memory:");
  const int v = store.Put({"com.app", "Google"}, R"({"app_open_ad":"Admob"})");
  ASSERT_EQ(v, 1);
  // The same id on a second platform shows that a fetch picks its document by both parts of the
  // key.
  store.Put({"com.app", "Apple"}, R"({"apple":true})");
  const std::string etag = DocumentSnapshot::ETagOf(store.Newest({"com.app", "Google"})->body);
  ConfigRequestHandler handler(store, std::string(kToken));
  const std::string goodData = R"({"bundleIdentifier":"com.app","platform":"Google"})";
  const std::string bearer = std::string("Bearer ") + kToken;

  // All cases share one handler and store. Refusals are checked at their edges: a token that is
  // only the beginning of the right one gets 401, and a body one byte over kMaxPushBytes gets 413.
  // In {nope the parser takes n for the start of null and fails on o, the third character, hence
  // column 3 in the message.
  const HandlerCase cases[] = {
      {"fetch",
       {"GET", "/api/fetch-app-data.php?b_id=com.app&platform=Google", {}, {}, ""},
       200,
       R"({"app_open_ad":"Admob"})"},
      {"fetch other platform",
       {"GET", "/api/fetch-app-data.php?platform=Apple&b_id=com.app", {}, {}, ""},
       200,
       R"({"apple":true})"},
      {"unknown app",
       {"GET", "/api/fetch-app-data.php?b_id=com.other&platform=Google", {}, {}, ""},
       404,
       "Unknown app"},
      {"no b_id", {"GET", "/api/fetch-app-data.php?platform=Google", {}, {}, ""}, 400, "Missing or bad b_id"},
      {"empty b_id", {"GET", "/api/fetch-app-data.php?b_id=&platform=Google", {}, {}, ""}, 400, "Missing or bad b_id"},
      {"control char b_id",
       {"GET", "/api/fetch-app-data.php?b_id=a%0Ab&platform=Google", {}, {}, ""},
       400,
       "Missing or bad b_id"},
      {"bad platform",
       {"GET", "/api/fetch-app-data.php?b_id=com.app&platform=google", {}, {}, ""},
       400,
       "Missing or bad platform"},
      {"no query", {"GET", kFetch, {}, {}, ""}, 400, "Missing or bad b_id"},
      {"bad encoding",
       {"GET", "/api/fetch-app-data.php?b_id=com%2&platform=Google", {}, {}, ""},
       400,
       "Bad query encoding"},
      {"not modified", {"GET", "/api/fetch-app-data.php?b_id=com.app&platform=Google", etag, {}, ""}, 304, ""},
      {"weak tag in a list",
       {"GET", "/api/fetch-app-data.php?b_id=com.app&platform=Google", "\"x\", W/" + etag, {}, ""},
       304,
       ""},
      {"any tag", {"GET", "/api/fetch-app-data.php?b_id=com.app&platform=Google", "*", {}, ""}, 304, ""},
      {"stale tag",
       {"GET", "/api/fetch-app-data.php?b_id=com.app&platform=Google", "\"doc-0\"", {}, ""},
       200,
       R"({"app_open_ad":"Admob"})"},
      {"fetch by POST", {"POST", kFetch, {}, {}, ""}, 405, "Method Not Allowed"},
      {"health", {"GET", "/healthz", {}, {}, ""}, 200, "OK"},
      {"unknown path", {"GET", "/api/other.php", {}, {}, ""}, 404, "Not Found"},
      {"push without token", {"POST", "/api/push-app-data.php", {}, {}, FormData(goodData)}, 401, "Unauthorized"},
      {"push wrong token",
       {"POST", "/api/push-app-data.php", {}, std::string("Bearer nope"), FormData(goodData)},
       401,
       "Unauthorized"},
      {"push token prefix",
       {"POST", "/api/push-app-data.php", {}, std::string("Bearer s3cret"), FormData(goodData)},
       401,
       "Unauthorized"},
      {"push", {"POST", "/api/push-app-data.php", {}, bearer, FormData(goodData)}, 200, "OK"},
      {"push scheme in lower case",
       {"POST", "/api/push-app-data.php", {}, std::string("bearer ") + kToken, FormData(goodData)},
       200,
       "OK"},
      {"push too large",
       {"POST", "/api/push-app-data.php", {}, bearer, std::string(kMaxPushBytes + 1, 'a')},
       413,
       "Payload Too Large"},
      {"push without data", {"POST", "/api/push-app-data.php", {}, bearer, "other=1"}, 400, "Missing form field data"},
      {"push not JSON",
       {"POST", "/api/push-app-data.php", {}, bearer, FormData("{nope")},
       400,
       "Field data cannot be read: [json.exception.parse_error.101] parse error at line 1, column 3: syntax error "
       "while parsing object key - invalid literal"},
      {"push without app",
       {"POST", "/api/push-app-data.php", {}, bearer, FormData("{}")},
       400,
       "Missing or bad bundleIdentifier"},
      {"push by GET", {"GET", "/api/push-app-data.php", {}, bearer, ""}, 405, "Method Not Allowed"},
  };
  for (const auto& k : cases) {
    const ServerResponse r = handler.Handle(k.request);
    EXPECT_EQ(r.status, k.status) << k.what;
    EXPECT_EQ(r.Body(), k.body) << k.what;
  }
  // Just the two pushes answered with 200 may leave a record; the refused ones must leave none.
  EXPECT_EQ(store.AppDataHistory({"com.app", "Google"}).size(), 2u);
  // A fetch names its document's version.
  const ServerResponse fetched =
      handler.Handle({"GET", "/api/fetch-app-data.php?b_id=com.app&platform=Google", {}, {}, ""});
  EXPECT_EQ(fetched.contentType, "application/json");
  // The same tag made the "not modified" case answer 304, so a client can send back what it got
  // here.
  EXPECT_EQ(fetched.Header("ETag"), etag);
}

TEST(ConfigRequestHandler, NoTokenConfiguredRefusesEveryPush) {
  SqliteConfigStore store(":memory:");
  // A token that is absent and one that is set but empty must both turn pushing off.
  for (std::optional<std::string> token : {std::optional<std::string>(), std::optional<std::string>("")}) {
    ConfigRequestHandler handler(store, token);
    // "Bearer " presents an empty token, which a plain comparison would find equal to an empty
    // configured one.
    for (const char* auth : {"Bearer ", "Bearer"}) {
      // The form data is {}, which with a valid token would get 400, so 401 also shows that the
      // token is checked first.
      EXPECT_EQ(handler.Handle({"POST", "/api/push-app-data.php", {}, std::string(auth), "data=%7B%7D"}).status, 401);
    }
  }
}

TEST(ConfigServerHttp, LimitsAndLogLinesOverTheSocket) {
  using mh::net::HttpClient;
  mhtest::TestConfigServer server;
  server.Put("com.app", "Google", "{}");
  const std::string base = server.base();
  mh::net::HttpRequest big;
  big.url = base + "api/push-app-data.php";
  // The token is the right one, so the refusal can only be about the size.
  big.headers = {std::string("Authorization: Bearer ") + mhtest::TestConfigServer::kPushToken};
  big.formBody = std::string(kMaxPushBytes + 10, 'a');
  EXPECT_EQ(HttpClient::Send(big).status, 413);
  const auto fetched = HttpClient::Get(base + "api/fetch-app-data.php?b_id=com.app&platform=Google");
  EXPECT_EQ(fetched.status, 200);
  EXPECT_EQ(fetched.body, "{}");
  // Taken after the Put above, whose document it describes; the repeated fetch then gets 304 and
  // no body.
  const auto etag = store_etag(server);
  const auto again = HttpClient::Get(base + "api/fetch-app-data.php?b_id=com.app&platform=Google",
                                     std::chrono::milliseconds(0), {"If-None-Match: " + etag});
  EXPECT_EQ(again.status, 304);
  EXPECT_EQ(again.body, "");
  // The escaped line break must stay escaped in the log, or one request could write two lines. The
  // query carries a value that must not be logged at all.
  EXPECT_EQ(HttpClient::Get(base + "a%0Ab%01?token=hidden").status, 404);

  const auto log = server.requestLog(4);
  ASSERT_EQ(log.size(), 4u);
  // Each request came on its own connection, so the lines may come in any order.
  for (const char* prefix : {"POST /api/push-app-data.php 413 ", "GET /api/fetch-app-data.php 200 ",
                             "GET /api/fetch-app-data.php 304 ", "GET /a%0Ab%01 404 "}) {
    // rfind with position 0 matches only at the start of the line, so this counts lines beginning
    // with the prefix, and exactly one must.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }), 1)
        << prefix;
  }
  for (const std::string& line : log) {
    // Lines end with the time taken, which varies, so only the unit is compared.
    EXPECT_EQ(line.substr(line.size() - 3), " ms") << line;
    EXPECT_EQ(line.find("hidden"), std::string::npos) << line;
  }
}

TEST(ConfigServerCli, PutGetHistoryRollback) {
  mhtest::TempDir dir;
  const std::string db = dir.File("store.db");
  const std::string v1 = dir.File("v1.json"), v2 = dir.File("v2.json"), bad = dir.File("bad.json");
  // The temporary stream is closed at the end of the statement, so the file is complete before a
  // command reads it.
  std::ofstream(v1) << R"({"ad_show_mechanism":"Priority"})";
  std::ofstream(v2) << R"({"ad_show_mechanism":"RoundRobin"})";
  std::ofstream(bad) << R"({"ad_show_mechanism":)";
  // Values go to SQL as bound parameters only.
  const std::string app = "x'); DROP TABLE documents; --";
  const std::vector<std::string> key = {"--db", db, "--b-id", app, "--platform", "Google"};
  // Puts the subcommand first, then the shared key options, then the rest: with({"put"},
  // {"--file", v1}) gives put --db ... --platform Google --file v1.
  auto with = [&](std::vector<std::string> head, std::vector<std::string> tail = {}) {
    head.insert(head.end(), key.begin(), key.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  std::string out;
  EXPECT_EQ(Cli(with({"put"}, {"--file", v1}), &out), 0);
  EXPECT_EQ(out, "stored version 1\n");
  // Neither failed put may use up a version number: the next good one must still be stored as
  // version 2.
  EXPECT_EQ(Cli(with({"put"}, {"--file", bad})), 1);
  EXPECT_EQ(Cli(with({"put"}, {"--file", dir.File("missing.json")})), 1);
  EXPECT_EQ(Cli(with({"put"}, {"--file", v2}), &out), 0);
  EXPECT_EQ(out, "stored version 2\n");
  EXPECT_EQ(Cli(with({"get"}), &out), 0);
  EXPECT_EQ(out, R"({"ad_show_mechanism":"RoundRobin"})"
                 "\n");
  EXPECT_EQ(Cli(with({"get"}, {"--version", "1"}), &out), 0);
  EXPECT_EQ(out, R"({"ad_show_mechanism":"Priority"})"
                 "\n");
  // A rollback deletes nothing. It appends the old body as a new version, so version 2 stays in
  // the history and version 3 becomes the newest.
  EXPECT_EQ(Cli(with({"rollback"}, {"--to", "1"}), &out), 0);
  EXPECT_EQ(out, "stored version 3 (copy of version 1)\n");
  // A target that does not exist fails and leaves version 3 as the one that get returns.
  EXPECT_EQ(Cli(with({"rollback"}, {"--to", "9"})), 1);
  EXPECT_EQ(Cli(with({"get"}), &out), 0);
  EXPECT_EQ(out, R"({"ad_show_mechanism":"Priority"})"
                 "\n");
  EXPECT_EQ(Cli(with({"history"}), &out), 0);
  std::istringstream lines(out);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) ++count;
  EXPECT_EQ(count, 4);  // a line of column names, then one per version
  // The tab before the note shows that it stands in a column of its own.
  EXPECT_NE(out.find("\trollback to 1"), std::string::npos) << out;
  // A valid key with nothing stored fails with 1; for a platform that is not accepted, any failing
  // code will do.
  EXPECT_EQ(Cli({"get", "--db", db, "--b-id", "other", "--platform", "Google"}), 1);
  EXPECT_NE(Cli({"get", "--db", db, "--b-id", "other", "--platform", "Android"}), 0);
}
