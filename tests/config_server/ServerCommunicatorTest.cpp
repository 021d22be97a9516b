// The ad package's server client against the real configuration server on 127.0.0.1, over
// real libcurl requests, and against bare peers for the failures a server does not produce.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

#include "ConfigServerCli.h"
#include "StubHttpPeer.h"
#include "ads/ServerCommunicator.h"
#include "platform/core/Log.h"
#include "support/ConfigServerFixture.h"

using TessaroStudio::ServerCommunicationError;
using TessaroStudio::ServerCommunicator;

namespace {

// Runs the ad package's client against a local HTTP server, a scripted peer or a refusing port,
// and checks what it returns, throws and logs. A failed fetch gives an empty string and an error
// line in the log, while a failed push throws ServerCommunicationError. The client's base address
// is static state shared by all tests, so each test sets it through a LinkBase object, which
// clears it again at the end of the scope. A LogCapture created after that collects the lines a
// call writes.
constexpr const char* kTimeOutLine = "========== TIME OUT FETCHING JSON ==========";
constexpr const char* kErrorPrefix = "ERROR: Couldn't download the json. ";

// Points the client at a base address for one test.
class LinkBase {
 public:
  // Create this after the server or peer it points at: locals are destroyed in reverse order, so
  // the address is cleared before that server goes away, even when an assertion leaves the test
  // early.
  explicit LinkBase(const std::string& base) { ServerCommunicator::SetLinkBase(base); }
  ~LinkBase() { ServerCommunicator::SetLinkBase(std::nullopt); }
};

bool AnyLineContains(const mh::LogCapture& log, const std::string& needle) {
  for (const auto& line : log.lines()) {
    if (line.text.find(needle) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST(ServerCommunicatorFetch, ReturnsTheDocumentAndLogsItWithSecretsMasked) {
  mhtest::TestConfigServer server;
  const std::string doc = R"({"ad_show_mechanism":"RoundRobin","ids":{"Applovin":{"sdk_key":"LOVIN-SECRET"},)"
                          R"("Chartboost":{"app_id":"cb","app_signature":"CB-SECRET"}}})";
  server.Put("com.tessarostudio.minihub", "Google", doc);
  LinkBase link(server.base());
  mh::LogCapture log;

  // The caller must get the document unmasked, since the ad networks' keys are needed; masking
  // applies to the log line alone.
  EXPECT_EQ(ServerCommunicator::GetNetworkIdsJson("com.tessarostudio.minihub", "Google"), doc);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, mh::LogLevel::Debug);
  // The byte count is that of the original document, not of the shorter masked text. app_id stays
  // readable, while sdk_key and app_signature become ***.
  EXPECT_EQ(log.lines()[0].text, "Fetched " + std::to_string(doc.size()) +
                                     R"( bytes: {"ad_show_mechanism":"RoundRobin","ids":{"Applovin":{"sdk_key":"***"},)"
                                     R"("Chartboost":{"app_id":"cb","app_signature":"***"}}})");
  // One line per request, without the query.
  const auto requests = server.requestLog(1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].rfind("GET /api/fetch-app-data.php 200 ", 0), 0u) << requests[0];
  EXPECT_EQ(requests[0].find("b_id"), std::string::npos);
}

TEST(ServerCommunicatorFetch, ALargeOrBinaryBodyIsLoggedAsAShortPrintableHeadWithItsLength) {
  std::string body = R"({"ids":{"Applovin":{"sdk_key":"LOVIN-SECRET"}},"x":")";
  // Cycles through all 256 byte values, starting with a zero byte right after the readable head,
  // so both a cut at the first NUL and raw control bytes in the log would show up.
  for (int i = 0; body.size() < 300000; ++i) body += static_cast<char>(i % 256);
  mhtest::StubHttpPeer peer("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                            "\r\nConnection: close\r\n\r\n" + body);
  LinkBase link(peer.base());
  mh::LogCapture log;
  EXPECT_EQ(ServerCommunicator::GetNetworkIdsJson("com.tessarostudio.minihub", "Google"), body);
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0].text;
  EXPECT_EQ(line.rfind(R"(Fetched 300000 bytes: {"ids":{"Applovin":{"sdk_key":"***"}},"x":")", 0), 0u) << line;
  EXPECT_LE(line.size(), 240u);
  EXPECT_EQ(line.substr(line.size() - 3), "...");
  // Read as unsigned because bytes from 0x80 up would be negative in a signed char. What may
  // appear is 0x20 to 0x7e, the printable ASCII range.
  for (unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int{c};
}

TEST(ServerCommunicatorFetch, AnAnswerPastTheSizeCapFailsInsteadOfFillingTheMemory) {
  constexpr std::size_t cap = ServerCommunicator::MAX_DOCUMENT_BYTES;
  // The cap is inclusive: 1048576 bytes pass, 1048577 fail. Three times the cap stands for an
  // answer that goes far beyond it.
  for (std::size_t size : {cap, cap + 1, 3 * cap}) {
    SCOPED_TRACE(size);
    // Two quotes plus size - 2 letters give exactly the wanted number of bytes.
    const std::string body = "\"" + std::string(size - 2, 'x') + "\"";
    // The second peer announces no length: the cap holds while the bytes stream in.
    for (bool announced : {true, false}) {
      mhtest::StubHttpPeer peer("HTTP/1.1 200 OK\r\n" +
                                (announced ? "Content-Length: " + std::to_string(body.size()) + "\r\n" : "") +
                                "Connection: close\r\n\r\n" + body);
      LinkBase link(peer.base());
      mh::LogCapture log;
      const std::string got = ServerCommunicator::GetNetworkIdsJson("com.tessarostudio.minihub", "Google");
      if (size <= cap) {
        EXPECT_EQ(got.size(), size);
        continue;
      }
      EXPECT_EQ(got, "");
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(log.lines()[0].level, mh::LogLevel::Error);
      // The prefix is a plain C string, and two of those cannot be added, hence the std::string
      // around it.
      EXPECT_EQ(log.lines()[0].text, std::string(kErrorPrefix) + "The answer is larger than 1048576 bytes");
    }
  }
}

TEST(ServerCommunicatorFetch, BundleIdWithQueryCharactersReachesTheServerIntact) {
  mhtest::TestConfigServer server;
  server.Put("com.a&platform=Apple#x", "Google", R"({"which":"intact"})");
  // A decoy for an unescaped id. The query would then read b_id=com.a&platform=Apple, with the
  // rest cut off as a fragment after #, and the server would answer with this document instead of
  // an error that is easier to notice.
  server.Put("com.a", "Apple", R"({"which":"rewritten"})");
  LinkBase link(server.base());
  mh::LogCapture log;
  EXPECT_EQ(ServerCommunicator::GetNetworkIdsJson("com.a&platform=Apple#x", "Google"), R"({"which":"intact"})");
}

// An empty reply differs from nullopt: the peer then closes the connection without sending a byte,
// which libcurl reports as an error of its own.
struct FailedFetchCase {
  const char* what;
  std::optional<std::string> reply;  // from a bare peer; nullopt: the real server
  std::string errorText;
};

TEST(ServerCommunicatorFetch, ErrorStatusOrBrokenConnectionGivesTheErrorLineAndEmptyText) {
  const FailedFetchCase cases[] = {
      {"unknown app on the real server", std::nullopt, "HTTP status 404"},
      {"500 with a body",
       std::string("HTTP/1.1 500 Internal Server Error\r\nContent-Type: application/json\r\nContent-Length: 17\r\n"
                   "Connection: close\r\n\r\n{\"hide_ads\":1234}"),
       "HTTP status 500"},
      {"404 with a body",
       std::string("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot here!"),
       "HTTP status 404"},
      {"connection closed without a reply", std::string(), "Server returned nothing (no headers, no data)"},
      {"a redirect, not followed",
       std::string("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:9/elsewhere\r\nContent-Length: 2\r\n"
                   "Connection: close\r\n\r\n{}"),
       "HTTP status 302 (redirects are not followed)"},
  };
  for (const auto& k : cases) {
    // Just one of the two is filled in each round. Both are declared outside the if so that they
    // outlive the fetch, and before the LinkBase so that they are destroyed after it.
    std::optional<mhtest::TestConfigServer> server;
    std::optional<mhtest::StubHttpPeer> peer;
    std::string base;
    if (k.reply) {
      peer.emplace(k.reply);
      base = peer->base();
    } else {
      server.emplace();
      base = server->base();
    }
    LinkBase link(base);
    mh::LogCapture log;
    // Empty even where the reply had a body: an error page or a redirect's {} must not be taken
    // for a configuration.
    EXPECT_EQ(ServerCommunicator::GetNetworkIdsJson("com.unknown", "Google"), "") << k.what;
    ASSERT_EQ(log.lines().size(), 1u) << k.what;
    EXPECT_EQ(log.lines()[0].level, mh::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, kErrorPrefix + k.errorText) << k.what;
  }
}

TEST(ServerCommunicatorFetch, ClosedPort) {
  const mhtest::RefusingPort closed;
  LinkBase link(closed.base());
  mh::LogCapture log;
  EXPECT_EQ(ServerCommunicator::GetNetworkIdsJson("com.tessarostudio.minihub", "Google"), "");
  EXPECT_EQ(log.Texts(mh::LogLevel::Error),
            std::vector<std::string>{std::string(kErrorPrefix) + "Couldn't connect to server"});
  // A refused connection fails at once and is not a time-out, so the special line must be absent.
  EXPECT_FALSE(log.Contains(kTimeOutLine));
}

TEST(ServerCommunicatorFetch, SilentServerTimesOutWithinTheDeadline) {
  mhtest::StubHttpPeer peer(std::nullopt);
  LinkBase link(peer.base());
  mh::LogCapture log;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(
      ServerCommunicator::GetNetworkIdsJson("com.tessarostudio.minihub", "Google", std::chrono::milliseconds(300)), "");
  const auto waited = std::chrono::steady_clock::now() - start;
  // It waited for the deadline, and the deadline (not a hang) ended it; the upper margin is wide
  // because a loaded machine (ctest -j, sanitizers) may wake the caller late.
  EXPECT_GE(waited, std::chrono::milliseconds(290));
  EXPECT_LT(waited, std::chrono::seconds(10));
  // A time-out is the one failure here with two lines: the banner first, then the usual error
  // line.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text, kTimeOutLine);
  EXPECT_EQ(log.lines()[1].text, std::string(kErrorPrefix) + "Request timeout");
}

TEST(ServerCommunicatorPush, NeedsTheTokenAndIsStoredForGet) {
  mhtest::TestConfigServer server;
  LinkBase link(server.base());
  const std::string appData = R"({"appName":"Minihub","bundleIdentifier":"com.a&b","platform":"Google"})";
  {
    mh::LogCapture log;
    try {
      ServerCommunicator::SyncAppWithServer(appData, std::nullopt);
      // FAIL records the failure and returns from the test without throwing, so the catch below
      // cannot swallow it.
      FAIL() << "a push without a token was accepted";
    } catch (const ServerCommunicationError& e) {
      EXPECT_STREQ(e.what(), "HTTP status 401");
    }
    // A failed push reports through the exception alone; logging is left to the caller.
    EXPECT_TRUE(log.lines().empty());
  }
  {
    mh::LogCapture log;
    EXPECT_EQ(ServerCommunicator::SyncAppWithServer(appData, std::string(mhtest::TestConfigServer::kPushToken)), "OK");
    EXPECT_EQ(log.Texts(mh::LogLevel::Debug), std::vector<std::string>{"OK"});
    EXPECT_FALSE(AnyLineContains(log, mhtest::TestConfigServer::kPushToken));
  }
  std::ostringstream out, err;
  const std::string db = server.dbPath();
  // Nine entries, matching the count passed below. The database path is kept in a named string
  // because argv stores just its pointer.
  const char* argv[] = {
      "minihub-config-server", "get", "--db", db.c_str(), "--b-id", "com.a&b", "--platform", "Google", "--app-data"};
  EXPECT_EQ(mh::config_server::RunConfigServerCli(9, argv, out, err), 0) << err.str();
  // The app data was filed under the bundleIdentifier and platform inside the pushed JSON, since
  // the push named no key separately. The command adds the line break.
  EXPECT_EQ(out.str(), appData + "\n");
  // Covers both pushes, the refused one and the accepted one.
  for (const std::string& line : server.requestLog(2)) {
    EXPECT_EQ(line.find(mhtest::TestConfigServer::kPushToken), std::string::npos) << line;
  }
}

TEST(ServerCommunicatorPush, TokenComesFromTheEnvironment) {
  mhtest::TestConfigServer server;
  LinkBase link(server.base());
  ::setenv("MINIHUB_PUSH_TOKEN", mhtest::TestConfigServer::kPushToken, 1);
  EXPECT_EQ(ServerCommunicator::SyncAppWithServer(R"({"bundleIdentifier":"x","platform":"Apple"})"), "OK");
  ::unsetenv("MINIHUB_PUSH_TOKEN");
  // With the variable gone the same push must fail, which shows that the token is read at each
  // call and not kept from the first.
  EXPECT_THROW(ServerCommunicator::SyncAppWithServer(R"({"bundleIdentifier":"x","platform":"Apple"})"),
               ServerCommunicationError);
}

TEST(ServerCommunicatorPush, ASilentServerEndsThePushAtItsTimeOut) {
  // Checks the default limit as a constant, so the test can pass its own 300 ms below instead of
  // waiting that long.
  EXPECT_EQ(ServerCommunicator::SERVER_PUSH_TIME_OUT, 100.0);
  mhtest::StubHttpPeer peer(std::nullopt);
  LinkBase link(peer.base());
  const auto start = std::chrono::steady_clock::now();
  try {
    ServerCommunicator::SyncAppWithServer("{}", std::string("t"), std::chrono::milliseconds(300));
    FAIL() << "a push without a reply succeeded";
  } catch (const ServerCommunicationError& e) {
    EXPECT_STREQ(e.what(), "Request timeout");
  }
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(290));
}

TEST(ServerCommunicatorPush, ARedirectIsAFailure) {
  // A 307 asks the client to repeat the same POST at the new address, which would carry the body
  // there too. The push has to end in an exception instead.
  mhtest::StubHttpPeer peer(
      std::string("HTTP/1.1 307 Temporary Redirect\r\nLocation: http://127.0.0.1:9/\r\n"
                  "Content-Length: 0\r\nConnection: close\r\n\r\n"));
  LinkBase link(peer.base());
  EXPECT_THROW(ServerCommunicator::SyncAppWithServer("{}", std::string("t")), ServerCommunicationError);
}

TEST(ServerCommunicatorPush, UnreachableServerRaisesAndLogsNothing) {
  const mhtest::RefusingPort closed;
  LinkBase link(closed.base());
  mh::LogCapture log;
  EXPECT_THROW(ServerCommunicator::SyncAppWithServer("{}", std::string("t")), ServerCommunicationError);
  EXPECT_TRUE(log.lines().empty());
}
