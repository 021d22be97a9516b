#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace mh {

struct SqlitePrefs::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  std::string path;
  ~Impl() {
    sqlite3_finalize(get);
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (db) sqlite3_close(db);
  }
  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
};

namespace {
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"  // 0 int, 1 float
    " value NOT NULL) WITHOUT ROWID";

// Opens and checks the file. Returns none when it is not a usable database.
std::unique_ptr<SqlitePrefs::Impl> TryOpen(const std::string& path, std::string* why) {
  auto impl = std::make_unique<SqlitePrefs::Impl>();
  impl->path = path;
  if (sqlite3_open_v2(path.c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    *why = impl->db ? sqlite3_errmsg(impl->db) : "cannot open";
    return nullptr;
  }
  sqlite3_busy_timeout(impl->db, 2000);
  if (!impl->Exec("PRAGMA journal_mode=WAL") || !impl->Exec("PRAGMA synchronous=FULL") || !impl->Exec(kSchema)) {
    *why = sqlite3_errmsg(impl->db);
    return nullptr;
  }
  sqlite3_stmt* check = nullptr;
  bool ok = sqlite3_prepare_v2(impl->db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!ok) {
    *why = "integrity check failed";
    return nullptr;
  }
  if (sqlite3_prepare_v2(impl->db, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &impl->get, nullptr) !=
          SQLITE_OK ||
      sqlite3_prepare_v2(impl->db,
                         "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                         -1, &impl->put, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(impl->db, "DELETE FROM prefs WHERE key = ?1", -1, &impl->del, nullptr) != SQLITE_OK) {
    *why = sqlite3_errmsg(impl->db);
    return nullptr;
  }
  return impl;
}
}  // namespace

std::unique_ptr<PrefsStore> SqlitePrefs::Open(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  std::string why;
  if (auto impl = TryOpen(path, &why)) return std::unique_ptr<PrefsStore>(new SqlitePrefs(std::move(impl)));

  if (fs::exists(p, ec)) {
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string aside = path + ".corrupt-" + std::to_string(stamp);
    fs::rename(p, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(path + suffix, ec);
    Log::Error("Preferences file " + path + " is not readable (" + why + "); moved it to " + aside +
               " and started on defaults");
    if (auto impl = TryOpen(path, &why)) return std::unique_ptr<PrefsStore>(new SqlitePrefs(std::move(impl)));
  }
  Log::Error("Cannot open preferences file " + path + " (" + why + "); progress of this run will not be kept");
  return std::make_unique<MemoryPrefs>();
}

SqlitePrefs::SqlitePrefs(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SqlitePrefs::~SqlitePrefs() = default;

namespace {
// Reads the row of a key: kind 0/1, or -1 when absent.
int Lookup(SqlitePrefs::Impl& impl, const std::string& key, sqlite3_int64* i, double* f) {
  sqlite3_reset(impl.get);
  sqlite3_bind_text(impl.get, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int kind = -1;
  if (sqlite3_step(impl.get) == SQLITE_ROW) {
    kind = sqlite3_column_int(impl.get, 0);
    *i = sqlite3_column_int64(impl.get, 1);
    *f = sqlite3_column_double(impl.get, 1);
  }
  sqlite3_reset(impl.get);
  return kind;
}

bool Put(SqlitePrefs::Impl& impl, const std::string& key, int kind, sqlite3_int64 i, double f) {
  sqlite3_reset(impl.put);
  sqlite3_bind_text(impl.put, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(impl.put, 2, kind);
  if (kind == 0)
    sqlite3_bind_int64(impl.put, 3, i);
  else
    sqlite3_bind_double(impl.put, 3, f);
  int rc = sqlite3_step(impl.put);
  sqlite3_reset(impl.put);
  if (rc != SQLITE_DONE) {
    Log::Error("Cannot write preference " + key + ": " + sqlite3_errmsg(impl.db));
    return false;
  }
  return true;
}
}  // namespace

std::optional<int> SqlitePrefs::GetInt(const std::string& key) {
  sqlite3_int64 i = 0;
  double f = 0;
  if (Lookup(*impl_, key, &i, &f) != 0) return std::nullopt;
  return static_cast<int>(i);
}

std::optional<float> SqlitePrefs::GetFloat(const std::string& key) {
  sqlite3_int64 i = 0;
  double f = 0;
  if (Lookup(*impl_, key, &i, &f) != 1) return std::nullopt;
  return static_cast<float>(f);
}

bool SqlitePrefs::SetInt(const std::string& key, int value) { return Put(*impl_, key, 0, value, 0); }
bool SqlitePrefs::SetFloat(const std::string& key, float value) { return Put(*impl_, key, 1, 0, value); }

bool SqlitePrefs::HasKey(const std::string& key) {
  sqlite3_int64 i = 0;
  double f = 0;
  return Lookup(*impl_, key, &i, &f) >= 0;
}

void SqlitePrefs::DeleteKey(const std::string& key) {
  sqlite3_reset(impl_->del);
  sqlite3_bind_text(impl_->del, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_step(impl_->del);
  sqlite3_reset(impl_->del);
}

void SqlitePrefs::DeleteAll() { impl_->Exec("DELETE FROM prefs"); }

}  // namespace mh
