/*
 * Answers the config server's HTTP requests, taking fetches from an in-memory snapshot and going
 * to the store only when the snapshot cannot answer. CheckHead can refuse a request from its head
 * alone. HandleFromMemory answers what needs no store and returns nullopt for the rest, which
 * Handle carries out with the store. Reload and missed fetches fill snapshot_, while CheckStore
 * and Reload keep storeAnsweredAt_ fresh for Health. Posted pushes and operator requests need a
 * bearer token.
 */
#include "ConfigRequestHandler.h"

#include <cctype>
#include <charconv>

#include "ConfigOperations.h"
#include "ConsolePage.h"
#include "DocumentRules.h"
#include "FormDecoding.h"
#include "OperatorApi.h"

namespace mh::config_server {
namespace {

constexpr std::size_t kMaxBundleIdBytes = 255;
constexpr std::size_t kMaxInstallBytes = 128;
constexpr std::string_view kPushPath = "/api/push-app-data.php";
constexpr std::string_view kOperatorPrefix = "/api/config/";
constexpr std::string_view kConsolePrefix = "/console/";

// The steady clock keeps changes of the wall clock from looking like store silence. Only
// differences between two of these values mean anything.
std::int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

ServerResponse Text(int status, std::string body) {
  ServerResponse r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

bool ValidPlatform(const std::string& p) { return IsValidPlatform(p); }
bool ValidBundleId(const std::string& b) { return IsValidBundleId(b); }

// A label value as the text format wants it: backslash, quote and line feed escaped.
std::string PrometheusLabel(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

// If-None-Match holds "*" or a comma-separated list of tags, weak ("W/") or strong.
bool TagMatches(const std::string& header, const std::string& etag) {
  std::size_t i = 0;
  while (i < header.size()) {
    std::size_t end = header.find(',', i);
    if (end == std::string::npos) end = header.size();
    std::string_view tag(header.data() + i, end - i);
    while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\t')) tag.remove_prefix(1);
    while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t')) tag.remove_suffix(1);
    // Dropping the weak mark makes W/"a" match "a"; the quotes stay part of the comparison.
    if (tag.substr(0, 2) == "W/") tag.remove_prefix(2);
    if (tag == "*" || tag == etag) return true;
    i = end + 1;
  }
  return false;
}

// Does an Accept-Encoding header take gzip? "gzip", "x-gzip" or "*", unless given q=0.
bool AcceptsGzip(const std::optional<std::string>& header) {
  if (!header) return false;
  std::string_view rest(*header);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    const std::size_t semicolon = item.find(';');
    std::string_view coding = item.substr(0, semicolon), params;
    if (semicolon != std::string_view::npos) params = item.substr(semicolon + 1);
    auto trim = [](std::string_view t) {
      while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
      while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
      return t;
    };
    coding = trim(coding);
    std::string lower;
    for (char c : coding) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // For "br, GZIP;q=0.5", br is skipped here, GZIP matches once lowered, and the 5 in its q
    // value keeps it from counting as refused, so the answer is true.
    if (lower != "gzip" && lower != "x-gzip" && lower != "*") continue;
    params = trim(params);
    // "q=0", "q=0.0", "q=0.000" refuse it.
    if (params.size() >= 3 && (params[0] == 'q' || params[0] == 'Q') && params[1] == '=' &&
        params.substr(2).find_first_not_of("0.") == std::string_view::npos) {
      continue;
    }
    return true;
  }
  return false;
}

ServerResponse Unauthorized() {
  ServerResponse r = Text(401, "Unauthorized");
  r.headers.emplace_back("WWW-Authenticate", "Bearer");
  return r;
}

// The store cannot be reached: the client may try again shortly.
ServerResponse Unavailable() {
  ServerResponse r = Text(503, "Storage unavailable");
  r.headers.emplace_back("Retry-After", "1");
  return r;
}

// No token or an empty one gives an empty list, with which Authorized refuses every request.
std::vector<PushToken> OneToken(const std::optional<std::string>& token) {
  if (!token || token->empty()) return {};
  return {{"push", *token}};
}

}  // namespace

bool IsValidPlatform(const std::string& p) { return p == "Google" || p == "Apple"; }

// The limit counts bytes, not characters. Control characters are refused, while bytes from 0x80 up
// pass, so UTF-8 text is accepted.
bool IsValidBundleId(const std::string& b) {
  if (b.empty() || b.size() > kMaxBundleIdBytes) return false;
  for (unsigned char c : b) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

// Gives 0 to 99 from the first eight digest bytes, read big-endian. The same install and version
// always land in the same bucket, so an install does not flip between documents from fetch to
// fetch, and a new version deals the buckets out afresh. The line feed keeps install "a1" with
// version 2 apart from install "a" with version 12.
int RolloutBucket(std::string_view install, int version) {
  const Sha256Digest digest = Sha256(std::string(install) + "\n" + std::to_string(version));
  std::uint64_t n = 0;
  for (int i = 0; i < 8; ++i) n = (n << 8) | digest[i];
  return static_cast<int>(n % 100);
}

// A negative fetchMaxAge is raised to 0, so the Cache-Control values stay well formed. They are
// built once here and reused by every answer.
ConfigRequestHandler::ConfigRequestHandler(ConfigStore& store, std::vector<PushToken> tokens, HandlerOptions options)
    : store_(store),
      options_(options),
      cacheControl_("public, max-age=" + std::to_string(std::max(0, options.fetchMaxAge))),
      privateCacheControl_("private, max-age=" + std::to_string(std::max(0, options.fetchMaxAge))) {
  for (const PushToken& t : tokens) {
    // Only digests of the tokens are kept. An empty token is skipped, or a header of "Bearer "
    // with nothing after it would match.
    if (!t.token.empty()) tokens_.emplace_back(t.name, Sha256(t.token));
  }
  // Documents stored through this process are served from the moment their write returns.
  listener_ = store_.AddDocumentsListener([this] { Reload(); });
  // Gives Health a first time to go by. A store that does not answer is counted in the metrics and
  // does not stop construction.
  CheckStore();
}

ConfigRequestHandler::ConfigRequestHandler(ConfigStore& store, std::optional<std::string> pushToken,
                                           int fetchMaxAgeSeconds)
    : ConfigRequestHandler(store, OneToken(pushToken),
                           HandlerOptions{fetchMaxAgeSeconds, false, std::chrono::seconds(5)}) {}

// The listener holds `this`, so it must be gone before the members it uses are destroyed.
ConfigRequestHandler::~ConfigRequestHandler() { store_.RemoveDocumentsListener(listener_); }

// Expects the path without its query. The prefixes end in a slash, so "/console/x" is the console
// but "/consolex" is Unknown.
ConfigRequestHandler::Route ConfigRequestHandler::RouteOf(std::string_view path) {
  if (path == "/healthz") return Route::Health;
  if (path == "/metrics") return Route::Metrics;
  if (path == "/api/fetch-app-data.php") return Route::Fetch;
  if (path == kPushPath) return Route::Push;
  if (path.substr(0, kOperatorPrefix.size()) == kOperatorPrefix) return Route::Operator;
  if (path == "/console" || path.substr(0, kConsolePrefix.size()) == kConsolePrefix) return Route::Console;
  return Route::Unknown;
}

// Returns the refusal, or nullopt to go on. The token is checked before the size, so an oversized
// push without a valid token gets 401 rather than 413. When the body's length is not given, the
// size check is left to Push.
std::optional<ServerResponse> ConfigRequestHandler::CheckHead(const ServerRequest& head,
                                                              std::optional<std::uint64_t> bodyBytes) const {
  const std::string_view path = std::string_view(head.target).substr(0, head.target.find('?'));
  const Route route = RouteOf(path);
  const bool needsToken = (route == Route::Push && head.method == "POST") || route == Route::Operator;
  if (needsToken && !Authorized(head.authorization)) return Unauthorized();
  if (bodyBytes && *bodyBytes > kMaxPushBytes) return Text(413, "Payload Too Large");
  return std::nullopt;
}

// Returns nullopt when the request needs the store: a posted push, an operator request, or a fetch
// of an app not yet in the snapshot. Handle relies on exactly these cases.
std::optional<ServerResponse> ConfigRequestHandler::HandleFromMemory(const ServerRequest& request) const {
  const std::string_view path = std::string_view(request.target).substr(0, request.target.find('?'));
  const bool get = request.method == "GET" || request.method == "HEAD";
  const Route route = RouteOf(path);
  ServerResponse response;
  switch (route) {
    case Route::Health:
      response = get ? Health() : Text(405, "Method Not Allowed");
      break;
    case Route::Metrics: {
      if (!get) {
        response = Text(405, "Method Not Allowed");
        break;
      }
      response.contentType = "text/plain; version=0.0.4; charset=utf-8";
      metrics_.Render(response.body);
      response.body +=
          "# HELP minihub_config_live_version The version served to every install outside a roll-out.\n"
          "# TYPE minihub_config_live_version gauge\n";
      // Collected apart from the version samples, because the text format wants all samples of one
      // metric together under their HELP and TYPE lines.
      std::string rollouts =
          "# HELP minihub_config_rollout_ratio Share of installs given the version being rolled out (1: all).\n"
          "# TYPE minihub_config_rollout_ratio gauge\n";
      for (const auto& [app, live] : snapshot_.All()) {
        const std::string labels = "{b_id=\"" + PrometheusLabel(app.bundleId) + "\",platform=\"" + app.platform + "\"}";
        // An app with nothing but a roll-out shows version 0 here.
        response.body +=
            "minihub_config_live_version" + labels + " " + std::to_string(live->full ? live->full->version : 0) + "\n";
        // A roll-out to 25 percent gives 0.25; without one the share is 1.00.
        const double share = live->staged ? live->stagedRollout / 100.0 : 1.0;
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", share);
        rollouts += "minihub_config_rollout_ratio" + labels + " " + text + "\n";
      }
      response.body += rollouts;
      break;
    }
    case Route::Fetch: {
      if (!get) {
        response = Text(405, "Method Not Allowed");
        break;
      }
      // The missed key is dropped, since Handle works it out again from the request.
      std::optional<AppKey> miss;
      return FetchFromMemory(request, miss);
    }
    case Route::Push:
      if (request.method == "POST") return std::nullopt;
      response = Text(405, "Method Not Allowed");
      break;
    case Route::Operator:
      return std::nullopt;
    case Route::Console:
      if (!options_.console) {
        response = Text(404, "Not Found");
        break;
      }
      if (!get) {
        response = Text(405, "Method Not Allowed");
        break;
      }
      response = ConsoleAsset(path);
      break;
    case Route::Unknown:
      response = Text(404, "Not Found");
      break;
  }
  // HTTP requires a 405 to name the allowed methods.
  if (response.status == 405) response.headers.emplace_back("Allow", route == Route::Push ? "POST" : "GET");
  return response;
}

// Judges by the last recorded answer and does not call the store itself. A time of 0 means that no
// answer has been recorded. Even with a store that answers, an empty snapshot is reported as 503.
ServerResponse ConfigRequestHandler::Health() const {
  const std::int64_t answered = storeAnsweredAt_.load(std::memory_order_relaxed);
  if (answered == 0 || NowMillis() - answered > options_.storeSilence.count()) {
    const auto ms = options_.storeSilence.count();
    // A limit of 5000 reads "5 s", one of 1500 reads "1500 ms".
    return Text(503, "store has not answered in the last " +
                         (ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms"));
  }
  if (snapshot_.Size() == 0) return Text(503, "no document loaded");
  return Text(200, "OK");
}

// A failed ping leaves the old time in place, so Health turns bad only once the allowed silence
// has passed, not at the first failure. Relaxed order is enough because no other data is published
// through this time.
bool ConfigRequestHandler::CheckStore() {
  try {
    store_.Ping();
    storeAnsweredAt_.store(NowMillis(), std::memory_order_relaxed);
    return true;
  } catch (const StoreError&) {
    metrics_.StoreError();
    return false;
  }
}

// Ends in one of two ways: an answer, which may be a 400, or nullopt with `miss` set to the key
// that the snapshot lacks. `miss` is set only after every field has passed its checks, so the
// caller may pass it to the store.
std::optional<ServerResponse> ConfigRequestHandler::FetchFromMemory(const ServerRequest& request,
                                                                    std::optional<AppKey>& miss) const {
  const std::size_t q = request.target.find('?');
  const std::string_view query =
      q == std::string::npos ? std::string_view() : std::string_view(request.target).substr(q + 1);
  const auto fields = DecodeForm(query);
  if (!fields) return Text(400, "Bad query encoding");
  const std::string* bundleId = FindField(*fields, "b_id");
  const std::string* platform = FindField(*fields, "platform");
  const std::string* install = FindField(*fields, "install");
  if (!bundleId || !ValidBundleId(*bundleId)) return Text(400, "Missing or bad b_id");
  if (!platform || !ValidPlatform(*platform)) return Text(400, "Missing or bad platform");
  if (install && install->size() > kMaxInstallBytes) return Text(400, "Bad install");
  AppKey app{*bundleId, *platform};
  if (const auto cached = snapshot_.Find(app)) return Answer(request, *cached, install ? *install : "");
  miss = std::move(app);
  return std::nullopt;
}

ServerResponse ConfigRequestHandler::Answer(const ServerRequest& request, const CachedApp& app,
                                            std::string_view install) const {
  // During a roll-out an install's share decides; a fetch that names no install gets what
  // everybody outside the roll-out gets.
  const std::shared_ptr<const CachedDocument>* chosen = &app.full;
  // Set when the answer depends on the install. Such an answer must be marked private, or a shared
  // cache could hand one install's document to another.
  bool perInstall = false;
  if (app.staged) {
    perInstall = !install.empty();
    // With a share of 25, buckets 0 to 24 get the staged document and 25 to 99 the full one.
    if (perInstall && RolloutBucket(install, app.staged->version) < app.stagedRollout) chosen = &app.staged;
  }
  const CachedDocument* document = chosen->get();
  // Happens when the app has only a staged document and this fetch falls outside its share.
  if (!document) {
    ServerResponse r = Text(404, "Unknown app");
    if (perInstall) r.AddFixedHeader("Cache-Control", privateCacheControl_);
    return r;
  }
  const bool gzip = document->gzipped && AcceptsGzip(request.acceptEncoding);
  ServerResponse response;
  // Shares ownership of the document, so it outlives a snapshot change that happens while the
  // answer is still being sent.
  response.keepAlive = *chosen;
  // The two encodings are different bytes and so carry different tags. Vary tells caches to keep
  // them apart.
  response.AddFixedHeader("ETag", gzip ? document->gzipEtag : document->etag);
  response.AddFixedHeader("Cache-Control", perInstall ? privateCacheControl_ : cacheControl_);
  response.AddFixedHeader("Vary", "Accept-Encoding");
  // Either tag will do, since both stand for the same document. The headers are set before this
  // point so that a 304 carries them too.
  if (request.ifNoneMatch &&
      (TagMatches(*request.ifNoneMatch, document->etag) || TagMatches(*request.ifNoneMatch, document->gzipEtag))) {
    response.status = 304;
    return response;
  }
  response.contentType = "application/json";
  if (gzip) {
    response.AddFixedHeader("Content-Encoding", "gzip");
    response.document = document->gzipped;
  } else {
    response.document = document->body;
  }
  return response;
}

// Does not rely on CheckHead having run: Push and the operator branch check the token again.
ServerResponse ConfigRequestHandler::Handle(const ServerRequest& request) {
  const std::string_view path = std::string_view(request.target).substr(0, request.target.find('?'));
  const Route route = RouteOf(path);
  if (route == Route::Push && request.method == "POST") return Push(request);
  if (route == Route::Operator) {
    const auto by = Authorized(request.authorization);
    if (!by) return Unauthorized();
    ServerResponse response = HandleOperatorRequest(store_, request, *by);
    if (response.status == 503) metrics_.StoreError();
    return response;
  }
  if (route != Route::Fetch || (request.method != "GET" && request.method != "HEAD")) {
    // Dereferencing is sound because the cases for which HandleFromMemory returns nullopt are
    // dealt with above or below; a fetch arriving here has a wrong method and gets a 405.
    return *HandleFromMemory(request);
  }
  std::optional<AppKey> miss;
  if (auto answer = FetchFromMemory(request, miss)) return std::move(*answer);
  LiveDocuments live;
  try {
    live = store_.Live(*miss);
  } catch (const StoreError&) {
    metrics_.StoreError();
    return Unavailable();
  }
  // An unknown app is not remembered, so the next fetch for it asks the store again.
  if (!live.full && !live.staged) return Text(404, "Unknown app");
  // The merge must come before the second lookup, whose result is dereferenced unchecked. Later
  // fetches of this app are then answered from memory.
  snapshot_.Merge({{*miss, std::move(live)}});
  std::optional<AppKey> ignored;
  return *FetchFromMemory(request, ignored);
}

// The store is read before Merge is entered, so when the read fails the old snapshot stays and
// fetches go on being answered from it.
bool ConfigRequestHandler::Reload() {
  try {
    snapshot_.Merge(store_.LiveOfEveryApp());
    storeAnsweredAt_.store(NowMillis(), std::memory_order_relaxed);
    return true;
  } catch (const StoreError&) {
    metrics_.StoreError();
    return false;
  }
}

// Returns the name of the matching token, or nullopt. The scheme is compared without regard to
// case, so "bearer tok" has "tok" hashed; the token itself must match exactly.
std::optional<std::string> ConfigRequestHandler::Authorized(const std::optional<std::string>& header) const {
  if (tokens_.empty() || !header) return std::nullopt;
  constexpr std::string_view kScheme = "Bearer ";
  if (header->size() < kScheme.size()) return std::nullopt;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>((*header)[i])) !=
        std::tolower(static_cast<unsigned char>(kScheme[i]))) {
      return std::nullopt;
    }
  }
  // Every token is compared, whichever matches, so the time taken says nothing of which.
  const Sha256Digest given = Sha256(std::string_view(*header).substr(kScheme.size()));
  std::optional<std::string> name;
  for (const auto& [tokenName, digest] : tokens_) {
    // SameDigest has to stand first: with `!name` in front, the comparisons after a match would be
    // skipped. If two entries share a token, the first one's name is used.
    if (SameDigest(given, digest) && !name) name = tokenName;
  }
  return name;
}

ServerResponse ConfigRequestHandler::Push(const ServerRequest& request) {
  const auto by = Authorized(request.authorization);
  if (!by) return Unauthorized();
  // Needed here as well, because CheckHead may have had no length to judge by.
  if (request.body.size() > kMaxPushBytes) return Text(413, "Payload Too Large");
  const auto fields = DecodeForm(request.body);
  const std::string* data = fields ? FindField(*fields, "data") : nullptr;
  if (!data) return Text(400, "Missing form field data");
  const CheckedDocument checked = CheckDocument(*data, "Field data");
  if (checked.refusal) return Text(400, *checked.refusal);
  // The app-data document names its app.
  const nlohmann::json& doc = checked.json;
  const auto bundleId = doc.find("bundleIdentifier");
  const auto platform = doc.find("platform");
  // The type is tested before get, which throws for a value that is not a string. For JSON that is
  // not an object, find gives end(), which is refused here too.
  if (bundleId == doc.end() || !bundleId->is_string() || !ValidBundleId(bundleId->get<std::string>())) {
    return Text(400, "Missing or bad bundleIdentifier");
  }
  if (platform == doc.end() || !platform->is_string() || !ValidPlatform(platform->get<std::string>())) {
    return Text(400, "Missing or bad platform");
  }
  try {
    // The text is stored as it was sent, not written out again from the parsed JSON.
    store_.PutAppData({bundleId->get<std::string>(), platform->get<std::string>()}, *data);
  } catch (const StoreError&) {
    metrics_.StoreError();
    return Unavailable();
  }
  ServerResponse r = Text(200, "OK");
  // Names the token's entry, not the token itself: "by push" for a handler built with a single
  // token.
  r.logNote = "by " + *by;
  return r;
}

// Drops the query and turns control and non-ASCII bytes into "?", so a line feed in a path cannot
// start a new log line. A path of 250 bytes comes out as its first 200 and "...".
std::string LoggablePath(std::string_view target) {
  constexpr std::size_t kMax = 200;
  const std::string_view path = target.substr(0, target.find('?'));
  std::string out;
  for (unsigned char c : path.substr(0, kMax)) out += (c < 0x20 || c >= 0x7f) ? '?' : static_cast<char>(c);
  if (path.size() > kMax) out += "...";
  return out;
}

}  // namespace mh::config_server
