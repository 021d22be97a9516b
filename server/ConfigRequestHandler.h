#pragma once
// The configuration server's request handling, apart from any socket: a request in, a
// response out. Fetches are answered from an in-memory snapshot of the newest documents; the
// store is read only on a miss. The HTTP front (ConfigServer) and the fuzzer both drive it.
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ConfigStore.h"
#include "ContentHash.h"
#include "DocumentSnapshot.h"
#include "ServerMetrics.h"

namespace mh::config_server {

struct ServerRequest {
  std::string method;  // "GET", "POST", ...
  std::string target;  // path and query as sent: "/api/fetch-app-data.php?b_id=...&platform=Google"
  std::optional<std::string> ifNoneMatch;
  std::optional<std::string> authorization;
  std::string body;
  std::optional<std::string> acceptEncoding = std::nullopt;
  std::optional<std::string> userAgent = std::nullopt;
  std::optional<std::string> origin = std::nullopt;  // a page's origin, for a fetch from a browser
};

struct ServerResponse {
  int status = 200;
  std::string contentType = "text/plain";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  // A served document, shared with the snapshot instead of copied into `body`.
  std::shared_ptr<const std::string> document;
  // Said after the request's log line: who pushed ("by alice"). Never a token.
  std::string logNote;
  // Headers of a served document, not copied: their texts belong to the handler or to `keepAlive`
  // (the snapshot's entry), which lives at least as long as this answer.
  std::array<std::pair<std::string_view, std::string_view>, 4> fixedHeaders{};
  std::size_t fixedHeaderCount = 0;
  std::shared_ptr<const void> keepAlive;

  void AddFixedHeader(std::string_view name, std::string_view value) {
    fixedHeaders.at(fixedHeaderCount++) = {name, value};
  }
  // The value of a header from either list; empty when there is none.
  std::string_view Header(std::string_view name) const {
    for (std::size_t i = 0; i < fixedHeaderCount; ++i) {
      if (fixedHeaders[i].first == name) return fixedHeaders[i].second;
    }
    for (const auto& [n, v] : headers) {
      if (n == name) return v;
    }
    return {};
  }

  std::string_view Body() const { return document ? std::string_view(*document) : std::string_view(body); }
};

// The largest push body (the whole form) the server reads.
inline constexpr std::size_t kMaxPushBytes = 1024 * 1024;
// How long a cache in front of the server may serve a fetched document without asking again.
inline constexpr int kDefaultFetchMaxAge = 30;

// A push token and the name the log and the history give whoever holds it.
struct PushToken {
  std::string name;
  std::string token;
};

struct HandlerOptions {
  int fetchMaxAge = kDefaultFetchMaxAge;  // seconds, in the fetch answers' Cache-Control
  bool console = false;                   // serve the web console under /console/
  // The health check fails when the store has not answered for this long.
  std::chrono::milliseconds storeSilence{5000};
};

class ConfigRequestHandler {
 public:
  // Pushes and the operators' API need "Authorization: Bearer <token>" with one of `tokens`;
  // without any every such request is refused.
  ConfigRequestHandler(ConfigStore& store, std::vector<PushToken> tokens, HandlerOptions options = {});
  // One token, named "push".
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
  // Fills the snapshot with the store's live documents. False when the store failed (the old
  // snapshot stays).
  bool Reload();
  // Asks the store whether it answers (for the health check); false when it does not.
  bool CheckStore();

  ServerMetrics& metrics() { return metrics_; }
  const DocumentSnapshot& snapshot() const { return snapshot_; }

  enum class Route { Health, Metrics, Fetch, Push, Operator, Console, Unknown };
  static Route RouteOf(std::string_view path);

 private:
  std::optional<ServerResponse> FetchFromMemory(const ServerRequest& request, std::optional<AppKey>& miss) const;
  ServerResponse Answer(const ServerRequest& request, const CachedApp& app, std::string_view install) const;
  ServerResponse Push(const ServerRequest& request);
  ServerResponse Health() const;
  // The name of the token the header carries, or none.
  std::optional<std::string> Authorized(const std::optional<std::string>& header) const;

  ConfigStore& store_;
  std::vector<std::pair<std::string, Sha256Digest>> tokens_;
  HandlerOptions options_;
  std::string cacheControl_, privateCacheControl_;
  DocumentSnapshot snapshot_;
  mutable ServerMetrics metrics_;
  std::atomic<std::int64_t> storeAnsweredAt_{0};  // steady clock, milliseconds; 0: never
  std::uint64_t listener_ = 0;
};

bool IsValidBundleId(const std::string& bundleId);  // 1 to 255 bytes, no control characters
bool IsValidPlatform(const std::string& platform);  // "Google" or "Apple"

// Which share of the installs an install falls in for a version: 0 to 99, the same on every
// replica, drawn afresh for each version.
int RolloutBucket(std::string_view install, int version);

// The path of a target, without its query, made safe to print (no control characters, capped).
std::string LoggablePath(std::string_view target);

}  // namespace mh::config_server
