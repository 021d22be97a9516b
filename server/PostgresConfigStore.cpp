/*
 * Runs the config store's statements on PostgreSQL and tells a waiting caller when documents may
 * have changed. Statements go through Query on one connection guarded by mutex_, which is replaced
 * when it is found broken. WriteTransaction wraps a piece of work in a transaction, under a lock
 * shared by all writers, and announces changed documents on a channel. WaitForChange listens to
 * that channel on a second connection and also compares the table's state about once a second, so
 * a change is noticed even if its announcement is lost.
 */
#include "PostgresConfigStore.h"

#include <libpq-fe.h>
#include <poll.h>

#include <thread>
#include <vector>

namespace mh::config_server {
namespace {

constexpr const char* kChannel = "minihub_documents";
// Advisory lock keys of this program: schema creation and every write.
constexpr const char* kSchemaLock = "SELECT pg_advisory_lock(72630001)";
constexpr const char* kSchemaUnlock = "SELECT pg_advisory_unlock(72630001)";
// Belongs to the transaction, so COMMIT or ROLLBACK releases it. The schema lock belongs to the
// session and needs its own unlock.
constexpr const char* kWriteLock = "SELECT pg_advisory_xact_lock(72630002)";
constexpr auto kRetryConnect = std::chrono::seconds(1);
constexpr auto kCheckInterval = std::chrono::seconds(1);

std::string ErrorText(pg_conn* conn) {
  // libpq returns a null connection only when it could not allocate one.
  std::string text = conn ? PQerrorMessage(conn) : "out of memory";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// The passwords an address holds: between "user:" and "@" in the authority, and any
// password=... parameter.
std::vector<std::string> PasswordsIn(const std::string& address) {
  std::vector<std::string> found;
  const std::size_t scheme = address.find("://");
  const std::size_t at = address.rfind('@');
  if (scheme != std::string::npos && at != std::string::npos && at > scheme) {
    const std::size_t colon = address.find(':', scheme + 3);
    if (colon != std::string::npos && colon < at && at > colon + 1)
      found.push_back(address.substr(colon + 1, at - colon - 1));
  }
  for (std::size_t key = address.find("password="); key != std::string::npos;
       key = address.find("password=", key + 1)) {
    const std::size_t start = key + 9, end = address.find('&', start);
    if (end != start && start < address.size()) found.push_back(address.substr(start, end - start));
  }
  return found;
}

}  // namespace

std::string RedactPasswords(std::string text, const std::string& address) {
  for (const std::string& password : PasswordsIn(address)) {
    // The search goes on behind the three stars, or a password of "*" would be found in its own
    // replacement forever. PasswordsIn returns no empty password, which would match everywhere.
    for (std::size_t at = text.find(password); at != std::string::npos; at = text.find(password, at + 3)) {
      text.replace(at, password.size(), "***");
    }
  }
  return text;
}

PostgresConfigStore::PostgresConfigStore(const std::string& address, StoreOptions options)
    : ConfigStore(options), address_(address) {
  std::lock_guard lock(mutex_);
  pg_conn* conn = Connection();
  // Servers that start together create the tables one after the other. Run is used and not Query,
  // because a retry on a fresh connection would go on without this lock.
  Run(conn, kSchemaLock, {});
  try {
    // Several statements, no values: the simple protocol.
    std::string schema =
        StoreSchema("id BIGSERIAL PRIMARY KEY", "to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"')");
    // A store made by an older server lacks the newer columns.
    for (const AddedColumn& added : AddedColumns()) {
      schema += std::string("ALTER TABLE ") + added.table + " ADD COLUMN IF NOT EXISTS " + added.column + " " +
                added.declaration + ";\n";
    }
    PGresult* result = PQexec(conn, schema.c_str());
    const bool created = PQresultStatus(result) == PGRES_COMMAND_OK;
    const std::string message = created ? "" : PQresultErrorMessage(result);
    PQclear(result);
    if (!created) throw StoreError("cannot create the tables: " + message);
  } catch (...) {
    Run(conn, kSchemaUnlock, {});
    throw;
  }
  Run(conn, kSchemaUnlock, {});
}

PostgresConfigStore::~PostgresConfigStore() {
  if (conn_) PQfinish(conn_);
  if (listen_) PQfinish(listen_);
}

pg_conn* PostgresConfigStore::Connect() {
  // The address's own connect_timeout, if it has one, wins over this default.
  const char* keywords[] = {"connect_timeout", "dbname", nullptr};
  const char* values[] = {"3", address_.c_str(), nullptr};
  // The last argument tells libpq to read dbname as a full connection string. The caller owns the
  // connection it gets back.
  pg_conn* conn = PQconnectdbParams(keywords, values, 1);
  if (PQstatus(conn) != CONNECTION_OK) {
    // libpq quotes a malformed address whole, password and all.
    const std::string message = RedactPasswords(ErrorText(conn), address_);
    PQfinish(conn);
    throw StoreError("database unavailable: " + message);
  }
  // The server's notices ("... already exists, skipping") are not for the request log.
  PQsetNoticeProcessor(
      conn, [](void*, const char*) {}, nullptr);
  return conn;
}

// Called with mutex_ held. A broken connection is replaced at once; the pause applies only after
// an attempt has failed.
pg_conn* PostgresConfigStore::Connection() {
  if (conn_ && PQstatus(conn_) == CONNECTION_OK) return conn_;
  if (conn_) {
    PQfinish(conn_);
    conn_ = nullptr;
  }
  // A server that is down costs one attempt a second, not one per request.
  if (Clock::now() < nextConnect_) throw StoreError("database unavailable");
  try {
    conn_ = Connect();
  } catch (...) {
    nextConnect_ = Clock::now() + kRetryConnect;
    throw;
  }
  return conn_;
}

std::vector<ConfigStore::Row> PostgresConfigStore::Run(pg_conn* conn, const char* sql,
                                                       const std::vector<std::string>& params) {
  std::vector<const char*> values;
  for (const std::string& p : params) values.push_back(p.c_str());
  // Values travel apart from the SQL, as text, and the server infers their types. This call
  // accepts a single statement, which is why the schema goes through PQexec.
  PGresult* result =
      PQexecParams(conn, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
  const ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
    // The result is null when libpq could not send the statement or ran out of memory; the reason
    // is then on the connection. PQresultStatus reports a null result as a fatal error, and
    // PQclear accepts it.
    const std::string message = result ? PQresultErrorMessage(result) : ErrorText(conn);
    PQclear(result);
    throw StoreError(message.empty() ? ErrorText(conn) : message);
  }
  std::vector<Row> rows;
  for (int r = 0, n = PQntuples(result); r < n; ++r) {
    Row& row = rows.emplace_back();
    for (int c = 0, m = PQnfields(result); c < m; ++c) {
      // A NULL column comes back as an empty string, so callers cannot tell the two apart.
      row.emplace_back(PQgetvalue(result, r, c), static_cast<std::size_t>(PQgetlength(result, r, c)));
    }
  }
  PQclear(result);
  return rows;
}

std::vector<ConfigStore::Row> PostgresConfigStore::Query(const char* sql, const std::vector<std::string>& params) {
  std::lock_guard lock(mutex_);
  try {
    return Run(Connection(), sql, params);
  } catch (const StoreError&) {
    // A connection the server dropped (a restart) is found out by its first statement: outside
    // a transaction, try once more on a fresh one.
    if (inTransaction_ || !conn_ || PQstatus(conn_) == CONNECTION_OK) throw;
    return Run(Connection(), sql, params);
  }
}

void PostgresConfigStore::WriteTransaction(const std::function<void()>& work, bool changedDocuments) {
  // Query locks mutex_ again further down, here and inside `work`, so it has to be a recursive
  // mutex.
  std::lock_guard lock(mutex_);
  Query("BEGIN", {});
  // Set after BEGIN, so that BEGIN itself may still be retried on a fresh connection.
  inTransaction_ = true;
  try {
    // Makes writers on all servers take turns, so what `work` reads cannot be changed by another
    // such writer before the commit.
    Query(kWriteLock, {});
    work();
    // Sent inside the transaction, so listeners hear of it only if and when the commit succeeds.
    if (changedDocuments) Query("SELECT pg_notify($1, '')", {kChannel});
    Query("COMMIT", {});
    inTransaction_ = false;
  } catch (...) {
    inTransaction_ = false;
    if (conn_ && PQstatus(conn_) == CONNECTION_OK) {
      // Sent directly and its result ignored, so a failing ROLLBACK cannot replace the error being
      // passed on. On a lost connection the server rolls back by itself.
      PQclear(PQexec(conn_, "ROLLBACK"));
    }
    throw;
  }
}

// True only when a new listening connection was just made; false covers both a working one and a
// failed attempt.
bool PostgresConfigStore::ListenConnection() {
  if (listen_ && PQstatus(listen_) == CONNECTION_OK) return false;
  if (listen_) {
    PQfinish(listen_);
    listen_ = nullptr;
  }
  if (Clock::now() < nextListen_) return false;
  // Set before the attempt, so failed and successful ones alike are at least a second apart.
  nextListen_ = Clock::now() + kRetryConnect;
  try {
    pg_conn* conn = Connect();
    try {
      Run(conn, (std::string("LISTEN ") + kChannel).c_str(), {});
    } catch (...) {
      PQfinish(conn);
      throw;
    }
    listen_ = conn;
  } catch (const StoreError&) {
    return false;
  }
  // Whatever was announced while not listening is unknown: report a change.
  return true;
}

bool PostgresConfigStore::NewestRowMoved() {
  if (Clock::now() < nextCheck_) return false;
  nextCheck_ = Clock::now() + kCheckInterval;
  try {
    // Gives text such as "14:12" for 12 rows with a highest id of 14. The count shows a removed
    // row that leaves the highest id as it was: "14:11".
    const auto rows = Query("SELECT COALESCE(MAX(id), 0) || ':' || COUNT(*) FROM documents", {});
    const std::string newest = rows.empty() || rows.front().empty() ? "" : rows.front().front();
    if (newest == newestRow_) return false;
    newestRow_ = newest;
    return true;
  } catch (const StoreError&) {
    // newestRow_ keeps its old value, so a change missed during an outage shows at the next check
    // that succeeds.
    return false;
  }
}

// The listening fields are used without a lock, so this is for one thread at a time. A true means
// that something may have changed, not what.
bool PostgresConfigStore::WaitForChange(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (ListenConnection() || NewestRowMoved()) return true;
    const auto now = Clock::now();
    if (now >= deadline) return false;
    const auto wait = std::min(deadline, nextCheck_) - now;
    const int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()) + 1;
    if (!listen_) {
      // Without a connection there is no socket to wait on, so the loop sleeps in turns of at most
      // 100 ms and tries again.
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 100)));
      continue;
    }
    pollfd fd{PQsocket(listen_), POLLIN, 0};
    if (::poll(&fd, 1, ms) > 0) {
      if (!PQconsumeInput(listen_)) continue;  // dropped: ListenConnection reconnects
      bool notified = false;
      // Empties the queue, so a burst of announcements is reported as one change.
      while (PGnotify* n = PQnotifies(listen_)) {
        notified = true;
        PQfreemem(n);
      }
      // newestRow_ is not updated here, so the next check may report the same change again;
      // callers have to bear a repeated true. Other traffic on the socket just continues the wait.
      if (notified) return true;
    }
  }
}

}  // namespace mh::config_server
