// What the store accepts, how much of it it keeps, and how soon a server serves what is stored.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "ConfigRequestHandler.h"
#include "DocumentRules.h"
#include "RequestLog.h"
#include "SqliteConfigStore.h"
#include "config_server/ConfigServerCliRun.h"
#include "platform/net/HttpClient.h"
#include "support/ConfigServerFixture.h"

using namespace mh::config_server;

namespace {

// Covers the limits on what can be stored, the number of versions kept, the time until a running
// server serves a change made by another connection, and the request log when its queue is full.
// Limits are tried both through the command line and through a push, since documents arrive by
// either way. Cli passes on only the error text, because the refusals are told there.
int Cli(std::vector<std::string> args, std::string* err = nullptr) {
  return mhtest::ConfigServerCli(args, nullptr, err);
}

// The object itself is the first level, so Nested(3) is {"a":[[]]}. depth must be at least 1, as a
// negative count would turn into a huge string length.
std::string Nested(int depth) { return "{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}"; }

}  // namespace

TEST(Documents, PutRefusesDocumentsBeyondTheSizeAndDepthLimits) {
  mhtest::TempDir dir;
  const std::string db = dir.File("store.db");
  // The 100000 nested arrays are refused for their depth although an array is not accepted either,
  // so depth is judged first. The oversized document is 8 bytes over the limit: kMaxDocumentBytes
  // letters plus the 8 characters around them.
  const struct {
    const char* what;
    std::string text;
    const char* refusal;  // nullptr: stored
  } cases[] = {
      {"an object", R"({"hide_ads":0,"serving_affected_version":"0"})", nullptr},
      {"nested 64 deep", Nested(64), nullptr},
      {"a number", "42", "must be a JSON object"},
      {"an array", "[]", "must be a JSON object"},
      {"nested 65 deep", Nested(65), "JSON nested deeper than 64 levels"},
      {"nested 100000 deep", std::string(100000, '[') + std::string(100000, ']'), "JSON nested deeper than 64 levels"},
      {"brackets inside strings do not count", R"({"a":")" + std::string(100, '[') + R"("})", nullptr},
      {"over a mebibyte", R"({"a":")" + std::string(kMaxDocumentBytes, 'x') + R"("})", "is larger than 1048576 bytes"},
      {"not JSON", R"({"a":)", "[json.exception.parse_error.101]"},
  };
  int stored = 0;
  for (const auto& c : cases) {
    const std::string file = dir.File("doc.json");
    std::ofstream(file, std::ios::trunc) << c.text;
    std::string err;
    const int rc = Cli({"put", "--db", db, "--b-id", "com.app", "--platform", "Google", "--file", file}, &err);
    if (!c.refusal) {
      EXPECT_EQ(rc, 0) << c.what << ": " << err;
      ++stored;
    } else {
      EXPECT_EQ(rc, 1) << c.what;
      EXPECT_NE(err.find(c.refusal), std::string::npos) << c.what << ": " << err;
      EXPECT_NE(err.find("nothing stored"), std::string::npos) << c.what << ": " << err;
    }
  }
  // Refused documents must leave no version behind, so the history is as long as the number of
  // accepted cases.
  EXPECT_EQ(SqliteConfigStore(db).History({"com.app", "Google"}).size(), static_cast<std::size_t>(stored));
}

TEST(Documents, PushRefusesDeeplyNestedDocuments) {
  SqliteConfigStore store(":memory:");
  ConfigRequestHandler handler(store, std::string("tok"));
  // The app and platform are valid, which leaves the nesting as the only reason to refuse.
  const std::string deep = R"({"bundleIdentifier":"com.app","platform":"Google","x":)" + std::string(100000, '[') +
                           std::string(100000, ']') + "}";
  const ServerResponse r = handler.Handle({"POST",
                                           "/api/push-app-data.php",
                                           {},
                                           std::string("Bearer tok"),
                                           "data=" + mh::net::HttpClient::UrlEncode(deep)});
  EXPECT_EQ(r.status, 400);
  EXPECT_EQ(r.body, "Field data cannot be read: JSON nested deeper than 64 levels");
  EXPECT_TRUE(store.AppDataHistory({"com.app", "Google"}).empty());
}

TEST(Documents, TheNewestVersionsAreKeptAndRollbackReachesThem) {
  // The store keeps 5 versions per app, so after 8 puts versions 4 to 8 remain and the numbering
  // goes on.
  SqliteConfigStore store(":memory:", StoreOptions{5});
  const AppKey app{"com.app", "Google"};
  for (int i = 1; i <= 8; ++i) {
    store.Put(app, "{\"v\":" + std::to_string(i) + "}");
    // Pushed app data has a history of its own, cut to the same 5 entries.
    store.PutAppData(app, "{}");
  }
  store.Put({"com.other", "Google"}, "{}");
  const auto history = store.History(app);
  ASSERT_EQ(history.size(), 5u);
  EXPECT_EQ(history.front().version, 4);
  EXPECT_EQ(history.back().version, 8);
  EXPECT_EQ(store.AppDataHistory(app).size(), 5u);
  EXPECT_EQ(store.History({"com.other", "Google"}).size(), 1u);
  // Version 3 has been dropped and cannot be restored. Version 4 is the oldest one left, and its
  // copy becomes version 9.
  EXPECT_THROW(store.Rollback(app, 3), StoreError);
  EXPECT_EQ(store.Rollback(app, 4), 9);
  EXPECT_EQ(store.Newest(app)->body, R"({"v":4})");
}

// The server looks at SQLite's data version every 100 ms; the test allows 5 s for a loaded machine.
TEST(Documents, AServerServesWhatAnotherProcessStoresWithinFiveSeconds) {
  mhtest::TestConfigServer server;
  server.Put("com.app", "Google", R"({"v":1})");
  const std::string url = server.base() + "api/fetch-app-data.php?b_id=com.app&platform=Google";
  // Makes the server serve version 1 first, so the later fetches show that it replaces a document
  // already in use.
  ASSERT_EQ(mh::net::HttpClient::Get(url).body, R"({"v":1})");
  // `put` and `rollback` run as processes of their own, each with its own connection to the file.
  const std::string file = server.dbPath() + ".json";
  std::ofstream(file) << R"({"v":2})";
  const std::vector<std::string> app = {"--db", server.dbPath(), "--b-id", "com.app", "--platform", "Google"};
  std::vector<std::string> put = {"put", "--file", file};
  put.insert(put.end(), app.begin(), app.end());
  ASSERT_EQ(Cli(put), 0);
  // Asks every 20 ms until the body matches or 5 s have passed; the steady clock keeps the limit
  // right if the system time is changed.
  auto servedWithin = [&](const std::string& body) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      if (mh::net::HttpClient::Get(url).body == body) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  };
  EXPECT_TRUE(servedWithin(R"({"v":2})"));
  std::vector<std::string> rollback = {"rollback", "--to", "1"};
  rollback.insert(rollback.end(), app.begin(), app.end());
  ASSERT_EQ(Cli(rollback), 0);
  EXPECT_TRUE(servedWithin(R"({"v":1})"));
  // Through the server's own store object, the next fetch has it.
  server.Put("com.app", "Google", R"({"v":3})");
  // No waiting here, unlike the changes made through other connections above.
  EXPECT_EQ(mh::net::HttpClient::Get(url).body, R"({"v":3})");
}

TEST(RequestLog, DropsLinesWithACountWhenFullAndWritesTheRestOnStop) {
  std::mutex gate;
  std::vector<std::string> written;
  // Locked before the log exists, so its writer is sure to stop at the first line.
  std::unique_lock closed(gate);
  std::promise<void> writing;
  bool first = true;
  // Declared after the things its callback refers to, so it is destroyed before them.
  RequestLog log(
      [&](const std::string& line) {
        // The exchange lets only the first line signal, as setting a promise twice throws. The
        // signal comes before the lock, otherwise the test would wait for a writer that waits for
        // it.
        if (std::exchange(first, false)) writing.set_value();
        std::lock_guard wait(gate);
        written.push_back(line);
      },
      4);
  log.Write("first");
  // The writer has taken it and waits at the gate: what comes now can only queue up.
  writing.get_future().wait();
  for (int i = 0; i < 10; ++i) log.Write("line " + std::to_string(i));  // never blocks
  // The gate must open before Stop, which has to get the queued lines written.
  closed.unlock();
  log.Stop();
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.front(), "first");
  const std::size_t kept =
      std::count_if(written.begin(), written.end(), [](const std::string& l) { return l.rfind("line ", 0) == 0; });
  // The queue of 4 must be kept in full and at least one line dropped. With 4 kept, the last line
  // reads "request log full: 6 lines dropped".
  EXPECT_GE(kept, 4u);
  EXPECT_LT(kept, 10u);
  EXPECT_EQ(written.back(), "request log full: " + std::to_string(10 - kept) + " lines dropped");
}
