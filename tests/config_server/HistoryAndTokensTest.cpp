// Every change is visible: the history's columns, the diff between two versions, and who
// pushed, by the name of the push token (which itself is never logged).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <regex>

#include "ContentHash.h"
#include "DocumentSnapshot.h"
#include "SqliteConfigStore.h"
#include "config_server/ConfigServerCliRun.h"
#include "config_server/ServerProcess.h"
#include "platform/net/HttpClient.h"
#include "support/TempDir.h"

using namespace mh::config_server;

// Stores document versions in SQLite by the command line, the store class or a running server, and
// checks what can be read back: history rows, diffs, ETags and the server's log. The tests use one
// key, com.app on Google, and each has its own temporary database or in-memory stores, so version
// numbers start at 1 every time. A version's number follows from the writes before it, so the
// order of the puts decides the expected values.
TEST(History, ColumnsAndDiffOfTwoVersions) {
  mhtest::TempDir dir;
  const std::string db = dir.File("store.db"), v1 = dir.File("v1.json"), v2 = dir.File("v2.json");
  std::ofstream(v1) << R"({"ad_show_mechanism":"Priority","scenes":[{"name":"MainMenu","banner_ad":"Admob"}]})";
  std::ofstream(v2) << R"({"ad_show_mechanism":"RoundRobin","scenes":[{"name":"MainMenu"}],"app_open_ad":"Admob"})";
  const std::vector<std::string> app = {"--db", db, "--b-id", "com.app", "--platform", "Google"};
  // The subcommand has to stay first, so the shared options go in right behind it: put --file v1
  // becomes put --db ... --platform Google --file v1.
  auto cli = [&](std::vector<std::string> args, std::string* out) {
    args.insert(args.begin() + 1, app.begin(), app.end());
    return mhtest::ConfigServerCli(args, out);
  };
  std::string out;
  ASSERT_EQ(cli({"put", "--file", v1}, &out), 0);
  ASSERT_EQ(cli({"put", "--file", v2, "--rollout", "25"}, &out), 0);
  EXPECT_EQ(out, "stored version 2 for 25% of installs\n");
  ASSERT_EQ(cli({"history"}, &out), 0);
  // Seven tab-separated groups in the header's order. Group 4 is the hash, group 6 the share
  // without its percent sign, and group 7, the note, may be empty, as it is for both puts here.
  const std::regex row(R"((\d+)\t(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)\t(\d+)\t([0-9a-f]{64})\t(cli\S*)\t(\d+)%\t(.*))");
  std::istringstream lines(out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "version\ttime\tbytes\tsha256\tby\trollout\tnote");
  std::smatch m;
  // The match holds iterators into the line, so its groups must be read before the next getline
  // overwrites that text. Rows come oldest first, and a put without --rollout is recorded as 100%.
  ASSERT_TRUE(std::getline(lines, line) && std::regex_match(line, m, row)) << out;
  EXPECT_EQ(m[1], "1");
  EXPECT_EQ(m[6], "100");
  ASSERT_TRUE(std::getline(lines, line) && std::regex_match(line, m, row)) << out;
  EXPECT_EQ(m[6], "25");
  EXPECT_EQ(m[4], Sha256Hex(SqliteConfigStore(db).Version({"com.app", "Google"}, 2)->body));

  ASSERT_EQ(cli({"diff", "--from", "1", "--to", "2"}, &out), 0);
  // Paths are JSON Pointers with array elements by index, so MainMenu is /scenes/0. Its name is
  // equal in both versions and gives no line.
  EXPECT_EQ(out,
            "changed /ad_show_mechanism: \"Priority\" -> \"RoundRobin\"\n"
            "removed /scenes/0/banner_ad: \"Admob\"\n"
            "added /app_open_ad: \"Admob\"\n");
  ASSERT_EQ(cli({"diff", "--from", "2", "--to", "2"}, &out), 0);
  EXPECT_EQ(out, "no changes\n");
}

TEST(History, SameDocumentSameETagOnEveryStoreAndDifferentDocumentsNever) {
  SqliteConfigStore a(":memory:"), b(":memory:");
  // This extra put makes the shared document version 2 in one store and version 1 in the other, so
  // an ETag that took in the version number would differ.
  a.Put({"com.app", "Google"}, "{}");
  a.Put({"com.app", "Google"}, R"({"x":1})");
  b.Put({"com.app", "Google"}, R"({"x":1})");
  // The second row of one store and the first of the other hold the same document.
  EXPECT_EQ(DocumentSnapshot::ETagOf(a.Newest({"com.app", "Google"})->body),
            DocumentSnapshot::ETagOf(b.Newest({"com.app", "Google"})->body));
  EXPECT_NE(DocumentSnapshot::ETagOf("{}"), DocumentSnapshot::ETagOf(R"({"x":1})"));
  EXPECT_TRUE(std::regex_match(DocumentSnapshot::ETagOf("{}"), std::regex(R"("[0-9a-f]{64}")")));
}

TEST(PushTokens, NamedTokensSayWhoPushedAndAreNeverLogged) {
  if (!std::filesystem::exists(mhtest::ServerProcess::Program())) GTEST_SKIP() << "server not built";
  mhtest::TempDir dir;
  const std::string db = dir.File("store.db"), tokens = dir.File("tokens");
  // One name:token pair a line. Both tokens contain s3cret, so a single search of the output
  // covers them.
  std::ofstream(tokens) << "# operators\nalice:alice-s3cret-token\nbob:bob-s3cret-token\n";
  SqliteConfigStore(db).Put({"com.app", "Google"}, "{}");
  mhtest::ServerProcess server(dir.File(""), {"--db", db, "--push-token-file", tokens});
  ASSERT_GT(server.port(), 0) << server.Err();
  mh::net::HttpRequest publish;
  publish.url = server.base() + "api/config/publish";
  publish.headers = {"Authorization: Bearer bob-s3cret-token"};
  publish.formBody = mh::net::HttpClient::FormEncode(
      {{"b_id", "com.app"}, {"platform", "Google"}, {"data", R"({"app_open_ad":"Admob"})"}, {"rollout", "30"}});
  const auto published = mh::net::HttpClient::Send(publish);
  EXPECT_EQ(published.status, 200) << published.body;
  EXPECT_EQ(published.body, R"({"version":2,"warnings":[]})");
  publish.headers = {"Authorization: Bearer carol-token"};
  EXPECT_EQ(mh::net::HttpClient::Send(publish).status, 401);
  // The server is stopped before its database and log are read, so nothing is still being written
  // when they are checked.
  EXPECT_EQ(server.Stop(SIGTERM), 0);
  const auto history = SqliteConfigStore(db).History({"com.app", "Google"});
  // The seed and bob's publish make two; the request refused with 401 stored nothing.
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[1].pushedBy, "bob");
  EXPECT_EQ(history[1].rollout, 30);
  const std::string log = server.Err();
  EXPECT_NE(log.find("POST /api/config/publish 200 by bob "), std::string::npos) << log;
  EXPECT_NE(log.find("POST /api/config/publish 401 "), std::string::npos) << log;
  EXPECT_EQ(log.find("s3cret"), std::string::npos) << log;
  EXPECT_EQ(log.find("carol-token"), std::string::npos) << log;
  EXPECT_EQ(server.Out().find("s3cret"), std::string::npos);
}

TEST(History, AStoreMadeBeforeRollOutsGainsTheirColumns) {
  mhtest::TempDir dir;
  const std::string db = dir.File("old.db");
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
    // Both tables get the old layout, with no column for the share or the pusher, so the store has
    // to upgrade each of them.
    for (const char* table : {"documents", "app_data"}) {
      const std::string sql = std::string("CREATE TABLE ") + table +
                              " (id INTEGER PRIMARY KEY AUTOINCREMENT, b_id TEXT NOT NULL, platform TEXT NOT NULL, "
                              "version INTEGER NOT NULL, body TEXT NOT NULL, created_at TEXT NOT NULL DEFAULT "
                              "(strftime('%Y-%m-%dT%H:%M:%SZ', 'now')), note TEXT NOT NULL DEFAULT '', "
                              "UNIQUE (b_id, platform, version));";
      ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ASSERT_EQ(sqlite3_exec(raw,
                           "INSERT INTO documents (b_id, platform, version, body) VALUES ('com.app', 'Google', 1, "
                           "'{}')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  // Opening the store adds the columns. The old row then reads as fully rolled out, with an empty
  // pusher because none was recorded.
  SqliteConfigStore store(db);
  const auto old = store.Newest({"com.app", "Google"});
  ASSERT_TRUE(old);
  EXPECT_EQ(old->rollout, 100);
  EXPECT_EQ(old->pushedBy, "");
  // The last three arguments are note, pusher and share. At 20% the new version 2 is only staged,
  // so version 1 stays the full one and Live returns both.
  EXPECT_EQ(store.Put({"com.app", "Google"}, R"({"x":1})", "", "alice", 20), 2);
  EXPECT_EQ(store.Live({"com.app", "Google"}).staged->pushedBy, "alice");
  EXPECT_EQ(store.Live({"com.app", "Google"}).full->version, 1);
}
