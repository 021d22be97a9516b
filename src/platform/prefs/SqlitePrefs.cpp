#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace mh {

// Owns one connection and its prepared statements. TryOpen fills it step by step, so the
// destructor must also cope with a half-filled one.
struct SqlitePrefs::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  ~Impl() {
    // Statements go before the connection, since sqlite3_close refuses with SQLITE_BUSY while one
    // is left. Finalizing a null statement does nothing.
    sqlite3_finalize(get);
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (db) sqlite3_close(db);
  }
  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  std::string Error() const { return db ? sqlite3_errmsg(db) : "cannot open"; }
};

namespace {

// The value column has no declared type, so SQLite keeps the integer or real as it was bound, and
// kind tells Attach which one to read back.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"  // 0 int, 1 float
    " value NOT NULL) WITHOUT ROWID";

// A locked file is waited for this long per attempt, so a failed write never holds a frame.
constexpr int kBusyTimeoutMs = 50;
// A file that could not be used is tried again at most this often.
constexpr std::chrono::milliseconds kRetryEvery{1000};

enum class OpenFailure { None, Corrupt, Unusable };

bool IsCorruption(int rc) {
  // Extended result codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff
  // is 11, SQLITE_CORRUPT.
  rc &= 0xff;
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// Opens and checks the file. On failure tells whether SQLite found it corrupt (only then may it
// be moved aside) or merely unusable now (locked, read-only, no room): that file is left alone.
std::unique_ptr<SqlitePrefs::Impl> TryOpen(const std::string& path, SqlitePrefs::Sync sync, std::string* why,
                                           OpenFailure* failure) {
  auto impl = std::make_unique<SqlitePrefs::Impl>();
  *failure = OpenFailure::Unusable;
  int rc = sqlite3_open_v2(path.c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    *why = impl->Error();
    if (IsCorruption(rc)) *failure = OpenFailure::Corrupt;
    return nullptr;
  }
  sqlite3_extended_result_codes(impl->db, 1);
  sqlite3_busy_timeout(impl->db, kBusyTimeoutMs);
  // Until the file is known to be sound, closing it must not delete its journal files: a
  // corrupt file moves aside together with them.
  int persistWal = 1;
  sqlite3_file_control(impl->db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
  const char* synchronous = sync == SqlitePrefs::Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
  for (const char* sql : {"PRAGMA journal_mode=WAL", synchronous, kSchema}) {
    rc = sqlite3_exec(impl->db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      *why = impl->Error();
      if (IsCorruption(rc)) *failure = OpenFailure::Corrupt;
      return nullptr;
    }
  }
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(impl->db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  if (rc != SQLITE_ROW) {
    *why = impl->Error();
    if (IsCorruption(rc)) *failure = OpenFailure::Corrupt;
    sqlite3_finalize(check);
    return nullptr;
  }
  const bool ok = std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!ok) {
    *why = "integrity check failed";
    *failure = OpenFailure::Corrupt;
    return nullptr;
  }
  if (sqlite3_prepare_v2(impl->db, "SELECT key, kind, value FROM prefs", -1, &impl->get, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(impl->db,
                         "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                         -1, &impl->put, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(impl->db, "DELETE FROM prefs WHERE key = ?1", -1, &impl->del, nullptr) != SQLITE_OK) {
    *why = impl->Error();
    return nullptr;
  }
  persistWal = 0;
  sqlite3_file_control(impl->db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
  *failure = OpenFailure::None;
  return impl;
}

// A name beside the file that no earlier move used.
std::string AsideName(const std::string& path) {
  namespace fs = std::filesystem;
  auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::string base = path + ".corrupt-" + std::to_string(stamp);
  std::error_code ec;
  std::string aside = base;
  // Tries base, then base-2, base-3 and so on. The journal names are checked too, because all
  // three files move under the same new name.
  for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec) || fs::exists(aside + "-shm", ec); ++n)
    aside = base + "-" + std::to_string(n);
  return aside;
}

void LogUnusable(const std::string& path, const std::string& why) {
  Log::Error("Cannot use preferences file " + path + " (" + why +
             "); playing on in memory, the file is left as it is and tried again later");
}

}  // namespace

std::unique_ptr<PrefsStore> SqlitePrefs::Open(const std::string& path, Sync sync) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  if (!fs::exists(p, ec) && !ec) {
    // Nothing stored yet. Making the file costs several disk syncs (the schema, the switch to
    // WAL), which a first start that only looks around need not wait for: the first write makes it.
    auto store = std::unique_ptr<SqlitePrefs>(new SqlitePrefs(path, sync));
    store->absent_ = true;
    return store;
  }
  std::string why;
  OpenFailure failure = OpenFailure::None;
  std::unique_ptr<Impl> impl = TryOpen(path, sync, &why, &failure);
  if (!impl && failure == OpenFailure::Corrupt) {
    // Only a file SQLite calls corrupt moves aside, with its journal files, under a new name.
    const std::string aside = AsideName(path);
    fs::rename(p, aside, ec);
    if (!ec) {
      for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
      Log::Error("Preferences file " + path + " is corrupt (" + why + "); moved it to " + aside +
                 " and started on defaults");
      impl = TryOpen(path, sync, &why, &failure);
    } else {
      why += "; it could not be moved aside: " + ec.message();
    }
  }
  auto store = std::unique_ptr<SqlitePrefs>(new SqlitePrefs(path, sync));
  if (impl) {
    store->Attach(std::move(impl));
    if (!store->impl_) why = "its values cannot be read now";
  }
  if (!store->impl_) {
    LogUnusable(path, why);
    store->lastAttempt_ = std::chrono::steady_clock::now();
  }
  return store;
}

SqlitePrefs::SqlitePrefs(std::string path, Sync sync) : path_(std::move(path)), sync_(sync) {}
SqlitePrefs::~SqlitePrefs() = default;

// Merges the file's rows with this run's changes and takes over the connection. Nothing in the
// store changes until every row has been read, so a failed read can simply be repeated later.
void SqlitePrefs::Attach(std::unique_ptr<Impl> impl) {
  // The file's values, under what this run changed while it could not be reached.
  std::map<std::string, Value> onFile;
  sqlite3_stmt* all = impl->get;
  sqlite3_reset(all);
  int rc;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)));
    if (sqlite3_column_int(all, 1) == 0)
      onFile[key] = static_cast<int>(sqlite3_column_int64(all, 2));
    else
      onFile[key] = static_cast<float>(sqlite3_column_double(all, 2));
  }
  sqlite3_reset(all);
  // Returning destroys impl and closes the connection; pendingAdds_ and dirty_ are still intact.
  if (rc != SQLITE_DONE) return;  // not readable now: stay detached and try again later
  // With 40 on file and a pending 5 the total becomes 45, replacing the 5 shown in memory so far.
  // An absent or float value counts as 0. The key turns dirty so that the next Flush writes the
  // total.
  for (auto& [key, delta] : pendingAdds_) {
    int base = 0;
    if (auto it = onFile.find(key); it != onFile.end() && std::holds_alternative<int>(it->second))
      base = std::get<int>(it->second);
    values_[key] = base + delta;
    dirty_.insert(key);
  }
  pendingAdds_.clear();
  // Dirty keys keep this run's state. That includes deleted ones, which are dirty but absent from
  // values_ and must not come back from the file.
  for (auto& [key, value] : onFile)
    if (!dirty_.count(key)) values_[key] = value;
  impl_ = std::move(impl);
}

bool SqlitePrefs::Reattach() {
  if (impl_) return true;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastAttempt_ < kRetryEvery) return false;
  lastAttempt_ = now;
  std::string why;
  OpenFailure failure = OpenFailure::None;
  if (auto impl = TryOpen(path_, sync_, &why, &failure)) Attach(std::move(impl));
  if (absent_) {
    // The first write, which makes the file.
    absent_ = false;
    if (!impl_) LogUnusable(path_, why);
  } else if (impl_) {
    Log::Info("Preferences file " + path_ + " is usable again");
  }
  return impl_ != nullptr;
}

bool SqlitePrefs::Flush() {
  if (dirty_.empty()) return true;
  if (!Reattach()) return false;
  Impl& db = *impl_;
  if (!db.Exec("BEGIN IMMEDIATE")) return Failed();
  for (const std::string& key : dirty_) {
    auto it = values_.find(key);
    int rc;
    if (it == values_.end()) {
      sqlite3_reset(db.del);
      sqlite3_bind_text(db.del, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      rc = sqlite3_step(db.del);
      sqlite3_reset(db.del);
    } else {
      sqlite3_reset(db.put);
      sqlite3_bind_text(db.put, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (std::holds_alternative<int>(it->second)) {
        sqlite3_bind_int(db.put, 2, 0);
        sqlite3_bind_int64(db.put, 3, std::get<int>(it->second));
      } else {
        sqlite3_bind_int(db.put, 2, 1);
        sqlite3_bind_double(db.put, 3, std::get<float>(it->second));
      }
      rc = sqlite3_step(db.put);
      sqlite3_reset(db.put);
    }
    if (rc != SQLITE_DONE) {
      std::string why = db.Error();
      db.Exec("ROLLBACK");
      return Failed(why);
    }
  }
  if (!db.Exec("COMMIT")) {
    std::string why = db.Error();
    db.Exec("ROLLBACK");
    return Failed(why);
  }
  if (failing_) Log::Info("Preferences written to " + path_ + " again");
  failing_ = false;
  dirty_.clear();
  if (committed_) committed_();
  return true;
}

// Always returns false, so callers can return its result directly. It also restarts the wait that
// Retry observes.
bool SqlitePrefs::Failed(std::string why) {
  lastAttempt_ = std::chrono::steady_clock::now();
  if (why.empty()) why = impl_ ? impl_->Error() : "cannot open";
  // One line per run of failures, not one per write.
  if (!failing_)
    Log::Error("Cannot write preferences to " + path_ + " (" + why + "); the values are kept in memory and written " +
               "when the file is free");
  failing_ = true;
  return false;
}

std::optional<int> SqlitePrefs::GetInt(const std::string& key) {
  Retry();
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
  return std::get<int>(it->second);
}

std::optional<float> SqlitePrefs::GetFloat(const std::string& key) {
  Retry();
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<float>(it->second)) return std::nullopt;
  return std::get<float>(it->second);
}

// The value is kept in memory even when this returns false; the result only tells whether the file
// has it.
bool SqlitePrefs::Set(const std::string& key, Value value) {
  values_[key] = value;
  // A set value replaces earlier additions: after a pending 5, setting 10 must store 10, not the
  // file's total plus 5.
  pendingAdds_.erase(key);
  dirty_.insert(key);
  return Flush();
}

bool SqlitePrefs::SetInt(const std::string& key, int value) { return Set(key, value); }
bool SqlitePrefs::SetFloat(const std::string& key, float value) { return Set(key, value); }

bool SqlitePrefs::AddInts(const std::vector<std::pair<std::string, int>>& adds) {
  for (auto& [key, delta] : adds) {
    // Looked up anew each round, so a key listed twice gets both additions.
    auto it = values_.find(key);
    const int now = it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : 0;
    values_[key] = now + delta;
    // Before the file was ever read, the stored total is unknown: the sum is kept as an addition
    // to whatever the file holds, never as this run's default plus the reward.
    if (!impl_ && !dirty_.count(key))
      pendingAdds_[key] += delta;
    else
      dirty_.insert(key);
  }
  // A successful Reattach has already turned the pending sums into dirty totals, which the Flush
  // below then writes.
  if (!impl_) {
    Reattach();
    if (!impl_) return Failed("the file is not usable yet");
  }
  return Flush();
}

bool SqlitePrefs::HasKey(const std::string& key) {
  Retry();
  return values_.count(key) > 0;
}

void SqlitePrefs::DeleteKey(const std::string& key) {
  values_.erase(key);
  pendingAdds_.erase(key);
  // Marked even when the key is not in memory, since a file not yet read may hold it.
  dirty_.insert(key);
  Flush();
}

void SqlitePrefs::DeleteAll() {
  // Keys must be noted before the map is cleared: Flush deletes the rows of dirty keys it no
  // longer finds there.
  for (auto& [key, value] : values_) dirty_.insert(key);
  values_.clear();
  pendingAdds_.clear();
  Flush();
}

void SqlitePrefs::Save() { Flush(); }

void SqlitePrefs::Retry() {
  if ((impl_ || absent_) && dirty_.empty()) return;
  // Reads come every frame: a file that is still locked is asked again only now and then.
  const auto now = std::chrono::steady_clock::now();
  if (impl_ && now - lastAttempt_ < kRetryEvery) return;
  if (impl_) lastAttempt_ = now;
  if (Reattach()) Flush();
}

}  // namespace mh
