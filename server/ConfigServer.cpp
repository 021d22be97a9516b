#include "ConfigServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "ConfigRequestHandler.h"

namespace mh::config_server {
namespace {

using Clock = std::chrono::steady_clock;

// Stamped when a request's headers are read; a worker serves one request at a time.
thread_local Clock::time_point requestStart;

std::optional<std::string> Header(const httplib::Request& req, const char* name) {
  if (!req.has_header(name)) return std::nullopt;
  return req.get_header_value(name);
}

std::string SafeMethod(const std::string& method) {
  std::string out;
  for (unsigned char c : method.substr(0, 16)) out += (c < 0x21 || c >= 0x7f) ? '?' : static_cast<char>(c);
  return out;
}

}  // namespace

struct ConfigServer::Impl {
  Impl(ConfigStore& store, ServerOptions o) : options(std::move(o)), handler(store, options.pushToken) {}
  ServerOptions options;
  ConfigRequestHandler handler;
  httplib::Server http;
  socket_t listenSocket = -1;
};

ConfigServer::ConfigServer(ConfigStore& store, ServerOptions options)
    : impl_(std::make_unique<Impl>(store, std::move(options))) {
  Impl& impl = *impl_;
  if (!impl.options.log) impl.options.log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  const int threads = impl.options.threads > 0 ? impl.options.threads : 1;
  impl.http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  // A body over the push limit is refused (413) before it is read.
  impl.http.set_payload_max_length(kMaxPushBytes);
  impl.http.set_read_timeout(std::chrono::seconds(5));
  // Small replies on kept-alive connections: without this each one waits for the delayed ACK.
  impl.http.set_tcp_nodelay(true);
  impl.http.set_keep_alive_max_count(1000);
  // The library listens with a backlog of 5, which drops the SYNs of a burst of new
  // connections (each then waits a second for the retry). Keep the listening socket to widen it.
  impl.http.set_socket_options([&impl](socket_t fd) {
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    impl.listenSocket = fd;
  });
  impl.http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    requestStart = Clock::now();
    return httplib::Server::HandlerResponse::Unhandled;
  });
  auto serve = [&impl](const httplib::Request& req, httplib::Response& res) {
    ServerRequest request;
    request.method = req.method;
    request.target = req.target;
    request.ifNoneMatch = Header(req, "If-None-Match");
    request.authorization = Header(req, "Authorization");
    request.body = req.body;
    ServerResponse response = impl.handler.Handle(request);
    res.status = response.status;
    for (auto& [name, value] : response.headers) res.set_header(name, value);
    if (response.status != 304) res.set_content(std::move(response.body), response.contentType.c_str());
  };
  // Every method and path goes to the handler, which answers 404 and 405 itself.
  impl.http.Get(".*", serve).Post(".*", serve).Put(".*", serve).Patch(".*", serve).Delete(".*", serve);
  impl.http.Options(".*", serve);
  impl.http.set_logger([&impl](const httplib::Request& req, const httplib::Response& res) {
    const auto start = requestStart.time_since_epoch().count() ? requestStart : Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    char time[32];
    std::snprintf(time, sizeof time, "%.3f ms", ms);
    impl.options.log(SafeMethod(req.method) + " " + LoggablePath(req.target.empty() ? req.path : req.target) + " " +
                     std::to_string(res.status) + " " + time);
    requestStart = {};
  });
}

ConfigServer::~ConfigServer() { Stop(); }

int ConfigServer::Start() {
  Impl& impl = *impl_;
  if (impl.options.port == 0) {
    port_ = impl.http.bind_to_any_port(impl.options.bind);
    if (port_ < 0) port_ = 0;
  } else {
    port_ = impl.http.bind_to_port(impl.options.bind, impl.options.port) ? impl.options.port : 0;
  }
  if (port_ <= 0)
    throw std::runtime_error("cannot listen on " + impl.options.bind + ":" + std::to_string(impl.options.port));
  if (impl.listenSocket >= 0) ::listen(impl.listenSocket, SOMAXCONN);
  auto listening = std::make_shared<std::atomic<bool>>(false);
  thread_ = std::thread([this, listening] {
    impl_->http.listen_after_bind();
    *listening = true;  // ended (or never started)
  });
  while (!impl.http.is_running() && !*listening) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port_;
}

void ConfigServer::Stop() {
  if (!impl_) return;
  if (!thread_.joinable()) return;
  impl_->http.stop();
  thread_.join();
}

}  // namespace mh::config_server
