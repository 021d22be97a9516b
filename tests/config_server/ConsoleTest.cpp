// The web console in a real browser (headless Chromium driven by Selenium, through
// scripts/console_test.py), and the headers that keep it to its own server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SqliteConfigStore.h"
#include "config_server/RawConnection.h"
#include "config_server/ServerProcess.h"
#include "support/TempDir.h"

namespace {

// Starts the server as a process of its own on a temporary database, looks at the console page
// over a raw connection, lets a script work the page in a browser, and then reads the database to
// see what was stored. Both tests are skipped when the server program has not been built. The
// database is seeded before the server starts, so there is a version 1 to publish over and roll
// back to.
constexpr const char* kToken = "console-s3cret-token";

// ReadAll needs the server to end the connection, and HTTP/1.1 keeps it open by default, hence
// Connection: close.
std::string Get(int port, const std::string& path) {
  mhtest::RawConnection raw(port);
  raw.Send("GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  return raw.ReadAll();
}

}  // namespace

TEST(Console, PublishesAtTenPercentSeesHistoryAndDiffAndRollsBackInABrowser) {
  if (!std::filesystem::exists(mhtest::ServerProcess::Program())) GTEST_SKIP() << "server not built";
  mhtest::TempDir dir;
  const std::string db = dir.File("store.db"), tokens = dir.File("tokens");
  // The name before the colon is what the history later shows as pushedBy.
  std::ofstream(tokens) << "ops:" << kToken << "\n";
  mh::config_server::SqliteConfigStore(db).Put({"com.app", "Google"}, R"({"ad_show_mechanism":"Priority"})");
  mhtest::ServerProcess server(dir.File(""), {"--db", db, "--console", "--push-token-file", tokens});
  ASSERT_GT(server.port(), 0) << server.Err();

  const std::string page = Get(server.port(), "/console/");
  EXPECT_NE(page.find("\r\nContent-Security-Policy: default-src 'none'; script-src 'self'; style-src 'self'; "
                      "connect-src 'self';"),
            std::string::npos)
      << page.substr(0, 600);
  EXPECT_EQ(page.find("<script>"), std::string::npos) << "inline script";
  EXPECT_NE(page.find("<script src=\"console.js\""), std::string::npos);

  const std::string script = MINIHUB_SOURCE_DIR "/tests/config_server/scripts/console_test.py";
  const std::string command = "timeout -s KILL 180 /usr/bin/python3 " + script + " " + server.base() + " " + kToken +
                              " " + dir.File("console.png") + " > " + dir.File("browser.txt") + " 2>&1";
  const int rc = std::system(command.c_str());
  std::ifstream in(dir.File("browser.txt"));
  std::stringstream said;
  said << in.rdbuf();
  // Exit code 3 means the script asked to be skipped, and its output says why. Any other failure,
  // such as being killed after 180 s, fails the check below.
  if (WIFEXITED(rc) && WEXITSTATUS(rc) == 3) GTEST_SKIP() << said.str();
  ASSERT_EQ(rc, 0) << said.str();
  EXPECT_TRUE(std::filesystem::file_size(dir.File("console.png")) > 10'000);

  EXPECT_EQ(server.Stop(SIGTERM), 0);
  const auto history = mh::config_server::SqliteConfigStore(db).History({"com.app", "Google"});
  // The seeded version, the one published at 10 percent and the rollback, oldest first.
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[1].rollout, 10);
  EXPECT_EQ(history[1].pushedBy, "ops");
  EXPECT_EQ(history[2].note, "rollback to 1");
  // The token went only in headers: never into a logged path or anywhere else in the log.
  EXPECT_EQ(server.Err().find("s3cret"), std::string::npos) << server.Err();
}

TEST(Console, IsOffUnlessAskedFor) {
  if (!std::filesystem::exists(mhtest::ServerProcess::Program())) GTEST_SKIP() << "server not built";
  mhtest::TempDir dir;
  const std::string db = dir.File("store.db");
  mh::config_server::SqliteConfigStore(db).Put({"com.app", "Google"}, "{}");
  mhtest::ServerProcess server(dir.File(""), {"--db", db});
  ASSERT_GT(server.port(), 0) << server.Err();
  EXPECT_EQ(Get(server.port(), "/console/").rfind("HTTP/1.1 404 ", 0), 0u);
}
