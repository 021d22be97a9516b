#pragma once
// The configuration server's HTTP front: an event loop per thread (Boost.Asio), each holding
// any number of connections, so that an idle keep-alive or a slow client holds no thread. The
// store is read off the loops, on a small pool. One log line per request (method, path without
// the query, status, time), written by a log thread.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ConfigRequestHandler.h"
#include "ConfigStore.h"

namespace mh::config_server {

struct ServerOptions {
  std::string bind = "127.0.0.1";
  int port = 8787;                       // 0: any free port
  std::optional<std::string> pushToken;  // one token, named "push"
  std::vector<PushToken> pushTokens;     // named tokens (with pushToken, if given)
  bool console = false;                  // serve the web console under /console/
  // /healthz fails when the store has not answered for this long.
  std::chrono::milliseconds healthStoreSilence{5000};
  int threads = 0;       // event-loop threads; 0: one per processor (at most 16)
  int storeThreads = 4;  // threads that wait for the store (misses, pushes)
  int fetchMaxAge = 30;  // seconds, in the fetch answers' Cache-Control
  // A request must arrive whole (headers and body) within this time of its first byte.
  std::chrono::milliseconds requestTimeout{10'000};
  // A kept-alive connection with no request started is closed after this time.
  std::chrono::milliseconds idleTimeout{30'000};
  // Receives each request's log line (on the log's thread); default: standard error.
  std::function<void(const std::string&)> log;
  // Text lines ("<UTC time> GET /path 200 0.123 ms"), or one JSON object per request.
  enum class LogFormat { Text, Json } logFormat = LogFormat::Text;
  // Pages of these origins ("http://127.0.0.1:8080", exactly as a browser sends them) may fetch
  // the configuration from another origin; none by default, and no other route is opened.
  std::vector<std::string> corsOrigins;
};

class ConfigServer {
 public:
  ConfigServer(ConfigStore& store, ServerOptions options);
  ~ConfigServer();
  ConfigServer(const ConfigServer&) = delete;
  ConfigServer& operator=(const ConfigServer&) = delete;

  // Binds and serves on background threads; returns the bound port. Throws std::runtime_error.
  int Start();
  // Closes every connection, waits for the store's pending work, then writes out the log.
  void Stop();
  // A graceful Stop: accepts no more connections, closes the idle ones, lets every request
  // already begun be answered (its connection then closes) for up to `timeout`, then stops.
  void Drain(std::chrono::milliseconds timeout);
  int port() const { return port_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace mh::config_server
