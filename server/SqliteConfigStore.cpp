/*
 * Runs the base class's SQL on one SQLite connection and tells a watcher when the store has
 * changed. The connection is opened without SQLite's own locking, so mutex_ guards it; it is
 * recursive so that work() can call Query while WriteTransaction holds it. WaitForChange joins two
 * signals: a counter of the commits made through this object, and SQLite's data version for those
 * of other connections.
 */
#include "SqliteConfigStore.h"

#include <sqlite3.h>

namespace mh::config_server {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(100);

}  // namespace

SqliteConfigStore::SqliteConfigStore(const std::string& path, StoreOptions options) : ConfigStore(options) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    // A failed open usually still yields a handle, which carries the message and has to be closed
    // like any other.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("cannot open " + path + ": " + message);
  }
  // A statement that meets another connection's lock keeps trying for up to 5 seconds before it
  // fails as busy.
  sqlite3_busy_timeout(db_, 5000);
  try {
    if (path != ":memory:") Exec("PRAGMA journal_mode=WAL");
    Exec(StoreSchema("id INTEGER PRIMARY KEY AUTOINCREMENT", "strftime('%Y-%m-%dT%H:%M:%SZ', 'now')").c_str());
    // A store made by an older server lacks the newer columns (SQLite has no ADD COLUMN IF NOT EXISTS).
    for (const AddedColumn& added : AddedColumns()) {
      bool present = false;
      // Statements are cached by their text's address: literals only.
      const char* columns =
          std::string_view(added.table) == "documents" ? "PRAGMA table_info(documents)" : "PRAGMA table_info(app_data)";
      for (const Row& column : Query(columns, {})) {
        // table_info returns one row per column of the table, with the column's name in field 1.
        present = present || (column.size() > 1 && column[1] == added.column);
      }
      if (!present) {
        Exec((std::string("ALTER TABLE ") + added.table + " ADD COLUMN " + added.column + " " + added.declaration)
                 .c_str());
      }
    }
    // The starting point for WaitForChange: what was in the file before this is not reported as a
    // change.
    seenDataVersion_ = DataVersion();
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

SqliteConfigStore::~SqliteConfigStore() {
  // sqlite3_close refuses a connection that still has unfinalized statements, so the cache goes
  // first.
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

void SqliteConfigStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw StoreError(message);
  }
}

sqlite3_stmt* SqliteConfigStore::Prepare(const char* sql) {
  auto it = statements_.find(sql);
  if (it == statements_.end()) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) throw StoreError(sqlite3_errmsg(db_));
    it = statements_.emplace(sql, stmt).first;
  }
  return it->second;
}

std::vector<ConfigStore::Row> SqliteConfigStore::Query(const char* sql, const std::vector<std::string>& params) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* stmt = Prepare(sql);
  // Reset and unbound however this ends, so the cached statement holds no read open.
  struct Reset {
    sqlite3_stmt* stmt;
    ~Reset() {
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
    }
  } reset{stmt};
  for (std::size_t i = 0; i < params.size(); ++i) {
    const std::string& text = params[i];
    // Every parameter is bound as text. SQLite numbers them from 1, so params[0] goes to the first
    // placeholder.
    if (sqlite3_bind_text(stmt, static_cast<int>(i + 1), text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
      throw StoreError(sqlite3_errmsg(db_));
    }
  }
  std::vector<Row> rows;
  for (;;) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) throw StoreError(sqlite3_errmsg(db_));
    Row& row = rows.emplace_back();
    for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c) {
      // The text is asked for before its length, since the conversion to text settles the byte
      // count. NULL becomes an empty string, so callers can't tell the two apart.
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
      row.push_back(p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))) : std::string());
    }
  }
  return rows;
}

void SqliteConfigStore::WriteTransaction(const std::function<void()>& work, bool) {
  {
    std::lock_guard lock(mutex_);
    // Takes the write lock now rather than at the first write, so no other writer can change what
    // work() has read before it writes. It stands outside the try because a failed BEGIN leaves
    // nothing to roll back.
    Exec("BEGIN IMMEDIATE");
    try {
      work();
      Exec("COMMIT");
    } catch (...) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }
  {
    std::lock_guard lock(changeMutex_);
    // Counted after the commit, so a woken watcher finds the new data. A rolled-back transaction
    // leaves by the throw above and counts nothing.
    ++ownWrites_;
  }
  changed_.notify_all();
}

std::int64_t SqliteConfigStore::DataVersion() {
  const auto rows = Query("PRAGMA data_version", {});
  return rows.empty() || rows.front().empty() ? 0 : std::stoll(rows.front().front());
}

bool SqliteConfigStore::WaitForChange(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::unique_lock lock(changeMutex_);
  for (;;) {
    if (ownWrites_ != seenOwnWrites_) {
      seenOwnWrites_ = ownWrites_;
      return true;
    }
    // DataVersion needs mutex_, which a long transaction may hold. Letting go of changeMutex_
    // first means the two are not held together.
    lock.unlock();
    const std::int64_t version = DataVersion();
    lock.lock();
    if (version != seenDataVersion_) {
      seenDataVersion_ = version;
      return true;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    // Another process's commit wakes nobody here, so the wait is cut into slices of at most 100
    // ms. A timeout of 250 ms checks at about 0, 100, 200 and 250 ms; a timeout of zero still
    // checks once.
    changed_.wait_for(lock, std::min<std::chrono::steady_clock::duration>(kPollInterval, deadline - now));
  }
}

}  // namespace mh::config_server
