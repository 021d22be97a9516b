#pragma once
// The store in one SQLite file (write-ahead log, so readers never wait for the writer). Other
// processes writing the same file are noticed through SQLite's data version.
#include <condition_variable>
#include <map>
#include <mutex>

#include "ConfigStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mh::config_server {

class SqliteConfigStore : public ConfigStore {
 public:
  // Opens (creating when needed) the file; ":memory:" gives a private in-memory store.
  explicit SqliteConfigStore(const std::string& path, StoreOptions options = {});
  ~SqliteConfigStore() override;

  bool WaitForChange(std::chrono::milliseconds timeout) override;

 protected:
  std::vector<Row> Query(const char* sql, const std::vector<std::string>& params) override;
  void WriteTransaction(const std::function<void()>& work, bool changedDocuments) override;

 private:
  void Exec(const char* sql);
  sqlite3_stmt* Prepare(const char* sql);
  std::int64_t DataVersion();

  sqlite3* db_ = nullptr;
  std::map<const char*, sqlite3_stmt*> statements_;
  std::recursive_mutex mutex_;

  // What WaitForChange has seen: this object's own commits do not move SQLite's data version.
  std::mutex changeMutex_;
  std::condition_variable changed_;
  std::uint64_t ownWrites_ = 0;
  std::uint64_t seenOwnWrites_ = 0;
  std::int64_t seenDataVersion_ = -1;
};

}  // namespace mh::config_server
