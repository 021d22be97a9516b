// The minihub-config-server program itself: serve with a token file, answer, stop on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "SqliteConfigStore.h"
#include "ads/ServerCommunicator.h"
#include "support/TempDir.h"

namespace {

// Built next to the test programs: <build>/server/minihub-config-server.
std::filesystem::path ServerProgram() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "server" / "minihub-config-server";
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(ServeCommand, ServesWithTheTokenFromItsFileAndStopsOnSigterm) {
  const auto program = ServerProgram();
  if (!std::filesystem::exists(program)) GTEST_SKIP() << program << " is not built";
  mhtest::TempDir dir;
  const std::string db = dir.File("config.db"), tokenFile = dir.File("token"), out = dir.File("out"),
                    err = dir.File("err");
  std::ofstream(tokenFile) << "file-token\n";
  mh::config_server::SqliteConfigStore(db).Put({"com.app", "Google"}, R"({"app_open_ad":"Admob"})");

  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) _exit(127);
    ::unsetenv("MINIHUB_PUSH_TOKEN");
    execl(program.c_str(), "minihub-config-server", "serve", "--db", db.c_str(), "--port", "0", "--push-token-file",
          tokenFile.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int port = 0;
  for (int i = 0; i < 200 && port == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::sscanf(ReadAll(out).c_str(), "listening on port %d", &port);
  }
  ASSERT_GT(port, 0) << ReadAll(err);
  TessaroStudio::ServerCommunicator::SetLinkBase("http://127.0.0.1:" + std::to_string(port));
  EXPECT_EQ(TessaroStudio::ServerCommunicator::GetNetworkIdsJson("com.app", "Google"), R"({"app_open_ad":"Admob"})");
  EXPECT_EQ(TessaroStudio::ServerCommunicator::SyncAppWithServer(
                R"({"bundleIdentifier":"com.app","platform":"Google"})", std::string("file-token")),
            "OK");
  EXPECT_THROW(TessaroStudio::ServerCommunicator::SyncAppWithServer("{}", std::string("other")),
               TessaroStudio::ServerCommunicationError);
  TessaroStudio::ServerCommunicator::SetLinkBase(std::nullopt);

  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  int status = 0;
  for (int i = 0; i < 300 && ::waitpid(pid, &status, WNOHANG) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(WIFEXITED(status)) << "still running after SIGTERM";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string log = ReadAll(err);
  EXPECT_NE(log.find("GET /api/fetch-app-data.php 200 "), std::string::npos) << log;
  EXPECT_NE(log.find("POST /api/push-app-data.php 200 "), std::string::npos) << log;
  EXPECT_NE(log.find("POST /api/push-app-data.php 401 "), std::string::npos) << log;
  EXPECT_EQ(log.find("file-token"), std::string::npos) << log;
}
