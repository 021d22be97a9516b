#include "ConfigStore.h"

#include <sqlite3.h>

namespace mh::config_server {

// A cached prepared statement, reset and unbound when it goes out of scope.
class ConfigStore::Statement {
 public:
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  ~Statement() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const std::string& text) {
    Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& Bind(int index, int value) {
    Check(sqlite3_bind_int(stmt_, index, value));
    return *this;
  }
  // True while a row is available.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StoreError(sqlite3_errmsg(db_));
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string Text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }

 private:
  void Check(int rc) const {
    if (rc != SQLITE_OK) throw StoreError(sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_;
};

namespace {

// Both tables keep numbered versions of documents per app; `table` is a constant of this file.
std::string TableSchema(const char* table) {
  return std::string("CREATE TABLE IF NOT EXISTS ") + table + R"( (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  b_id TEXT NOT NULL,
  platform TEXT NOT NULL,
  version INTEGER NOT NULL,
  body TEXT NOT NULL,
  created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now')),
  note TEXT NOT NULL DEFAULT '',
  UNIQUE (b_id, platform, version)
);)";
}

// Table names are constants of this file, never outside input.
constexpr const char* kNextDocumentVersion =
    "SELECT COALESCE(MAX(version), 0) + 1 FROM documents WHERE b_id = ?1 AND platform = ?2";
constexpr const char* kInsertDocument =
    "INSERT INTO documents (b_id, platform, version, body, note) VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr const char* kNextAppDataVersion =
    "SELECT COALESCE(MAX(version), 0) + 1 FROM app_data WHERE b_id = ?1 AND platform = ?2";
constexpr const char* kInsertAppData =
    "INSERT INTO app_data (b_id, platform, version, body, note) VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr const char* kNewestDocument =
    "SELECT id, version, body, created_at, note FROM documents WHERE b_id = ?1 AND platform = ?2 "
    "ORDER BY version DESC LIMIT 1";
constexpr const char* kDocumentVersion =
    "SELECT id, version, body, created_at, note FROM documents WHERE b_id = ?1 AND platform = ?2 AND version = ?3";
constexpr const char* kDocumentHistory =
    "SELECT id, version, body, created_at, note FROM documents WHERE b_id = ?1 AND platform = ?2 "
    "ORDER BY version";
constexpr const char* kNewestAppData =
    "SELECT id, version, body, created_at, note FROM app_data WHERE b_id = ?1 AND platform = ?2 "
    "ORDER BY version DESC LIMIT 1";
constexpr const char* kAppDataHistory =
    "SELECT id, version, body, created_at, note FROM app_data WHERE b_id = ?1 AND platform = ?2 ORDER BY version";

}  // namespace

ConfigStore::ConfigStore(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("cannot open " + path + ": " + message);
  }
  sqlite3_busy_timeout(db_, 5000);
  try {
    if (path != ":memory:") Exec("PRAGMA journal_mode=WAL");
    Exec(TableSchema("documents").c_str());
    Exec(TableSchema("app_data").c_str());
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

ConfigStore::~ConfigStore() {
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

void ConfigStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw StoreError(message);
  }
}

ConfigStore::Statement ConfigStore::Prepare(const char* sql) {
  auto it = statements_.find(sql);
  if (it == statements_.end()) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) throw StoreError(sqlite3_errmsg(db_));
    it = statements_.emplace(sql, stmt).first;
  }
  return Statement(db_, it->second);
}

int ConfigStore::Insert(const char* table, const AppKey& app, const std::string& body, const std::string& note) {
  const bool documents = std::string_view(table) == "documents";
  std::lock_guard lock(mutex_);
  Exec("BEGIN IMMEDIATE");
  try {
    int version = 0;
    {
      Statement next = Prepare(documents ? kNextDocumentVersion : kNextAppDataVersion);
      next.Bind(1, app.bundleId).Bind(2, app.platform);
      next.Step();
      version = static_cast<int>(next.Int(0));
    }
    {
      Statement insert = Prepare(documents ? kInsertDocument : kInsertAppData);
      insert.Bind(1, app.bundleId).Bind(2, app.platform).Bind(3, version).Bind(4, body).Bind(5, note);
      insert.Step();
    }
    Exec("COMMIT");
    return version;
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

std::vector<StoredDocument> ConfigStore::Select(const char* sql, const AppKey& app, std::optional<int> version) {
  std::lock_guard lock(mutex_);
  Statement q = Prepare(sql);
  q.Bind(1, app.bundleId).Bind(2, app.platform);
  if (version) q.Bind(3, *version);
  std::vector<StoredDocument> rows;
  while (q.Step()) {
    rows.push_back({q.Int(0), static_cast<int>(q.Int(1)), q.Text(2), q.Text(3), q.Text(4)});
  }
  return rows;
}

int ConfigStore::Put(const AppKey& app, const std::string& body, const std::string& note) {
  return Insert("documents", app, body, note);
}

std::optional<StoredDocument> ConfigStore::Newest(const AppKey& app) {
  auto rows = Select(kNewestDocument, app, std::nullopt);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

std::optional<StoredDocument> ConfigStore::Version(const AppKey& app, int version) {
  auto rows = Select(kDocumentVersion, app, version);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

std::vector<StoredDocument> ConfigStore::History(const AppKey& app) {
  return Select(kDocumentHistory, app, std::nullopt);
}

int ConfigStore::Rollback(const AppKey& app, int version) {
  std::lock_guard lock(mutex_);
  const auto old = Version(app, version);
  if (!old) throw StoreError("no version " + std::to_string(version) + " for " + app.bundleId + " " + app.platform);
  return Put(app, old->body, "rollback to " + std::to_string(version));
}

int ConfigStore::PutAppData(const AppKey& app, const std::string& body) { return Insert("app_data", app, body, ""); }

std::optional<StoredDocument> ConfigStore::NewestAppData(const AppKey& app) {
  auto rows = Select(kNewestAppData, app, std::nullopt);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

std::vector<StoredDocument> ConfigStore::AppDataHistory(const AppKey& app) {
  return Select(kAppDataHistory, app, std::nullopt);
}

}  // namespace mh::config_server
