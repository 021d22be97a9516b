// The server run as a well-kept service: gzip once per version, a graceful stop that lets a slow
// client finish, UTC log lines (or JSON), Prometheus metrics read by a real parser, a health check
// that means something, and no serving from a store that is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "ConfigRequestHandler.h"
#include "SqliteConfigStore.h"
#include "config_server/ConfigServerCliRun.h"
#include "config_server/RawConnection.h"
#include "config_server/ServerProcess.h"
#include "platform/net/HttpClient.h"
#include "support/ConfigServerFixture.h"

using namespace mh::config_server;

namespace {

// Stops after the Host line, without the blank line that ends the headers, so that a test can add
// its own. Every use must append at least one more line break, or the server goes on waiting.
const char* kFetch = "GET /api/fetch-app-data.php?b_id=com.app&platform=Google HTTP/1.1\r\nHost: x\r\n";

// A document the size of a real one with twenty placements.
std::string RealisticDocument() {
  // Twenty equal scenes repeat the same text over and over, which is what lets gzip reach the
  // ratio asked for below.
  nlohmann::json scenes = nlohmann::json::array();
  for (int i = 0; i < 20; ++i) {
    scenes.push_back({{"name", "Gameplay"},
                      {"banner_ad", "Admob"},
                      {"banner_ad_size", "AdaptiveBanner"},
                      {"interstitial_sequence", {"Admob", "Unity", "Applovin"}},
                      {"rewarded_sequence", {"Admob", "Unity"}},
                      {"mrec_ad", "Admob"}});
  }
  return nlohmann::json({{"ad_show_mechanism", "RoundRobin"}, {"scenes", scenes}}).dump(2);
}

// Gives the value of the first header with exactly this spelling, or "" if there is none, so
// comparing with "" checks that a header is absent. The 4 covers the line break before the name
// and the colon and space after it: for Vary the value starts 8 characters after the match.
std::string HeaderOf(const std::string& answer, const std::string& name) {
  const std::size_t at = answer.find("\r\n" + name + ": ");
  if (at == std::string::npos) return "";
  const std::size_t start = at + name.size() + 4;
  return answer.substr(start, answer.find("\r\n", start) - start);
}

// Tests that start the real program skip themselves when it has not been built.
bool ServerBuilt() { return std::filesystem::exists(mhtest::ServerProcess::Program()); }

}  // namespace

TEST(Service, GzipIsMadeOncePerVersionAndOnlyForClientsThatAskForIt) {
  const std::string doc = RealisticDocument();
  SqliteConfigStore store(":memory:");
  store.Put({"com.app", "Google"}, doc);
  ConfigRequestHandler handler(store, std::nullopt);
  ServerRequest request{"GET", "/api/fetch-app-data.php?b_id=com.app&platform=Google", {}, {}, ""};
  // gzip comes second and with a lower weight, so a server that looks only at the first name, or
  // compares the whole header with "gzip", would miss it.
  request.acceptEncoding = "deflate, gzip;q=0.8";
  const ServerResponse a = handler.Handle(request), b = handler.Handle(request);
  ASSERT_TRUE(a.document);
  // Nothing was stored between the two fetches, so the second must get what was made for the
  // first.
  EXPECT_EQ(a.document, b.document) << "compressed again for the second fetch";
  // The compressed form must be less than a fifth of the document.
  EXPECT_LT(a.document->size() * 5, doc.size()) << a.document->size() << " of " << doc.size();
  // A weight of zero means that the client refuses gzip, although the name appears in the header.
  // The document must come back plain.
  request.acceptEncoding = "gzip;q=0, identity";
  EXPECT_EQ(*handler.Handle(request).document, doc);

  // The same again over a socket, where the headers that describe the compressed body can be
  // checked too.
  mhtest::TestConfigServer server;
  server.Put("com.app", "Google", doc);
  mhtest::RawConnection raw(server.port());
  raw.Send(std::string(kFetch) + "Accept-Encoding: gzip\r\n\r\n");
  const std::string answer = raw.ReadAnswers(1);
  EXPECT_EQ(HeaderOf(answer, "Content-Encoding"), "gzip") << answer.substr(0, 400);
  EXPECT_EQ(HeaderOf(answer, "Vary"), "Accept-Encoding");
  std::printf("document %zu bytes, gzipped %s bytes\n", doc.size(), HeaderOf(answer, "Content-Length").c_str());
  // The game's client asks for it and gets the document itself back.
  mh::net::HttpRequest fetch;
  fetch.url = server.base() + "api/fetch-app-data.php?b_id=com.app&platform=Google";
  fetch.acceptCompressed = true;
  // The body equals the original only if the client undid the compression.
  EXPECT_EQ(mh::net::HttpClient::Send(fetch).body, doc);
}

TEST(Service, PagesOfTheListedOriginsMayFetchTheConfigurationAndNoOthers) {
  const std::string doc = RealisticDocument();
  mhtest::TestConfigServer open(std::string(mhtest::TestConfigServer::kPushToken),
                                [](ServerOptions& o) { o.corsOrigins = {"http://127.0.0.1:8080"}; });
  mhtest::TestConfigServer closed;  // the default: no origin listed
  for (auto* server : {&open, &closed}) server->Put("com.app", "Google", doc);
  struct Case {
    mhtest::TestConfigServer* server;
    std::string request, status, allowOrigin;
  };
  // Left open like kFetch: each case adds its Origin and the blank line.
  const std::string preflight =
      "OPTIONS /api/fetch-app-data.php?b_id=com.app&platform=Google HTTP/1.1\r\nHost: x\r\n"
      "Access-Control-Request-Method: GET\r\n";
  // An empty allowOrigin means that the header must be absent. An origin that is not listed still
  // gets its 200, because it is the browser that withholds the answer from the page when the
  // header is missing. Its preflight gets 405, just as on a server that lists no origins. The
  // health check never names an origin, even for a listed one.
  const Case cases[] = {
      {&open, preflight + "Origin: http://127.0.0.1:8080\r\n\r\n", "204", "http://127.0.0.1:8080"},
      {&open, std::string(kFetch) + "Origin: http://127.0.0.1:8080\r\n\r\n", "200", "http://127.0.0.1:8080"},
      {&open, std::string(kFetch) + "Origin: http://elsewhere.example\r\n\r\n", "200", ""},
      {&open, preflight + "Origin: http://elsewhere.example\r\n\r\n", "405", ""},
      {&open, "GET /healthz HTTP/1.1\r\nHost: x\r\nOrigin: http://127.0.0.1:8080\r\n\r\n", "200", ""},
      {&closed, std::string(kFetch) + "Origin: http://127.0.0.1:8080\r\n\r\n", "200", ""},
      {&closed, preflight + "Origin: http://127.0.0.1:8080\r\n\r\n", "405", ""},
  };
  for (const Case& c : cases) {
    mhtest::RawConnection raw(c.server->port());
    raw.Send(c.request);
    const std::string answer = raw.ReadAnswers(1);
    // Names the case by its request line and its Origin, which every request has as its last
    // header.
    SCOPED_TRACE(c.request.substr(0, c.request.find('\r')) + " / " + c.request.substr(c.request.rfind("Origin")));
    // "HTTP/1.1 " is nine characters long, so the three digits of the status start at index 9.
    EXPECT_EQ(answer.substr(9, 3), c.status);
    EXPECT_EQ(HeaderOf(answer, "Access-Control-Allow-Origin"), c.allowOrigin);
    if (!c.allowOrigin.empty() && c.status == "200") {
      // Browsers hide ETag from scripts of another origin unless it is exposed, and a page needs
      // it to send If-None-Match later.
      EXPECT_EQ(HeaderOf(answer, "Access-Control-Expose-Headers"), "ETag");
      // Searched for as a whole line because HeaderOf stops at the first Vary, and Accept-Encoding
      // may have one of its own.
      EXPECT_NE(answer.find("\r\nVary: Origin\r\n"), std::string::npos);
    }
    if (c.status == "204") {
      // If-None-Match is not among the headers a page may send to another origin unasked, so the
      // preflight has to allow it.
      EXPECT_EQ(HeaderOf(answer, "Access-Control-Allow-Headers"), "If-None-Match");
    }
  }
}

TEST(Service, OnSigtermASlowClientInTheMiddleOfALargeAnswerGetsAllOfIt) {
  if (!ServerBuilt()) GTEST_SKIP() << "server not built";
  mhtest::TempDir dir;
  const std::string db = dir.File("store.db");
  // Larger than any socket buffer on the way, so that most of it is still in the server when the
  // signal comes (stored directly: the server's own checks would refuse it).
  const std::string big = R"({"app_open_ad":"Admob","padding":")" + std::string(6'000'000, 'p') + R"("})";
  // The store is a temporary, gone at the end of this statement, so the file is written and
  // released before the server opens it.
  SqliteConfigStore(db).Put({"com.app", "Google"}, big);
  mhtest::ServerProcess server(dir.File(""), {"--db", db, "--drain-seconds", "20"});
  ASSERT_GT(server.port(), 0) << server.Err();

  mhtest::RawConnection idle(server.port());
  idle.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
  // The connection counts as idle only once its request has been answered. Without this wait the
  // signal could find it in the middle of a request.
  ASSERT_EQ(mhtest::RawConnection::CountAnswers(idle.ReadAnswers(1)), 1);
  mhtest::RawConnection slow(server.port(), 4096);
  slow.Send(std::string(kFetch) + "\r\n");
  // Having 32 KiB in hand proves that the answer is under way, while most of the six million bytes
  // are still to come.
  ASSERT_GE(slow.ReadSome(32 * 1024).size(), 32u * 1024u);

  server.Signal(SIGTERM);
  // Draining has begun once the idle kept-alive connection is closed.
  idle.ReadAll(std::chrono::seconds(10));
  EXPECT_TRUE(idle.closed());
  // Each pass replaces `received`, so its last value must hold the whole answer for the checks
  // below.
  std::string received;
  while (!slow.closed() && mhtest::RawConnection::CountAnswers(received) < 1) received = slow.ReadSome(256 * 1024);
  // This has to stop the test on failure: with less than a full answer, the subtraction in the
  // next check could wrap.
  ASSERT_EQ(mhtest::RawConnection::CountAnswers(received), 1) << received.size() << " bytes received";
  // The document is the end of the answer, so the last big.size() bytes are compared and the
  // headers need no parsing.
  EXPECT_EQ(received.substr(received.size() - big.size()), big);
  slow.CloseSending();
  // Wait gives -1 for a process that a signal ended or that ran out of time. A 0 therefore means
  // that the server handled SIGTERM and left by itself.
  EXPECT_EQ(server.Wait(std::chrono::seconds(20)), 0) << server.Err();
  // The process has ended by now, so a line still held in memory at exit would be missing from the
  // file.
  EXPECT_NE(server.Err().find("GET /api/fetch-app-data.php 200 "), std::string::npos) << "log not flushed";
}

TEST(Service, LogLinesCarryUtcTimeAndJsonLinesHoldEveryField) {
  if (!ServerBuilt()) GTEST_SKIP() << "server not built";
  mhtest::TempDir dir;
  const std::string db = dir.File("store.db");
  SqliteConfigStore(db).Put({"com.app", "Google"}, "{}");
  // Each format gets a new process. Both use the same folder, but the error file is emptied at
  // every start, so the second run does not see the lines of the first.
  for (const char* format : {"text", "json"}) {
    mhtest::ServerProcess server(dir.File(""), {"--db", db, "--log-format", format});
    ASSERT_GT(server.port(), 0) << server.Err();
    mh::net::HttpRequest fetch;
    fetch.url = server.base() + "api/fetch-app-data.php?b_id=com.app&platform=Google";
    fetch.headers = {"User-Agent: minihub-test/1"};
    EXPECT_EQ(mh::net::HttpClient::Send(fetch).status, 200);
    // Stopping first makes sure that the log is complete when it is read.
    ASSERT_EQ(server.Stop(SIGINT), 0);
    std::string line = server.Err();
    // Skips whatever was printed before the first log line: a JSON line starts at its brace, a
    // text line at the "20" of its year. If there is no such line, substr throws and the test
    // fails.
    line = line.substr(line.find(std::string(format) == "json" ? "{" : "20"));
    line = line.substr(0, line.find('\n'));
    if (std::string(format) == "text") {
      // regex_match must cover the whole line, so nothing may follow the duration. The path is
      // logged without its query.
      EXPECT_TRUE(std::regex_match(
          line, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z GET /api/fetch-app-data\.php 200 \d+\.\d{3} ms)")))
          << line;
      continue;
    }
    // Parsing throws unless this one line is a complete JSON value.
    const auto entry = nlohmann::json::parse(line);
    EXPECT_TRUE(
        std::regex_match(entry.at("time").get<std::string>(), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
    EXPECT_EQ(entry.at("remote"), "127.0.0.1");
    EXPECT_EQ(entry.at("method"), "GET");
    EXPECT_EQ(entry.at("path"), "/api/fetch-app-data.php");
    EXPECT_EQ(entry.at("status"), 200);
    // The body is just the two bytes {}, so a larger number means that more than the body is
    // counted.
    EXPECT_GT(entry.at("bytes").get<int>(), 2);
    EXPECT_GE(entry.at("duration_us").get<int>(), 0);
    EXPECT_EQ(entry.at("user_agent"), "minihub-test/1");
  }
}

TEST(Service, MetricsParseWithPrometheusOwnParser) {
  mhtest::TestConfigServer server;
  server.Put("com.app", "Google", "{}");
  // The last argument puts the second version out to 20 percent. The metrics must then report a
  // ratio of 0.2 while version 1 stays the live one.
  server.store().Put({"com.app", "Google"}, R"({"app_open_ad":"Admob"})", "", "alice", 20);
  const std::string fetch = server.base() + "api/fetch-app-data.php?b_id=com.app&platform=Google";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mh::net::HttpClient::Get(fetch).status, 200);
  EXPECT_EQ(mh::net::HttpClient::Get(server.base() + "nope").status, 404);
  // One kept-alive connection that stays open.
  mhtest::RawConnection open(server.port());
  // The second request for an unknown path, which brings the totals to three answers with 200 and
  // two with 404.
  open.Send("GET /nope HTTP/1.1\r\nHost: x\r\n\r\n");
  ASSERT_EQ(mhtest::RawConnection::CountAnswers(open.ReadAnswers(1)), 1);
  server.requestLog(5);  // the metrics count an answer once it is written, as the log does
  const auto metrics = mh::net::HttpClient::Get(server.base() + "metrics");
  ASSERT_EQ(metrics.status, 200);
  mhtest::TempDir dir;
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // script reads it.
  std::ofstream(dir.File("metrics.txt")) << metrics.body;
  const std::string command = "/usr/bin/python3 " MINIHUB_SOURCE_DIR
                              "/tests/config_server/scripts/parse_metrics.py < " +
                              dir.File("metrics.txt") + " > " + dir.File("samples.txt");
  const int rc = std::system(command.c_str());
  // The script exits with 3 when the parser is missing, which skips the test. Any other failure is
  // caught by the next check.
  if (WIFEXITED(rc) && WEXITSTATUS(rc) == 3) GTEST_SKIP() << "python3-prometheus-client is not installed";
  ASSERT_EQ(rc, 0) << metrics.body;
  std::map<std::string, double> samples;
  std::ifstream in(dir.File("samples.txt"));
  // Each line is name, tab, labels, tab, value. "minihub_config_sent_bytes_total", no labels and
  // 900 would be stored under "minihub_config_sent_bytes_total{}".
  for (std::string name, labels, value;
       std::getline(in, name, '\t') && std::getline(in, labels, '\t') && std::getline(in, value);) {
    samples[name + "{" + labels + "}"] = std::stod(value);
  }
  EXPECT_EQ(samples["minihub_config_requests_total{route=fetch,status=200}"], 3);
  EXPECT_EQ(samples["minihub_config_requests_total{route=unknown,status=404}"], 2);
  // Three fetches and two unknown paths make five. The metrics request is not in its own count,
  // because its answer is not yet written when the numbers are taken.
  EXPECT_EQ(samples["minihub_config_request_duration_seconds_count{}"], 5);
  // Histogram buckets are cumulative, so the +Inf bucket must equal the count.
  EXPECT_EQ(samples["minihub_config_request_duration_seconds_bucket{le=+Inf}"], 5);
  EXPECT_GT(samples["minihub_config_sent_bytes_total{}"], 0);
  // The kept-alive one and the metrics request's own; the closed ones may not be reaped yet.
  EXPECT_GE(samples["minihub_config_open_connections{}"], 2);
  // Six is every connection the test may have opened: three fetches, one unknown path, the
  // kept-alive one and the metrics request.
  EXPECT_LE(samples["minihub_config_open_connections{}"], 6);
  EXPECT_EQ(samples["minihub_config_store_errors_total{}"], 0);
  EXPECT_EQ(samples["minihub_config_live_version{b_id=com.app,platform=Google}"], 1);
  EXPECT_DOUBLE_EQ(samples["minihub_config_rollout_ratio{b_id=com.app,platform=Google}"], 0.2);
}

TEST(Service, HealthNeedsALoadedDocumentAndServeNeedsAStore) {
  SqliteConfigStore store(":memory:");
  ConfigRequestHandler handler(store, std::nullopt);
  // Loading an empty store succeeds but leaves nothing to serve, and that is what the 503 must
  // report.
  handler.Reload();
  const ServerResponse empty = handler.Handle({"GET", "/healthz", {}, {}, ""});
  EXPECT_EQ(empty.status, 503);
  EXPECT_EQ(empty.body, "no document loaded");
  store.Put({"com.app", "Google"}, "{}");
  // There is no second Reload here: the handler has to notice the stored document by itself.
  EXPECT_EQ(handler.Handle({"GET", "/healthz", {}, {}, ""}).status, 200);

  mhtest::TempDir dir;
  const std::string db = dir.File("typo.db");
  std::string out, err;
  // A mistyped path must end with an error. Creating an empty store there would start a server
  // with nothing to serve.
  EXPECT_EQ(mhtest::ConfigServerCli({"serve", "--db", db, "--port", "0"}, &out, &err), 1);
  EXPECT_EQ(err, "no store at " + db + ": create one with `minihub-config-server init --db " + db + "`\n");
  // Checked before init runs, since init creates the very same file.
  EXPECT_FALSE(std::filesystem::exists(db));
  EXPECT_EQ(mhtest::ConfigServerCli({"init", "--db", db}, &out, &err), 0);
  EXPECT_TRUE(std::filesystem::exists(db));
}

TEST(Service, APostgresPasswordIsNeverPrinted) {
  // The password stands once in the user part and once in the query, and each address is broken in
  // its own way: an unclosed bracket in the host and an unknown sslmode. Error messages about such
  // addresses tend to quote them.
  for (const std::string address : {"postgresql://minihub:hunter2-pw@[bad/minihub",
                                    "postgresql://minihub@127.0.0.1:1/minihub?password=hunter2-pw&sslmode=bogus"}) {
    std::string out, err;
    EXPECT_EQ(mhtest::ConfigServerCli({"history", "--db", address, "--b-id", "a", "--platform", "Google"}, &out, &err),
              1);
    // Shows that the command really failed at the database, so that the check for the password
    // looks at the right message.
    EXPECT_NE(err.find("database unavailable"), std::string::npos) << err;
    // Looks for only the first part of the password, so that a shortened one is found as well.
    EXPECT_EQ(err.find("hunter2"), std::string::npos) << err;
  }
}

TEST(Service, TheSystemdUnitVerifies) {
  if (!ServerBuilt()) GTEST_SKIP() << "server not built";
  if (std::system("command -v systemd-analyze >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "systemd-analyze is not installed";
  std::ifstream in(MINIHUB_SOURCE_DIR "/contrib/minihub-config-server.service");
  std::stringstream unit;
  unit << in.rdbuf();
  std::string text = unit.str();
  // With a line break on both sides only a whole line matches: a setting that is commented out or
  // has more text after its value does not count.
  for (const char* line : {"\nUser=minihub-config-server\n", "\nStateDirectory=minihub-config-server\n",
                           "\nProtectSystem=strict\n", "\nRestart=on-failure\n", "\nKillSignal=SIGTERM\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  // verify wants the program it starts to exist: point it at the one just built.
  const std::string installed = "/usr/local/bin/minihub-config-server";
  // The 10 is the length of "ExecStart=", so only the program's path is replaced and its arguments
  // are still verified as written.
  text.replace(text.find("ExecStart=" + installed) + 10, installed.size(), mhtest::ServerProcess::Program().string());
  mhtest::TempDir dir;
  // The copy keeps its .service name because systemd tells the type of a unit by the suffix.
  std::ofstream(dir.File("minihub-config-server.service")) << text;
  const std::string command =
      "systemd-analyze verify " + dir.File("minihub-config-server.service") + " > " + dir.File("out") + " 2>&1";
  const int rc = std::system(command.c_str());
  std::ifstream out(dir.File("out"));
  std::stringstream said;
  said << out.rdbuf();
  EXPECT_EQ(rc, 0) << said.str();
  // Warnings need not change the exit status, so the output has to be empty as well.
  EXPECT_EQ(said.str(), "");
}
