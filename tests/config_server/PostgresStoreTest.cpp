// The store on a real PostgreSQL server started by the test: the same history, rollback and
// kept versions as SQLite; several server processes on one store; the database going away.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "ConfigServer.h"
#include "PostgresConfigStore.h"
#include "config_server/ConfigServerCliRun.h"
#include "config_server/PostgresServer.h"
#include "config_server/ServerProcess.h"
#include "platform/net/HttpClient.h"
#include "support/TempDir.h"

using namespace mh::config_server;
using mh::net::HttpClient;

namespace {

std::string FetchUrl(const std::string& base, const std::string& bundleId) {
  return base + "api/fetch-app-data.php?b_id=" + bundleId + "&platform=Google";
}

// Polls until `url` answers `status` with `body` (any body when empty), for up to `limit`.
bool AnswersWithin(const std::string& url, int status, const std::string& body,
                   std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto r = HttpClient::Get(url, std::chrono::seconds(2));
    if (r.status == status && (body.empty() || r.body == body)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

class PostgresStore : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pg_.ok()) << pg_.error(); }
  mhtest::PostgresServer pg_;
  mhtest::TempDir dir_;
};

}  // namespace

TEST_F(PostgresStore, KeepsHistoryRollbackAndTheNewestVersions) {
  PostgresConfigStore store(pg_.address(), StoreOptions{3});
  // Values reach SQL as bound parameters only.
  const AppKey app{"x'); DROP TABLE documents; --", "Google"};
  for (int v = 1; v <= 5; ++v) EXPECT_EQ(store.Put(app, "{\"v\":" + std::to_string(v) + "}"), v);
  const auto history = store.History(app);
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history.front().version, 3);
  EXPECT_EQ(history.back().createdAt.size(), 20u) << history.back().createdAt;  // 2026-01-01T00:00:00Z
  EXPECT_THROW(store.Rollback(app, 2), StoreError);
  EXPECT_EQ(store.Rollback(app, 3), 6);
  EXPECT_EQ(store.Newest(app)->body, R"({"v":3})");
  EXPECT_EQ(store.Version(app, 6)->note, "rollback to 3");
  EXPECT_EQ(store.PutAppData(app, "{}"), 1);
  EXPECT_EQ(store.NewestAppData(app)->body, "{}");
  // A second store object (another process) sees it all, and the tables are made only once.
  PostgresConfigStore other(pg_.address());
  EXPECT_EQ(other.Newest(app)->version, 6);
  ASSERT_EQ(other.LiveOfEveryApp().size(), 1u);
}

TEST_F(PostgresStore, ServerProcessesOnOneStoreFollowEveryWriteAndLoseNoCommittedPush) {
  if (!std::filesystem::exists(mhtest::ServerProcess::Program())) GTEST_SKIP() << "the server is not built";
  const std::string db = pg_.address();
  std::ofstream(dir_.File("v1.json")) << R"({"v":1})";
  std::ofstream(dir_.File("v2.json")) << R"({"v":2})";
  const std::vector<std::string> app = {"--db", db, "--b-id", "com.app", "--platform", "Google"};
  auto cli = [&](std::vector<std::string> args) {
    args.insert(args.end(), app.begin(), app.end());
    std::string err;
    const int rc = mhtest::ConfigServerCli(args, nullptr, &err);
    EXPECT_EQ(rc, 0) << err;
  };
  cli({"put", "--file", dir_.File("v1.json")});
  std::filesystem::create_directories(dir_.File("a"));
  std::filesystem::create_directories(dir_.File("b"));
  mhtest::ServerProcess a(dir_.File("a"), {"--db", db}, "pg-token");
  mhtest::ServerProcess b(dir_.File("b"), {"--db", db}, "pg-token");
  ASSERT_GT(a.port(), 0) << a.Err();
  ASSERT_GT(b.port(), 0) << b.Err();
  for (const auto* server : {&a, &b}) {
    EXPECT_TRUE(AnswersWithin(FetchUrl(server->base(), "com.app"), 200, R"({"v":1})"));
  }
  // A write from anywhere reaches every replica's snapshot: by notification at once, by the
  // once-a-second check at the latest; the bound leaves room for a loaded machine (sanitizers, -j).
  const auto follows = std::chrono::seconds(3);
  cli({"put", "--file", dir_.File("v2.json")});
  for (const auto* server : {&a, &b}) {
    EXPECT_TRUE(AnswersWithin(FetchUrl(server->base(), "com.app"), 200, R"({"v":2})", follows));
  }
  cli({"rollback", "--to", "1"});
  for (const auto* server : {&a, &b}) {
    EXPECT_TRUE(AnswersWithin(FetchUrl(server->base(), "com.app"), 200, R"({"v":1})", follows));
  }

  // A push answered OK is committed: killing the server that took it loses nothing.
  const auto pushed = HttpClient::PostForm(a.base() + "api/push-app-data.php",
                                           {{"data", R"({"bundleIdentifier":"com.app","platform":"Google"})"}},
                                           {"Authorization: Bearer pg-token"});
  ASSERT_EQ(pushed.status, 200) << pushed.body;
  a.Stop(SIGKILL);
  PostgresConfigStore store(db);
  ASSERT_TRUE(store.NewestAppData({"com.app", "Google"}));
  EXPECT_EQ(store.NewestAppData({"com.app", "Google"})->body, R"({"bundleIdentifier":"com.app","platform":"Google"})");
  EXPECT_TRUE(AnswersWithin(FetchUrl(b.base(), "com.app"), 200, R"({"v":1})"));
}

TEST_F(PostgresStore, WithTheDatabaseAwayHitsAreServedAndMissesGet503UntilItIsBack) {
  PostgresConfigStore store(pg_.address());
  store.Put({"com.app", "Google"}, R"({"v":1})");
  ServerOptions options;
  options.port = 0;
  options.threads = 2;
  options.log = [](const std::string&) {};
  options.healthStoreSilence = std::chrono::milliseconds(1500);
  ConfigServer server(store, options);
  const std::string base = "http://127.0.0.1:" + std::to_string(server.Start()) + "/";
  ASSERT_TRUE(AnswersWithin(FetchUrl(base, "com.app"), 200, R"({"v":1})"));
  EXPECT_EQ(HttpClient::Get(base + "healthz").status, 200);

  pg_.Stop();
  // Documents in memory are still served, but the health check says the store is away.
  EXPECT_TRUE(AnswersWithin(base + "healthz", 503, "store has not answered in the last 1500 ms"));
  EXPECT_EQ(HttpClient::Get(FetchUrl(base, "com.app")).body, R"({"v":1})");
  const auto missed = HttpClient::Get(FetchUrl(base, "com.other"));
  EXPECT_EQ(missed.status, 503);
  EXPECT_EQ(missed.body, "Storage unavailable");

  ASSERT_TRUE(pg_.Start());
  EXPECT_TRUE(AnswersWithin(FetchUrl(base, "com.other"), 404, "Unknown app"));
  EXPECT_TRUE(AnswersWithin(base + "healthz", 200, "OK"));
  PostgresConfigStore(pg_.address()).Put({"com.other", "Google"}, R"({"other":1})");
  EXPECT_TRUE(AnswersWithin(FetchUrl(base, "com.other"), 200, R"({"other":1})"));
  server.Stop();
}
