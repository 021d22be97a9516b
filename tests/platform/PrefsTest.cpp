#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TempDir.h"

using namespace mh;
using mhtest::TempDir;

TEST(Prefs, IntsAndFloatsAreSeparateAndAbsentKeysGiveNone) {
  TempDir dir;
  std::vector<std::unique_ptr<PrefsStore>> stores;
  stores.push_back(SqlitePrefs::Open(dir.File("p.sqlite3")));
  stores.push_back(std::make_unique<MemoryPrefs>());
  for (auto& store : stores) {
    EXPECT_FALSE(store->GetInt("SwapCup"));
    store->SetInt("SwapCup", 5);
    store->SetFloat("sensitivity", 12.5f);
    EXPECT_EQ(store->GetInt("SwapCup"), 5);
    EXPECT_FALSE(store->GetFloat("SwapCup")) << "an int key does not read as a float";
    EXPECT_EQ(store->GetFloat("sensitivity"), 12.5f);
    EXPECT_TRUE(store->HasKey("sensitivity"));
    store->DeleteKey("sensitivity");
    EXPECT_FALSE(store->HasKey("sensitivity"));
    store->SetInt("SwapCup", -7);
    EXPECT_EQ(store->GetInt("SwapCup"), -7);
  }
}

TEST(Prefs, KeysAreDataNotSql) {
  TempDir dir;
  auto store = SqlitePrefs::Open(dir.File("p.sqlite3"));
  std::string nasty = "x'); DROP TABLE prefs; --";
  store->SetInt(nasty, 3);
  store->SetInt("other", 4);
  EXPECT_EQ(store->GetInt(nasty), 3);
  EXPECT_EQ(store->GetInt("other"), 4);
}

TEST(Prefs, WritesSurviveAKilledProcess) {
  TempDir dir;
  std::string path = dir.File("prefs.sqlite3");
  int pipefd[2];
  ASSERT_EQ(pipe(pipefd), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(pipefd[0]);
    auto store = SqlitePrefs::Open(path);
    for (int i = 1; i <= 50; ++i) {
      store->SetInt("level", i);
      store->SetFloat("f" + std::to_string(i), i * 0.5f);
      if (i == 50) {
        char c = 'x';
        (void)!write(pipefd[1], &c, 1);  // every set has returned
      }
    }
    for (;;) pause();
  }
  close(pipefd[1]);
  char c;
  ASSERT_EQ(read(pipefd[0], &c, 1), 1);
  close(pipefd[0]);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  auto store = SqlitePrefs::Open(path);
  EXPECT_EQ(store->GetInt("level"), 50);
  EXPECT_EQ(store->GetFloat("f50"), 25.0f);
}

TEST(Prefs, UnreadableFileIsMovedAsideAndPlayGoesOnWithDefaults) {
  TempDir dir;
  std::string path = dir.File("prefs.sqlite3");
  {
    std::ofstream out(path, std::ios::binary);
    out << std::string(4096, '\x5a') << "not a database";
  }
  LogCapture log;
  auto store = SqlitePrefs::Open(path);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->GetInt("playerGems"));
  EXPECT_TRUE(store->SetInt("playerGems", 3));
  ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Texts(LogLevel::Error)[0].find("moved it to " + path + ".corrupt-"), std::string::npos);
  int asides = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) ++asides;
  EXPECT_EQ(asides, 1);
  auto reopened = SqlitePrefs::Open(path);
  EXPECT_EQ(reopened->GetInt("playerGems"), 3);
}

TEST(Prefs, UnopenableFolderFallsBackToMemory) {
  LogCapture log;
  auto store = SqlitePrefs::Open("/proc/minihub-no-such/prefs.sqlite3");
  ASSERT_TRUE(store);
  store->SetInt("a", 1);
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST(Prefs, PlayerPrefsTracesEveryWrite) {
  PlayerPrefs::SetStore(std::make_unique<MemoryPrefs>());
  std::vector<std::string> lines;
  int id = Trace::AddListener([&](const std::string& l) { lines.push_back(l); });
  PlayerPrefs::SetInt("SwapCup", 2);
  EXPECT_EQ(PlayerPrefs::GetInt("SwapCup", 1), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("KniefHit", 1), 1);
  Trace::RemoveListener(id);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(R"("kind":"pref","key":"SwapCup","value":2})"), std::string::npos) << lines[0];
}
