#pragma once
// The configuration server's storage: one SQLite file holding every version of each app's
// configuration document, and the app-data documents the apps push. Safe to share between
// threads; every statement binds its values.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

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

class ConfigStore {
 public:
  // Opens (creating when needed) the file; ":memory:" gives a private in-memory store.
  explicit ConfigStore(const std::string& path);
  ~ConfigStore();
  ConfigStore(const ConfigStore&) = delete;
  ConfigStore& operator=(const ConfigStore&) = delete;

  // Configuration documents (what the fetch serves).
  int Put(const AppKey& app, const std::string& body, const std::string& note = "");
  std::optional<StoredDocument> Newest(const AppKey& app);
  std::optional<StoredDocument> Version(const AppKey& app, int version);
  std::vector<StoredDocument> History(const AppKey& app);
  // Stores the body of `version` again as the newest version; returns the new version number.
  int Rollback(const AppKey& app, int version);

  // App-data documents (what the push stores).
  int PutAppData(const AppKey& app, const std::string& body);
  std::optional<StoredDocument> NewestAppData(const AppKey& app);
  std::vector<StoredDocument> AppDataHistory(const AppKey& app);

 private:
  class Statement;
  Statement Prepare(const char* sql);
  void Exec(const char* sql);
  int Insert(const char* table, const AppKey& app, const std::string& body, const std::string& note);
  std::vector<StoredDocument> Select(const char* sql, const AppKey& app, std::optional<int> version);

  sqlite3* db_ = nullptr;
  std::map<const char*, sqlite3_stmt*> statements_;
  std::recursive_mutex mutex_;
};

}  // namespace mh::config_server
