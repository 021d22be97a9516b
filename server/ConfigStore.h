#pragma once
// The configuration server's storage: every version of each app's configuration document, and
// the app-data documents the apps push. Two backends share the schema and the statements: a
// SQLite file (one machine, the default) and PostgreSQL (several server processes on one store).
// Safe to share between threads; every statement binds its values; each write is one transaction.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace mh::config_server {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The store answered, and refuses what was asked (no such version, a share out of range).
class StoreRefusal : public StoreError {
 public:
  using StoreError::StoreError;
};

struct StoredDocument {
  std::int64_t id = 0;  // unique over the whole store; a new one for every stored document
  int version = 0;      // 1, 2, ... per app and platform
  std::string body;
  std::string createdAt;  // UTC, RFC 3339 ("2026-01-31T12:00:00Z")
  std::string note;
  std::string pushedBy;  // the push token's name, or who ran the command line; may be empty
  int rollout = 100;     // percent of installs served this version while it is the newest
};

// The versions a fetch chooses from: the newest fully rolled-out version, and a newer one that
// is being rolled out to a share of the installs, when there is one.
struct LiveDocuments {
  std::optional<StoredDocument> full;
  std::optional<StoredDocument> staged;
};

struct AppKey {
  std::string bundleId;
  std::string platform;  // "Google" or "Apple"
};

struct StoreOptions {
  // Versions kept per app and platform, in each table; older ones are deleted by the write that
  // stores a newer one (so a rollback reaches back this far).
  int keepVersions = 50;
};

class ConfigStore {
 public:
  explicit ConfigStore(StoreOptions options) : options_(options) {}
  virtual ~ConfigStore() = default;
  ConfigStore(const ConfigStore&) = delete;
  ConfigStore& operator=(const ConfigStore&) = delete;

  // Configuration documents (what the fetch serves).
  // Stores `body` as the newest version, served to `rollout` percent of the installs (1 to 100).
  int Put(const AppKey& app, const std::string& body, const std::string& note = "", const std::string& pushedBy = "",
          int rollout = 100);
  std::optional<StoredDocument> Newest(const AppKey& app);
  std::optional<StoredDocument> Version(const AppKey& app, int version);
  std::vector<StoredDocument> History(const AppKey& app);
  // Stores the body of `version` again as the newest version, for every install; returns the
  // new version number.
  int Rollback(const AppKey& app, int version, const std::string& pushedBy = "");
  // What every app's fetch chooses from (a server's in-memory snapshot), and one app's.
  std::vector<std::pair<AppKey, LiveDocuments>> LiveOfEveryApp();
  LiveDocuments Live(const AppKey& app);

  // App-data documents (what the push stores).
  int PutAppData(const AppKey& app, const std::string& body);
  std::optional<StoredDocument> NewestAppData(const AppKey& app);
  std::vector<StoredDocument> AppDataHistory(const AppKey& app);

  // Runs a trivial statement: throws StoreError when the store does not answer.
  void Ping();

  // Called after each write of a configuration document through this object, on the writer's
  // thread. Returns an id for RemoveDocumentsListener.
  std::uint64_t AddDocumentsListener(std::function<void()> listener);
  void RemoveDocumentsListener(std::uint64_t id);

  // Waits up to `timeout` for a sign that the store changed, through this object or through any
  // other process on the same store; true when it may have. Meant for one watcher per object.
  virtual bool WaitForChange(std::chrono::milliseconds timeout) = 0;

 protected:
  using Row = std::vector<std::string>;  // every column as text
  // Runs one statement with its values bound in order to $1, $2, ... and returns its rows.
  virtual std::vector<Row> Query(const char* sql, const std::vector<std::string>& params) = 0;
  // Runs `work` inside one write transaction (committed when it returns, rolled back when it
  // throws); `changedDocuments` tells other processes that the served documents changed.
  virtual void WriteTransaction(const std::function<void()>& work, bool changedDocuments) = 0;

 private:
  int Insert(bool documents, const AppKey& app, const std::string& body, const std::string& note,
             const std::string& pushedBy, int rollout);
  std::vector<StoredDocument> Select(const char* sql, const AppKey& app, std::optional<int> version);
  static std::vector<std::pair<AppKey, LiveDocuments>> Group(std::vector<Row> rows);

  StoreOptions options_;
  std::mutex listenersMutex_;
  std::map<std::uint64_t, std::function<void()>> listeners_;
  std::uint64_t nextListener_ = 1;
};

// The schema of both tables, for a backend: `idColumn` is the auto-numbered key's declaration
// and `now` the expression of the current UTC time as ISO 8601 text.
std::string StoreSchema(const char* idColumn, const char* now);
// Columns added since the first schema, which a store made before them lacks: table, column and
// its declaration.
struct AddedColumn {
  const char* table;
  const char* column;
  const char* declaration;
};
const std::vector<AddedColumn>& AddedColumns();

// "postgresql://..." or "postgres://..." opens PostgreSQL; anything else names a SQLite file
// (":memory:" gives a private in-memory store). Throws StoreError.
std::unique_ptr<ConfigStore> OpenConfigStore(const std::string& db, StoreOptions options = {});
bool IsPostgresAddress(const std::string& db);

}  // namespace mh::config_server
