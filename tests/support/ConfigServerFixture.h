#pragma once
// The real configuration server on a free port of 127.0.0.1, with its store in a temp folder
// and its request log collected. Point the ad package at it with
// TessaroStudio::ServerCommunicator::SetLinkBase(server.base()).
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ConfigServer.h"
#include "SqliteConfigStore.h"
#include "support/TempDir.h"

namespace mhtest {

class TestConfigServer {
 public:
  static constexpr const char* kPushToken = "test-push-token";

  // `configure` may change the server's options (time-outs, threads) before it starts.
  explicit TestConfigServer(std::optional<std::string> pushToken = std::string(kPushToken),
                            const std::function<void(mh::config_server::ServerOptions&)>& configure = {})
      : store_(dir_.File("config.db")) {
    mh::config_server::ServerOptions options;
    options.port = 0;
    options.pushToken = std::move(pushToken);
    options.threads = 2;
    if (configure) configure(options);
    options.log = [this](const std::string& line) {
      {
        std::lock_guard lock(mutex_);
        log_.push_back(line);
      }
      logged_.notify_all();
    };
    server_.emplace(store_, std::move(options));
    port_ = server_->Start();
  }
  ~TestConfigServer() { server_->Stop(); }

  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  mh::config_server::ConfigStore& store() { return store_; }
  std::string dbPath() const { return dir_.File("config.db"); }

  // Stores `document` as the newest configuration of the app.
  int Put(const std::string& bundleId, const std::string& platform, const std::string& document) {
    return store_.Put({bundleId, platform}, document);
  }

  // The request log lines so far, without the UTC time each text line opens with. A line is
  // written just after its reply has gone out, so this waits (up to 2 s) until at least
  // `atLeast` lines are there.
  std::vector<std::string> requestLog(std::size_t atLeast = 0) const {
    std::vector<std::string> lines = rawRequestLog(atLeast);
    for (std::string& line : lines) {
      const std::size_t space = line.find(' ');
      if (space != std::string::npos && space > 0 && line[space - 1] == 'Z') line.erase(0, space + 1);
    }
    return lines;
  }
  std::vector<std::string> rawRequestLog(std::size_t atLeast = 0) const {
    std::unique_lock lock(mutex_);
    logged_.wait_for(lock, std::chrono::seconds(2), [&] { return log_.size() >= atLeast; });
    return log_;
  }

 private:
  TempDir dir_;
  mh::config_server::SqliteConfigStore store_;
  std::optional<mh::config_server::ConfigServer> server_;
  int port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable logged_;
  std::vector<std::string> log_;
};

}  // namespace mhtest
