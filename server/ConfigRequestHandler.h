#pragma once
// The configuration server's request handling, apart from any socket: a request in, a
// response out. Fetches are answered from an in-memory snapshot of the newest documents; the
// store is read only on a miss. The HTTP front (ConfigServer) and the fuzzer both drive it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ConfigStore.h"
#include "DocumentSnapshot.h"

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
  // A served document, shared with the snapshot instead of copied into `body`.
  std::shared_ptr<const std::string> document;

  std::string_view Body() const { return document ? std::string_view(*document) : std::string_view(body); }
};

// The largest push body (the whole form) the server reads.
inline constexpr std::size_t kMaxPushBytes = 1024 * 1024;
// How long a cache in front of the server may serve a fetched document without asking again.
inline constexpr int kDefaultFetchMaxAge = 30;

class ConfigRequestHandler {
 public:
  // Pushes need "Authorization: Bearer <pushToken>"; without a token every push is refused.
  ConfigRequestHandler(ConfigStore& store, std::optional<std::string> pushToken,
                       int fetchMaxAgeSeconds = kDefaultFetchMaxAge);
  ~ConfigRequestHandler();
  ConfigRequestHandler(const ConfigRequestHandler&) = delete;
  ConfigRequestHandler& operator=(const ConfigRequestHandler&) = delete;

  // Looked at once a request's headers are in, before its body is read: the refusal that makes
  // reading the body pointless (a push without the token, a body over the limit), if any.
  std::optional<ServerResponse> CheckHead(const ServerRequest& head, std::optional<std::uint64_t> bodyBytes) const;
  // The answer when memory alone gives it (a fetch the snapshot holds, a malformed request);
  // std::nullopt when the store is needed.
  std::optional<ServerResponse> HandleFromMemory(const ServerRequest& request) const;
  // Any request; may wait for the store.
  ServerResponse Handle(const ServerRequest& request);
  // Fills the snapshot with the store's newest documents. False when the store failed (the old
  // snapshot stays).
  bool Reload();

 private:
  enum class Route { Health, Fetch, Push, Unknown };
  static Route RouteOf(std::string_view path);
  std::optional<ServerResponse> FetchFromMemory(const ServerRequest& request, std::optional<AppKey>& miss) const;
  ServerResponse Answer(const ServerRequest& request, const CachedDocument& document) const;
  ServerResponse Push(const ServerRequest& request);
  bool Authorized(const std::optional<std::string>& header) const;

  ConfigStore& store_;
  std::optional<std::array<unsigned char, 32>> tokenDigest_;
  std::string cacheControl_;
  DocumentSnapshot snapshot_;
  std::uint64_t listener_ = 0;
};

// The path of a target, without its query, made safe to print (no control characters, capped).
std::string LoggablePath(std::string_view target);

}  // namespace mh::config_server
