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

struct StoredDocument {
  std::int64_t id = 0;  // unique over the whole store; a new one for every stored document
  int version = 0;      // 1, 2, ... per app and platform
  std::string body;
  std::string createdAt;  // UTC, ISO 8601
  std::string note;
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
  int Put(const AppKey& app, const std::string& body, const std::string& note = "");
  std::optional<StoredDocument> Newest(const AppKey& app);
  std::optional<StoredDocument> Version(const AppKey& app, int version);
  std::vector<StoredDocument> History(const AppKey& app);
  // Stores the body of `version` again as the newest version; returns the new version number.
  int Rollback(const AppKey& app, int version);
  // The newest configuration document of every app (a server's in-memory snapshot).
  std::vector<std::pair<AppKey, StoredDocument>> NewestOfEveryApp();

  // App-data documents (what the push stores).
  int PutAppData(const AppKey& app, const std::string& body);
  std::optional<StoredDocument> NewestAppData(const AppKey& app);
  std::vector<StoredDocument> AppDataHistory(const AppKey& app);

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
  int Insert(bool documents, const AppKey& app, const std::string& body, const std::string& note);
  std::vector<StoredDocument> Select(const char* sql, const AppKey& app, std::optional<int> version);

  StoreOptions options_;
  std::mutex listenersMutex_;
  std::map<std::uint64_t, std::function<void()>> listeners_;
  std::uint64_t nextListener_ = 1;
};

// The schema of both tables, for a backend: `idColumn` is the auto-numbered key's declaration
// and `now` the expression of the current UTC time as ISO 8601 text.
std::string StoreSchema(const char* idColumn, const char* now);

// "postgresql://..." or "postgres://..." opens PostgreSQL; anything else names a SQLite file
// (":memory:" gives a private in-memory store). Throws StoreError.
std::unique_ptr<ConfigStore> OpenConfigStore(const std::string& db, StoreOptions options = {});
bool IsPostgresAddress(const std::string& db);

}  // namespace mh::config_server
