#pragma once
// The configuration server's HTTP front: serves ConfigRequestHandler on a socket, one log line
// per request (method, path without the query, status, time).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ConfigStore.h"

namespace mh::config_server {

struct ServerOptions {
  std::string bind = "127.0.0.1";
  int port = 8787;  // 0: any free port
  std::optional<std::string> pushToken;
  int threads = 64;
  // Receives each request's log line; default: standard error.
  std::function<void(const std::string&)> log;
};

class ConfigServer {
 public:
  ConfigServer(ConfigStore& store, ServerOptions options);
  ~ConfigServer();
  ConfigServer(const ConfigServer&) = delete;
  ConfigServer& operator=(const ConfigServer&) = delete;

  // Binds and serves on a background thread; returns the bound port. Throws std::runtime_error.
  int Start();
  // Waits for running handlers, then closes the socket.
  void Stop();
  int port() const { return port_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace mh::config_server
