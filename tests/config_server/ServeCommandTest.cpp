// The minihub-config-server program itself: serve with a token file, answer, stop on SIGTERM.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SqliteConfigStore.h"
#include "ads/ServerCommunicator.h"
#include "config_server/ServerProcess.h"
#include "support/TempDir.h"

// Seeds a SQLite file, starts the server program on it as a separate process, and drives that
// process with the ad package's client: one fetch, one push with the right token and one with a
// wrong token. The client's base address is shared by the whole test program, so it is set once
// the port is known and cleared before the end. The log is read after the stop and must show all
// three requests without the token.
TEST(ServeCommand, ServesWithTheTokenFromItsFileAndStopsOnSigterm) {
  if (!std::filesystem::exists(mhtest::ServerProcess::Program())) {
    GTEST_SKIP() << mhtest::ServerProcess::Program() << " is not built";
  }
  mhtest::TempDir dir;
  const std::string db = dir.File("config.db"), tokenFile = dir.File("token");
  // The file ends with a line break but the client sends the bare word, so the push passes only if
  // the server leaves the break out of the token.
  std::ofstream(tokenFile) << "file-token\n";
  mh::config_server::SqliteConfigStore(db).Put({"com.app", "Google"}, R"({"app_open_ad":"Admob"})");

  mhtest::ServerProcess server(dir.File(""), {"--db", db, "--push-token-file", tokenFile});
  ASSERT_GT(server.port(), 0) << server.Err();
  TessaroStudio::ServerCommunicator::SetLinkBase(server.base());
  EXPECT_EQ(TessaroStudio::ServerCommunicator::GetNetworkIdsJson("com.app", "Google"), R"({"app_open_ad":"Admob"})");
  EXPECT_EQ(TessaroStudio::ServerCommunicator::SyncAppWithServer(
                R"({"bundleIdentifier":"com.app","platform":"Google"})", std::string("file-token")),
            "OK");
  EXPECT_THROW(TessaroStudio::ServerCommunicator::SyncAppWithServer("{}", std::string("other")),
               TessaroStudio::ServerCommunicationError);
  TessaroStudio::ServerCommunicator::SetLinkBase(std::nullopt);

  EXPECT_EQ(server.Stop(SIGTERM), 0) << "did not end cleanly on SIGTERM";
  // The log thread wrote every line before the process ended.
  const std::string log = server.Err();
  EXPECT_NE(log.find("GET /api/fetch-app-data.php 200 "), std::string::npos) << log;
  EXPECT_NE(log.find("POST /api/push-app-data.php 200 "), std::string::npos) << log;
  EXPECT_NE(log.find("POST /api/push-app-data.php 401 "), std::string::npos) << log;
  EXPECT_EQ(log.find("file-token"), std::string::npos) << log;
}
