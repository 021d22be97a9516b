#pragma once
// A PostgreSQL server of the test's own: a fresh cluster in a temporary folder, on a free
// loopback port, stopped and removed at the end. Run as root, the server runs as the
// `postgres` user (it refuses to run as root). Needs the postgresql package (scripts/setup).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config_server/StubHttpPeer.h"

namespace mhtest {

class PostgresServer {
 public:
  PostgresServer() {
    bin_ = FindBinaries();
    if (bin_.empty()) {
      error_ = "no PostgreSQL server programs under /usr/lib/postgresql (run scripts/setup)";
      return;
    }
    char pattern[] = "/tmp/minihub-pg-XXXXXX";
    if (!::mkdtemp(pattern)) {
      error_ = "cannot make a temporary folder";
      return;
    }
    dir_ = pattern;
    if (::geteuid() == 0) {
      runAs_ = "runuser -u postgres -- ";
      if (std::system(("chown postgres " + dir_).c_str()) != 0) {
        error_ = "cannot hand " + dir_ + " to the postgres user";
        return;
      }
    }
    if (!Run(bin_ + "/initdb -D " + Data() + " -U minihub -A trust -E UTF8 --locale=C.UTF-8 --no-sync")) {
      error_ = "initdb failed: " + Log();
      return;
    }
    // The port must be free for another process to bind, so it is let go first; someone else
    // may take it in between: try a few.
    for (int attempt = 0; attempt < 5 && !running_; ++attempt) {
      port_ = RefusingPort().port();
      Start();
    }
    if (!running_) error_ = "the server did not start: " + Log();
  }
  ~PostgresServer() {
    Stop();
    if (!dir_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(dir_, ignored);
    }
  }
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  bool ok() const { return running_ && error_.empty(); }
  const std::string& error() const { return error_; }
  int port() const { return port_; }
  std::string address() const { return "postgresql://minihub@127.0.0.1:" + std::to_string(port_) + "/postgres"; }

  // Starts (again) on the same port and data.
  bool Start() {
    running_ =
        Run(bin_ + "/pg_ctl -D " + Data() + " -l " + dir_ + "/server.log -w -t 30 -o \"-p " + std::to_string(port_) +
            " -k " + dir_ + " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=40\" start");
    return running_;
  }
  // Stops at once, as a crash would (committed data is kept).
  void Stop() {
    if (!running_) return;
    Run(bin_ + "/pg_ctl -D " + Data() + " -m immediate -w stop");
    running_ = false;
  }

 private:
  static std::string FindBinaries() {
    std::string best;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
      const std::string bin = entry.path().string() + "/bin";
      if (std::filesystem::exists(bin + "/pg_ctl") && std::filesystem::exists(bin + "/initdb") && bin > best)
        best = bin;
    }
    return best;
  }
  std::string Data() const { return dir_ + "/data"; }
  bool Run(const std::string& command) const {
    return std::system((runAs_ + command + " >>" + dir_ + "/commands.log 2>&1").c_str()) == 0;
  }
  std::string Log() const {
    std::ostringstream text;
    for (const char* file : {"/commands.log", "/server.log"}) text << std::ifstream(dir_ + file).rdbuf();
    return text.str();
  }

  std::string bin_, dir_, runAs_, error_;
  int port_ = 0;
  bool running_ = false;
};

}  // namespace mhtest
