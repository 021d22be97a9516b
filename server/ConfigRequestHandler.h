#pragma once
// The configuration server's request handling, apart from any socket: a request in, a
// response out. The HTTP front (ConfigServer) and the fuzzer both drive it.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ConfigStore.h"

namespace mh::config_server {

struct ServerRequest {
  std::string method;  // "GET", "POST", ...
  std::string target;  // path and query as sent: "/api/fetch-app-data.php?b_id=...&platform=Google"
  std::optional<std::string> ifNoneMatch;
  std::optional<std::string> authorization;
  std::string body;
};

struct ServerResponse {
  int status = 200;
  std::string contentType = "text/plain";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

inline constexpr std::size_t kMaxPushBytes = 1024 * 1024;

class ConfigRequestHandler {
 public:
  // Pushes need "Authorization: Bearer <pushToken>"; without a token every push is refused.
  ConfigRequestHandler(ConfigStore& store, std::optional<std::string> pushToken);

  ServerResponse Handle(const ServerRequest& request);

 private:
  ServerResponse Fetch(const ServerRequest& request, std::string_view query);
  ServerResponse Push(const ServerRequest& request);
  bool Authorized(const std::optional<std::string>& header) const;

  ConfigStore& store_;
  std::optional<std::string> pushToken_;
};

// The path of a target, without its query, made safe to print (no control characters, capped).
std::string LoggablePath(std::string_view target);

}  // namespace mh::config_server
