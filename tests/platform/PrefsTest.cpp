/*
 * Exercises the preference stores, in SQLite and in memory, and the static PlayerPrefs in front of
 * them. Tests write through one store and usually read back through a newly opened one, which
 * shows what reached the file rather than what the first store remembers. The failure cases differ
 * in what happens to the file: a corrupt one is moved aside, while a locked or unusable one stays
 * where it is and values live in memory. Writes held back by a lock are merged into the file once
 * it can be written again.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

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
  // Both kinds of store run through the same checks, so either can stand behind PlayerPrefs with
  // the same behaviour.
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

// A first start that only reads makes no file (and waits for no disk sync); the first write
// makes it, and adds into whatever another process stored there meanwhile.
TEST(Prefs, AFreshPathGetsItsFileFromTheFirstWrite) {
  TempDir dir;
  std::string path = dir.File("prefs.sqlite3");
  // Both stores are opened while no file exists, so neither can have read a stored value yet.
  auto first = SqlitePrefs::Open(path);
  auto second = SqlitePrefs::Open(path);
  EXPECT_FALSE(first->GetInt("playerGems"));
  EXPECT_FALSE(first->HasKey("playerGems"));
  first->Save();
  EXPECT_FALSE(std::filesystem::exists(path));
  second->SetInt("playerGems", 2);
  EXPECT_TRUE(std::filesystem::exists(path));
  // The add must work from the file's present value, not from what this store saw at opening: 2
  // from the other store plus 3 gives 5.
  EXPECT_TRUE(first->AddInts({{"playerGems", 3}}));
  EXPECT_EQ(first->GetInt("playerGems"), 5);
  EXPECT_EQ(SqlitePrefs::Open(path)->GetInt("playerGems"), 5);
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

// Either way of committing (onto the disk, or only into the file's log) keeps every returned
// write when the process is killed.
TEST(Prefs, WritesSurviveAKilledProcess) {
  for (SqlitePrefs::Sync sync : {SqlitePrefs::Sync::Full, SqlitePrefs::Sync::Normal}) {
    TempDir dir;
    std::string path = dir.File("prefs.sqlite3");
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child never returns into the test runner and never destroys its store, so no orderly
      // close can help the data reach the file.
      close(pipefd[0]);
      auto store = SqlitePrefs::Open(path, sync);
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
    // With the parent's write end closed, a child that dies early makes read return 0 instead of
    // blocking for ever.
    close(pipefd[1]);
    char c;
    ASSERT_EQ(read(pipefd[0], &c, 1), 1);
    close(pipefd[0]);
    kill(pid, SIGKILL);
    int status = 0;
    // Reaping the child first makes sure it is gone, along with its file locks, before the file is
    // opened again.
    waitpid(pid, &status, 0);
    auto store = SqlitePrefs::Open(path);
    EXPECT_EQ(store->GetInt("level"), 50);
    EXPECT_EQ(store->GetFloat("f50"), 25.0f);
  }
}

TEST(Prefs, UnreadableFileIsMovedAsideAndPlayGoesOnWithDefaults) {
  TempDir dir;
  std::string path = dir.File("prefs.sqlite3");
  {
    // The inner scope closes the stream, so the whole garbage file is on disk before the store
    // opens it.
    std::ofstream out(path, std::ios::binary);
    out << std::string(4096, '\x5a') << "not a database";
  }
  // Captures from before the open, since the error is logged while opening.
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
  // Nothing can create a folder under /proc, so no file is possible; the caller still gets a
  // usable store and one error line.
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
  // An absent key gives the caller's default, and neither read adds a trace line: the single line
  // expected below is from the write.
  EXPECT_EQ(PlayerPrefs::GetInt("KniefHit", 1), 1);
  Trace::RemoveListener(id);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(R"("kind":"pref","key":"SwapCup","value":2})"), std::string::npos) << lines[0];
}

namespace {

// A second process's hold on the preferences file ("database is locked"): with `readersToo`
// an exclusive lock that even readers run into, else an open write transaction.
class LockHolder {
 public:
  LockHolder(const std::string& path, bool readersToo) {
    sqlite3_open(path.c_str(), &db_);
    // In SQLite's WAL mode BEGIN EXCLUSIVE alone still admits readers; the exclusive locking mode
    // shuts them out too. BEGIN IMMEDIATE blocks only other writers. The CREATE TABLE makes the
    // transaction a real write.
    const char* sql = readersToo ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; CREATE TABLE IF NOT EXISTS held(x);"
                                 : "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS held(x);";
    EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
  }
  ~LockHolder() { Release(); }
  // Closing matters as well as committing, because exclusive locking mode keeps its lock until the
  // connection closes. The null pointer makes a second call, such as the destructor's, do nothing.
  void Release() {
    if (!db_) return;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Matches the marker anywhere in the name, so journals that were moved aside count as well as the
// main file.
int CountAsides(const TempDir& dir) {
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
  return n;
}

// A store that could not write tries again after a pause: let it pass.
void WaitForRetry() { std::this_thread::sleep_for(std::chrono::milliseconds(1100)); }

}  // namespace

TEST(Prefs, ALockHeldAtStartUpLeavesTheFileAndLosesNothingOnceReleased) {
  TempDir dir;
  std::string path = dir.File("prefs.sqlite3");
  {
    // This store must be closed before LockHolder starts, as an exclusive lock cannot be had while
    // another connection is using the file.
    auto first = SqlitePrefs::Open(path);
    first->SetInt("playerGems", 10);
    first->SetInt("SwapCup", 4);
  }
  LockHolder lock(path, true);
  LogCapture log;
  auto store = SqlitePrefs::Open(path);
  ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  EXPECT_EQ(log.Texts(LogLevel::Error)[0].find("moved"), std::string::npos) << log.Texts(LogLevel::Error)[0];
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(CountAsides(dir), 0);
  // The win pays while the file is held: the totals are unknown, the reward is not.
  EXPECT_FALSE(store->AddInts({{"playerGems", 3}, {"playerStars", 2}}));
  // False means the file did not get the value; the store still keeps it, as the next read shows.
  EXPECT_FALSE(store->SetInt("KniefHit", 2));
  EXPECT_EQ(store->GetInt("KniefHit"), 2) << "play goes on in memory";

  lock.Release();
  WaitForRetry();
  store->Save();
  auto reopened = SqlitePrefs::Open(path);
  // The add is kept as a difference and applied to the stored total once the lock is gone: 10 + 3
  // = 13. Had the unknown total been taken as 0, the file would end at 3.
  EXPECT_EQ(reopened->GetInt("playerGems"), 13) << "the stored total plus the reward, not 0 plus it";
  EXPECT_EQ(reopened->GetInt("playerStars"), 2);
  EXPECT_EQ(reopened->GetInt("SwapCup"), 4);
  EXPECT_EQ(reopened->GetInt("KniefHit"), 2);
}

TEST(Prefs, AWriteIntoALockedFileIsKeptLoggedOnceNotTracedAndWrittenLater) {
  TempDir dir;
  std::string path = dir.File("prefs.sqlite3");
  PlayerPrefs::SetStore(SqlitePrefs::Open(path));
  // Written before the listener is added, so this successful write does not show up in traced.
  PlayerPrefs::SetInt("playerGems", 5);
  std::vector<std::string> traced;
  int id = Trace::AddListener([&](const std::string& l) {
    if (l.find(R"("kind":"pref")") != std::string::npos) traced.push_back(l);
  });
  LogCapture log;
  {
    // Only writers are blocked here, unlike the start-up case, so the store already knows the 5
    // gems and can show 5 + 2 = 7 at once.
    LockHolder lock(path, false);
    const auto start = std::chrono::steady_clock::now();
    PlayerPrefs::SetInt("SwapCup", 5);
    PlayerPrefs::AddInts({{"playerGems", 2}});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "no long wait on the lock";
    EXPECT_EQ(PlayerPrefs::GetInt("SwapCup", 1), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("playerGems", 0), 7);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << "one line for the run of failures";
    EXPECT_TRUE(traced.empty()) << "nothing is traced as written that the file did not get";
  }
  WaitForRetry();
  PlayerPrefs::Save();
  Trace::RemoveListener(id);
  EXPECT_TRUE(log.Contains("Preferences written to " + path + " again"));
  // PlayerPrefs is static and would carry this store beyond the test, while its folder belongs to
  // the local dir.
  PlayerPrefs::SetStore(nullptr);
  auto reopened = SqlitePrefs::Open(path);
  EXPECT_EQ(reopened->GetInt("SwapCup"), 5);
  EXPECT_EQ(reopened->GetInt("playerGems"), 7);
}

TEST(Prefs, OnlyACorruptFileMovesAsideWithItsJournalsUnderANewNameEachTime) {
  TempDir dir;
  std::string path = dir.File("prefs.sqlite3");
  for (int round = 1; round <= 2; ++round) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
      std::ofstream out(path + suffix, std::ios::binary);
      out << std::string(4096, '\x5a') << "not a database " << round;
    }
    LogCapture log;
    auto store = SqlitePrefs::Open(path);
    EXPECT_TRUE(store->SetInt("playerGems", round));
    // Three files per round, so 3 and then 6; if the second round reused the names, the count
    // would stay at 3.
    EXPECT_EQ(CountAsides(dir), 3 * round) << "the file and both journals, kept from every round";
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("is corrupt"), std::string::npos);
  }
  EXPECT_EQ(SqlitePrefs::Open(path)->GetInt("playerGems"), 2);
}

TEST(Prefs, AnUnusableFileIsLeftInPlaceAndSaysPlayGoesOnInMemory) {
  TempDir dir;
  std::string path = dir.File("prefs.sqlite3");
  SqlitePrefs::Open(path)->SetInt("SwapCup", 3);
  // The closing store may have deleted its journal already; remove accepts a missing file, and the
  // directory then takes the name SQLite needs.
  std::filesystem::remove(path + "-wal");
  std::filesystem::create_directory(path + "-wal");  // the journal cannot be written
  LogCapture log;
  auto store = SqlitePrefs::Open(path);
  store->SetInt("SwapCup", 9);
  EXPECT_EQ(store->GetInt("SwapCup"), 9);
  EXPECT_EQ(CountAsides(dir), 0);
  ASSERT_FALSE(log.Texts(LogLevel::Error).empty());
  EXPECT_EQ(log.Texts(LogLevel::Error)[0].find("moved"), std::string::npos);
  EXPECT_NE(log.Texts(LogLevel::Error)[0].find("in memory"), std::string::npos);
}
