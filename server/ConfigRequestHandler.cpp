/*
 * Turns parsed requests into responses without touching a socket. HandleFromMemory never calls the
 * store and gives nothing when the store is needed; Handle takes any request and may block. A
 * fetch looks in snapshot_ first, and a miss reads one document from the store and merges it in. A
 * push is authorised, checked and written to the store, whose listener then calls Reload to bring
 * the snapshot up to date. The store must outlive the handler, because the destructor still calls
 * it.
 */
#include "ConfigRequestHandler.h"

#include <openssl/sha.h>

#include <cctype>

#include "DocumentRules.h"
#include "FormDecoding.h"

namespace mh::config_server {
namespace {

constexpr std::size_t kMaxBundleIdBytes = 255;
constexpr std::string_view kPushPath = "/api/push-app-data.php";

ServerResponse Text(int status, std::string body) {
  ServerResponse r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

bool ValidPlatform(const std::string& p) { return p == "Google" || p == "Apple"; }

// The limit counts bytes, not characters. Control characters are refused, but a space and bytes
// from 0x80 up pass, so UTF-8 text is accepted.
bool ValidBundleId(const std::string& b) {
  if (b.empty() || b.size() > kMaxBundleIdBytes) return false;
  for (unsigned char c : b) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

// If-None-Match holds "*" or a comma-separated list of tags, weak ("W/") or strong.
bool TagMatches(const std::string& header, const std::string& etag) {
  std::size_t i = 0;
  while (i < header.size()) {
    std::size_t end = header.find(',', i);
    if (end == std::string::npos) end = header.size();
    // For the header `"a", W/"b"` and the etag `"b"`, the first piece `"a"` does not match; the
    // second loses its leading space and its W/ and then equals the etag, quotes included.
    std::string_view tag(header.data() + i, end - i);
    while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\t')) tag.remove_prefix(1);
    while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t')) tag.remove_suffix(1);
    if (tag.substr(0, 2) == "W/") tag.remove_prefix(2);
    if (tag == "*" || tag == etag) return true;
    // After the last piece end equals header.size(), so this steps past the end and stops the
    // loop.
    i = end + 1;
  }
  return false;
}

// Tokens are compared as SHA-256 digests: equal lengths, and a loop that looks at every byte
// whatever the first difference, so the time taken says nothing about the token.
std::array<unsigned char, 32> Digest(std::string_view text) {
  std::array<unsigned char, 32> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  return digest;
}

bool SameDigest(const std::array<unsigned char, 32>& a, const std::array<unsigned char, 32>& b) {
  unsigned char diff = 0;
  // OR keeps every difference seen so far: 0x41 against 0x43 leaves 0x02 in diff, and no later
  // byte can clear it.
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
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

}  // namespace

ConfigRequestHandler::ConfigRequestHandler(ConfigStore& store, std::optional<std::string> pushToken,
                                           int fetchMaxAgeSeconds)
    : store_(store), cacheControl_("public, max-age=" + std::to_string(std::max(0, fetchMaxAgeSeconds))) {
  // An empty token counts as no token: tokenDigest_ stays unset and Authorized refuses every push,
  // instead of accepting a bare "Bearer " header.
  if (pushToken && !pushToken->empty()) tokenDigest_ = Digest(*pushToken);
  // Documents stored through this process are served from the moment their write returns.
  listener_ = store_.AddDocumentsListener([this] { Reload(); });
}

// The listener holds this object's address, so it has to be gone from the store before the members
// are destroyed.
ConfigRequestHandler::~ConfigRequestHandler() { store_.RemoveDocumentsListener(listener_); }

// Paths match exactly, case included, and must come without their query; a trailing slash already
// makes a path Unknown.
ConfigRequestHandler::Route ConfigRequestHandler::RouteOf(std::string_view path) {
  if (path == "/healthz") return Route::Health;
  if (path == "/api/fetch-app-data.php") return Route::Fetch;
  if (path == kPushPath) return Route::Push;
  return Route::Unknown;
}

// The token is checked before the size, so an unauthorised push that is also too large gets 401,
// not 413. The size limit applies to every route. When bodyBytes is empty the size check is
// skipped here, and Push measures the body it was given.
std::optional<ServerResponse> ConfigRequestHandler::CheckHead(const ServerRequest& head,
                                                              std::optional<std::uint64_t> bodyBytes) const {
  const std::string_view path = std::string_view(head.target).substr(0, head.target.find('?'));
  if (RouteOf(path) == Route::Push && head.method == "POST" && !Authorized(head.authorization)) return Unauthorized();
  if (bodyBytes && *bodyBytes > kMaxPushBytes) return Text(413, "Payload Too Large");
  return std::nullopt;
}

// Gives std::nullopt in two cases: a POST to the push path, whose token is not looked at here, and
// a well-formed fetch that the snapshot does not hold. Handle relies on every other request
// getting an answer.
std::optional<ServerResponse> ConfigRequestHandler::HandleFromMemory(const ServerRequest& request) const {
  const std::string_view path = std::string_view(request.target).substr(0, request.target.find('?'));
  const bool get = request.method == "GET" || request.method == "HEAD";
  const Route route = RouteOf(path);
  ServerResponse response;
  switch (route) {
    case Route::Health:
      response = get ? Text(200, "OK") : Text(405, "Method Not Allowed");
      break;
    case Route::Fetch: {
      if (!get) {
        response = Text(405, "Method Not Allowed");
        break;
      }
      // The missed key is dropped here; Handle repeats the lookup and keeps it.
      std::optional<AppKey> miss;
      return FetchFromMemory(request, miss);
    }
    case Route::Push:
      if (request.method == "POST") return std::nullopt;
      response = Text(405, "Method Not Allowed");
      break;
    case Route::Unknown:
      response = Text(404, "Not Found");
      break;
  }
  if (response.status == 405) response.headers.emplace_back("Allow", route == Route::Push ? "POST" : "GET");
  return response;
}

// Has three outcomes: a 400 for a bad query, the cached document, or std::nullopt with miss set.
// miss is filled only for a valid key, so the caller may dereference it whenever no answer comes
// back.
std::optional<ServerResponse> ConfigRequestHandler::FetchFromMemory(const ServerRequest& request,
                                                                    std::optional<AppKey>& miss) const {
  const std::size_t q = request.target.find('?');
  const std::string_view query =
      q == std::string::npos ? std::string_view() : std::string_view(request.target).substr(q + 1);
  const auto fields = DecodeForm(query);
  if (!fields) return Text(400, "Bad query encoding");
  const std::string* bundleId = FindField(*fields, "b_id");
  const std::string* platform = FindField(*fields, "platform");
  if (!bundleId || !ValidBundleId(*bundleId)) return Text(400, "Missing or bad b_id");
  if (!platform || !ValidPlatform(*platform)) return Text(400, "Missing or bad platform");
  AppKey app{*bundleId, *platform};
  if (const auto cached = snapshot_.Find(app)) return Answer(request, *cached);
  miss = std::move(app);
  return std::nullopt;
}

ServerResponse ConfigRequestHandler::Answer(const ServerRequest& request, const CachedDocument& document) const {
  ServerResponse response;
  response.headers.emplace_back("ETag", document.etag);
  response.headers.emplace_back("Cache-Control", cacheControl_);
  // The ETag and Cache-Control headers are already set at this point, so a 304 carries them too
  // and a cache can renew its copy without the body.
  if (request.ifNoneMatch && TagMatches(*request.ifNoneMatch, document.etag)) {
    response.status = 304;
    return response;
  }
  response.contentType = "application/json";
  // Sharing ownership keeps the text alive until the response is written, even if the snapshot
  // moves on to a newer document meanwhile.
  response.document = document.body;
  return response;
}

ServerResponse ConfigRequestHandler::Handle(const ServerRequest& request) {
  const std::string_view path = std::string_view(request.target).substr(0, request.target.find('?'));
  const Route route = RouteOf(path);
  if (route == Route::Push && request.method == "POST") return Push(request);
  // Dereferencing is sound because the two cases without an answer, a pushed POST and a GET or
  // HEAD fetch, are both excluded by now.
  if (route != Route::Fetch || (request.method != "GET" && request.method != "HEAD")) {
    return *HandleFromMemory(request);
  }
  std::optional<AppKey> miss;
  // Looked up again even if the caller tried HandleFromMemory before, since another thread may
  // have filled the snapshot in between.
  if (auto answer = FetchFromMemory(request, miss)) return std::move(*answer);
  std::optional<StoredDocument> stored;
  try {
    stored = store_.Newest(*miss);
  } catch (const StoreError&) {
    return Unavailable();
  }
  // An unknown app is not remembered, so each fetch for it asks the store again until a document
  // turns up.
  if (!stored) return Text(404, "Unknown app");
  // Merging first lets the answer take its ETag and shared body from the snapshot, just as a hit
  // does, and spares the next fetch of this app the store.
  snapshot_.Merge({{*miss, std::move(*stored)}});
  return Answer(request, *snapshot_.Find(*miss));
}

// A StoreError is thrown before Merge is entered, so the snapshot keeps its documents. The result
// tells the caller whether to try again.
bool ConfigRequestHandler::Reload() {
  try {
    snapshot_.Merge(store_.NewestOfEveryApp());
    return true;
  } catch (const StoreError&) {
    return false;
  }
}

bool ConfigRequestHandler::Authorized(const std::optional<std::string>& header) const {
  if (!tokenDigest_ || !header) return false;
  constexpr std::string_view kScheme = "Bearer ";
  if (header->size() < kScheme.size()) return false;
  // The scheme is compared without regard to case, the token exactly: "bearer tok" passes the
  // 7-byte scheme and leaves "tok" to be hashed.
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>((*header)[i])) !=
        std::tolower(static_cast<unsigned char>(kScheme[i]))) {
      return false;
    }
  }
  return SameDigest(Digest(std::string_view(*header).substr(kScheme.size())), *tokenDigest_);
}

// Checks run from cheap to costly: token, size, form, document, then the app's two names. The
// token is tested here as well because Handle can be called without CheckHead. The snapshot is not
// touched directly; the store's listener refreshes it.
ServerResponse ConfigRequestHandler::Push(const ServerRequest& request) {
  if (!Authorized(request.authorization)) return Unauthorized();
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
  // The type is tested before get<std::string>(), which throws on a value that is not a string.
  // find() gives end() on JSON that is not an object, so such a document ends in a 400 as well.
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
    return Unavailable();
  }
  return Text(200, "OK");
}

std::string LoggablePath(std::string_view target) {
  constexpr std::size_t kMax = 200;
  const std::string_view path = target.substr(0, target.find('?'));
  std::string out;
  // Each byte outside printable ASCII becomes one '?', so a line break cannot split a log line. A
  // path of 250 bytes gives 200 characters plus "...", 203 in all.
  for (unsigned char c : path.substr(0, kMax)) out += (c < 0x20 || c >= 0x7f) ? '?' : static_cast<char>(c);
  if (path.size() > kMax) out += "...";
  return out;
}

}  // namespace mh::config_server
