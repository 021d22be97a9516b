#pragma once
// The store on a PostgreSQL server, for several server processes sharing one store. Writers
// take one advisory lock per transaction (version numbers never collide) and announce changed
// documents with NOTIFY; WaitForChange listens for them and also compares the newest row id
// once a second, in case a notification was lost with a dropped connection.
#include <mutex>

#include "ConfigStore.h"

struct pg_conn;

namespace mh::config_server {

class PostgresConfigStore : public ConfigStore {
 public:
  // `address`: a libpq connection URI ("postgresql://user@host:port/db?..."). Connects and
  // creates the tables when needed; throws StoreError when the server cannot be reached.
  PostgresConfigStore(const std::string& address, StoreOptions options = {});
  ~PostgresConfigStore() override;

  bool WaitForChange(std::chrono::milliseconds timeout) override;

 protected:
  std::vector<Row> Query(const char* sql, const std::vector<std::string>& params) override;
  void WriteTransaction(const std::function<void()>& work, bool changedDocuments) override;

 private:
  using Clock = std::chrono::steady_clock;
  pg_conn* Connect();
  pg_conn* Connection();
  std::vector<Row> Run(pg_conn* conn, const char* sql, const std::vector<std::string>& params);
  bool ListenConnection();
  bool NewestRowMoved();

  std::string address_;
  std::recursive_mutex mutex_;
  pg_conn* conn_ = nullptr;
  bool inTransaction_ = false;
  Clock::time_point nextConnect_{};

  // The watcher's own connection and state (WaitForChange's thread only).
  pg_conn* listen_ = nullptr;
  Clock::time_point nextListen_{};
  Clock::time_point nextCheck_{};
  std::string newestRow_;
};

// `text` with every password that `address` holds replaced by "***".
std::string RedactPasswords(std::string text, const std::string& address);

}  // namespace mh::config_server
