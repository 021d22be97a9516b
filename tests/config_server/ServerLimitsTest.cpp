// The configuration server against slow, oversized and odd clients, over real sockets.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "HttpSession.h"
#include "SqliteConfigStore.h"
#include "config_server/RawConnection.h"
#include "platform/net/HttpClient.h"
#include "support/ConfigServerFixture.h"

using mhtest::RawConnection;

namespace {

// A complete request: the blank line at the end closes the headers. It has no Connection header,
// so under HTTP/1.1 the connection stays open and a test can send it several times in a row.
constexpr const char* kFetchRequest =
    "GET /api/fetch-app-data.php?b_id=com.app&platform=Google HTTP/1.1\r\nHost: x\r\n\r\n";

std::string FetchUrl(const mhtest::TestConfigServer& server) {
  return server.base() + "api/fetch-app-data.php?b_id=com.app&platform=Google";
}

// A push form of exactly `bytes` bytes whose data field is a valid app-data document.
std::string PushFormOfSize(std::size_t bytes) {
  using mh::net::HttpClient;
  // The size is made up with plain 'a' characters, which URL encoding leaves alone, so each one
  // adds exactly one byte to the body. The quotes and braces in head and tail grow when encoded,
  // so their encoded lengths are the ones subtracted.
  const std::string head =
      "data=" + HttpClient::UrlEncode(R"({"bundleIdentifier":"com.app","platform":"Google","pad":")");
  const std::string tail = HttpClient::UrlEncode(R"("})");
  // `bytes` must be at least the size of head and tail together: the subtraction is unsigned and
  // would wrap. The smallest size used here is 8191.
  return head + std::string(bytes - head.size() - tail.size(), 'a') + tail;
}

// A health check carrying `count` headers of a kilobyte each.
std::string HealthWithPadding(int count) {
  // With the first ten names each header line is 9 + 1000 + 2 = 1011 bytes, and one byte more from
  // X-Pad-10 on. Twelve of them make a request of 12159 bytes, below 16 KiB (16384), and twenty
  // make 20255, above it.
  std::string request = "GET /healthz HTTP/1.1\r\n";
  for (int i = 0; i < count; ++i) request += "X-Pad-" + std::to_string(i) + ": " + std::string(1000, 'p') + "\r\n";
  return request + "\r\n";
}

// Without a line break the whole answer is returned, so an empty or cut answer shows up as it is
// in the failed comparison.
std::string StatusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

}  // namespace

TEST(ConfigServerLimits, PushBodiesUpToOneMebibyteAreRead) {
  using mh::net::HttpClient;
  mhtest::TestConfigServer server;
  // The sizes lie on both sides of 8 KiB and of the limit. The limit itself is included: 1048576
  // bytes get 200, and 1048577 get 413.
  const struct {
    std::size_t bytes;
    int status;
  } cases[] = {{8 * 1024 - 1, 200}, {8 * 1024 + 1, 200}, {64 * 1024, 200}, {1024 * 1024, 200}, {1024 * 1024 + 1, 413}};
  for (const auto& c : cases) {
    mh::net::HttpRequest push;
    push.url = server.base() + "api/push-app-data.php";
    push.headers = {std::string("Authorization: Bearer ") + mhtest::TestConfigServer::kPushToken};
    push.formBody = PushFormOfSize(c.bytes);
    // The boundary cases differ by a byte or two, so a slip in the padding would test the wrong
    // side of the limit.
    ASSERT_EQ(push.formBody->size(), c.bytes);
    EXPECT_EQ(HttpClient::Send(push).status, c.status) << c.bytes << " bytes";
  }
  // The four accepted pushes have pads of different lengths and so are four different documents.
  // The refused fifth must leave no entry.
  EXPECT_EQ(server.store().AppDataHistory({"com.app", "Google"}).size(), 4u);
}

TEST(ConfigServerLimits, HeadersAreCappedAndAPushWithoutTheTokenIsRefusedBeforeItsBody) {
  mhtest::TestConfigServer server;
  // The health check answers 200 only when a document is loaded, and the first case expects 200.
  server.Put("com.app", "Google", "{}");
  // Each case must fail for one reason only. The push without the token announces 1000000 bytes,
  // which is under the limit, so only the token can refuse it. The last one has the token and
  // announces 2000000, so only the size can. The long request line passes 16 KiB by itself, with
  // no headers at all.
  const struct {
    const char* what;
    std::string request;
    const char* status;
  } cases[] = {
      {"headers under the cap", HealthWithPadding(12), "HTTP/1.1 200 OK"},
      {"headers over 16 KiB in all", HealthWithPadding(20), "HTTP/1.1 431 Request Header Fields Too Large"},
      {"a request line over the cap", "GET /" + std::string(17 * 1024, 'a') + " HTTP/1.1\r\n\r\n",
       "HTTP/1.1 431 Request Header Fields Too Large"},
      {"not HTTP", "HELLO\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      // Only the headers are sent: the answer must not wait for the megabyte.
      {"push without the token",
       "POST /api/push-app-data.php HTTP/1.1\r\nContent-Length: 1000000\r\n"
       "Content-Type: application/x-www-form-urlencoded\r\n\r\n",
       "HTTP/1.1 401 Unauthorized"},
      {"push over the limit",
       std::string("POST /api/push-app-data.php HTTP/1.1\r\nAuthorization: Bearer ") +
           mhtest::TestConfigServer::kPushToken + "\r\nContent-Length: 2000000\r\n\r\n",
       "HTTP/1.1 413 Payload Too Large"},
  };
  for (const auto& c : cases) {
    // Every case gets its own connection, so an answer cannot be left over from the case before,
    // and a server that closes after refusing does not disturb the next.
    RawConnection connection(server.port());
    ASSERT_TRUE(connection.connected());
    connection.Send(c.request);
    EXPECT_EQ(StatusLine(connection.ReadAnswers(1)), c.status) << c.what;
  }
}

TEST(ConfigServerLimits, AClientThatHalfClosesAfterItsRequestsIsAnswered) {
  mhtest::TestConfigServer server;
  server.Put("com.app", "Google", R"({"a":1})");
  RawConnection connection(server.port());
  // Two requests in one go, then the end of the client's stream.
  connection.Send(std::string(kFetchRequest) + kFetchRequest);
  connection.CloseSending();
  const std::string answers = connection.ReadAll();
  // The end of the client's stream must not drop the second request, which may still be waiting
  // behind the first.
  EXPECT_EQ(RawConnection::CountAnswers(answers), 2) << answers;
  EXPECT_NE(answers.find(R"({"a":1})"), std::string::npos);
  EXPECT_TRUE(connection.closed());
}

TEST(ConfigServerLimits, SlowClientsGetOneDeadlinePerRequestAndStarveNoOne) {
  mhtest::TestConfigServer server(std::string(mhtest::TestConfigServer::kPushToken),
                                  [](mh::config_server::ServerOptions& o) {
                                    // The two limits are far apart so that the test can tell them
                                    // apart: the dripping client below sends every 50 ms and is
                                    // never idle for 1500 ms, so it is the 600 ms for the whole
                                    // request that has to end it.
                                    o.requestTimeout = std::chrono::milliseconds(600);
                                    o.idleTimeout = std::chrono::milliseconds(1500);
                                  });
  server.Put("com.app", "Google", "{}");
  // More slow clients than the server has threads, each holding a started request.
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 80; ++i) {
    slow.push_back(std::make_unique<RawConnection>(server.port()));
    // The header line is left unfinished and no blank line follows, so the server cannot answer
    // and has to keep waiting.
    slow.back()->Send("GET /healthz HTTP/1.1\r\nX-Slow: ");
  }
  // An ordinary client arriving behind the eighty must still be answered within its own five
  // seconds.
  const auto fetched = mh::net::HttpClient::Get(FetchUrl(server), std::chrono::seconds(5));
  EXPECT_EQ(fetched.status, 200) << fetched.error;

  // A client that keeps sending a byte at a time is cut off when its request's time is up,
  // however often it sends.
  RawConnection drip(server.port());
  drip.Send("GET /healthz HTTP/1.1\r\n");
  bool cut = false;
  // Sixty rounds of at least 50 ms give the server three seconds or more to enforce a limit of 600
  // ms.
  for (int i = 0; i < 60 && !cut; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The cut can be seen in two ways: the send fails, or a read of 1 ms notices the close. The
    // comma operator drops what was read and leaves closed() as the value.
    cut = !drip.Send("X") || (drip.ReadAll(std::chrono::milliseconds(1)), drip.closed());
  }
  EXPECT_TRUE(cut) << "a dripping request was never cut off";
  for (auto& c : slow) {
    c->ReadAll(std::chrono::seconds(5));
    EXPECT_TRUE(c->closed());
  }
}

TEST(ConfigServerLimits, TwoHundredFiftySixKeptAliveConnectionsAreAllAnswered) {
  mhtest::TestConfigServer server;
  server.Put("com.app", "Google", R"({"a":1})");
  std::vector<std::unique_ptr<RawConnection>> connections;
  for (int i = 0; i < 256; ++i) connections.push_back(std::make_unique<RawConnection>(server.port()));
  for (int round = 0; round < 2; ++round) {
    // All 256 requests are sent before the first answer is read, so the server has every
    // connection to serve at once.
    for (auto& c : connections) ASSERT_TRUE(c->Send(kFetchRequest));
    int answered = 0;
    for (auto& c : connections) {
      // A connection adds one only if it got exactly one answer and is still open. A server that
      // answers and then hangs up would fail in the first round.
      answered += RawConnection::CountAnswers(c->ReadAnswers(1)) == 1 && !c->closed();
      // The next round counts one answer per connection again, so this round's bytes must not be
      // there to be counted.
      c->Forget();
    }
    EXPECT_EQ(answered, 256) << "round " << round;
  }
}

TEST(ConfigServerLimits, FetchAnswersMayBeCachedBriefly) {
  mhtest::TestConfigServer server(std::string(mhtest::TestConfigServer::kPushToken),
                                  [](mh::config_server::ServerOptions& o) { o.fetchMaxAge = 45; });
  server.Put("com.app", "Google", "{}");
  RawConnection connection(server.port());
  connection.Send(kFetchRequest);
  const std::string answer = connection.ReadAnswers(1);
  // The line breaks on both sides make this match the whole header, so a value such as max-age=450
  // would not pass.
  EXPECT_NE(answer.find("\r\nCache-Control: public, max-age=45\r\n"), std::string::npos) << answer;
  EXPECT_NE(answer.find("\r\nETag: " + mh::config_server::DocumentSnapshot::ETagOf("{}") + "\r\n"), std::string::npos)
      << answer;
  EXPECT_NE(answer.find("\r\nVary: Accept-Encoding\r\n"), std::string::npos) << answer;
}

TEST(HttpSession, RequestsSentBeforeTheEndOfTheStreamAreAllAnswered) {
  using mh::config_server::HttpSession;
  mh::config_server::SqliteConfigStore store(":memory:");
  store.Put({"com.app", "Google"}, "{}");  // a healthy server holds a document
  mh::config_server::ConfigRequestHandler handler(store, std::nullopt);
  handler.Reload();
  // The session is driven by hand without a socket, which fixes the order of bytes, end of stream
  // and answers that a real connection leaves to timing.
  HttpSession session(handler);
  // Both requests and the end arrive before anything is answered.
  session.Receive("GET /healthz HTTP/1.1\r\n\r\nGET /nope HTTP/1.1\r\n\r\n");
  session.ReceiveEnd();
  std::vector<int> statuses;
  for (;;) {
    mh::config_server::ServerRequest request;
    mh::config_server::ServerResponse refusal;
    const HttpSession::Event event = session.Next(request, refusal);
    // Anything but a request ends the loop, and it has to be Closed: a refusal or a wait for more
    // bytes at this point is a failure.
    if (event != HttpSession::Event::Request) {
      EXPECT_EQ(event, HttpSession::Event::Closed);
      break;
    }
    const auto response = handler.Handle(request);
    statuses.push_back(response.status);
    const auto out = session.Respond(response);
    // The status was added just above, so the size is 1 at the first answer and 2 at the second.
    // Only the last answer may announce the close: a client told so earlier would stop waiting for
    // the second.
    EXPECT_EQ(out.head.find("Connection: close") != std::string::npos, statuses.size() == 2) << out.head;
  }
  EXPECT_EQ(statuses, (std::vector<int>{200, 404}));
}
