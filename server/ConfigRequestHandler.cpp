#include "ConfigRequestHandler.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "FormDecoding.h"

namespace mh::config_server {
namespace {

constexpr std::size_t kMaxBundleIdBytes = 255;

ServerResponse Text(int status, std::string body) {
  ServerResponse r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

bool ValidPlatform(const std::string& p) { return p == "Google" || p == "Apple"; }

bool ValidBundleId(const std::string& b) {
  if (b.empty() || b.size() > kMaxBundleIdBytes) return false;
  for (unsigned char c : b) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::string ETagOf(const StoredDocument& doc) { return "\"doc-" + std::to_string(doc.id) + "\""; }

// If-None-Match holds "*" or a comma-separated list of tags, weak ("W/") or strong.
bool TagMatches(const std::string& header, const std::string& etag) {
  std::size_t i = 0;
  while (i < header.size()) {
    std::size_t end = header.find(',', i);
    if (end == std::string::npos) end = header.size();
    std::string_view tag(header.data() + i, end - i);
    while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\t')) tag.remove_prefix(1);
    while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t')) tag.remove_suffix(1);
    if (tag.substr(0, 2) == "W/") tag.remove_prefix(2);
    if (tag == "*" || tag == etag) return true;
    i = end + 1;
  }
  return false;
}

// Compares without leaving the position of the first difference in the timing.
bool SameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

ConfigRequestHandler::ConfigRequestHandler(ConfigStore& store, std::optional<std::string> pushToken)
    : store_(store), pushToken_(std::move(pushToken)) {
  if (pushToken_ && pushToken_->empty()) pushToken_.reset();
}

ServerResponse ConfigRequestHandler::Handle(const ServerRequest& request) {
  const std::size_t q = request.target.find('?');
  const std::string_view path = std::string_view(request.target).substr(0, q);
  const std::string_view query =
      q == std::string::npos ? std::string_view() : std::string_view(request.target).substr(q + 1);
  const bool get = request.method == "GET" || request.method == "HEAD";
  ServerResponse response;
  if (path == "/healthz") {
    response = get ? Text(200, "OK") : Text(405, "Method Not Allowed");
  } else if (path == "/api/fetch-app-data.php") {
    response = get ? Fetch(request, query) : Text(405, "Method Not Allowed");
  } else if (path == "/api/push-app-data.php") {
    response = request.method == "POST" ? Push(request) : Text(405, "Method Not Allowed");
  } else {
    response = Text(404, "Not Found");
  }
  if (response.status == 405) response.headers.emplace_back("Allow", path == "/api/push-app-data.php" ? "POST" : "GET");
  return response;
}

ServerResponse ConfigRequestHandler::Fetch(const ServerRequest& request, std::string_view query) {
  const auto fields = DecodeForm(query);
  if (!fields) return Text(400, "Bad query encoding");
  const std::string* bundleId = FindField(*fields, "b_id");
  const std::string* platform = FindField(*fields, "platform");
  if (!bundleId || !ValidBundleId(*bundleId)) return Text(400, "Missing or bad b_id");
  if (!platform || !ValidPlatform(*platform)) return Text(400, "Missing or bad platform");
  std::optional<StoredDocument> doc;
  try {
    doc = store_.Newest({*bundleId, *platform});
  } catch (const StoreError&) {
    return Text(500, "Storage error");
  }
  if (!doc) return Text(404, "Unknown app");
  ServerResponse response;
  const std::string etag = ETagOf(*doc);
  response.headers.emplace_back("ETag", etag);
  response.headers.emplace_back("Cache-Control", "no-cache");
  if (request.ifNoneMatch && TagMatches(*request.ifNoneMatch, etag)) {
    response.status = 304;
    return response;
  }
  response.contentType = "application/json";
  response.body = std::move(doc->body);
  return response;
}

bool ConfigRequestHandler::Authorized(const std::optional<std::string>& header) const {
  if (!pushToken_ || !header) return false;
  constexpr std::string_view kScheme = "Bearer ";
  if (header->size() < kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>((*header)[i])) !=
        std::tolower(static_cast<unsigned char>(kScheme[i]))) {
      return false;
    }
  }
  return SameSecret(std::string_view(*header).substr(kScheme.size()), *pushToken_);
}

ServerResponse ConfigRequestHandler::Push(const ServerRequest& request) {
  if (!Authorized(request.authorization)) {
    ServerResponse r = Text(401, "Unauthorized");
    r.headers.emplace_back("WWW-Authenticate", "Bearer");
    return r;
  }
  if (request.body.size() > kMaxPushBytes) return Text(413, "Payload Too Large");
  const auto fields = DecodeForm(request.body);
  const std::string* data = fields ? FindField(*fields, "data") : nullptr;
  if (!data) return Text(400, "Missing form field data");
  const auto doc = nlohmann::json::parse(*data, nullptr, false);
  if (doc.is_discarded()) return Text(400, "Field data is not JSON");
  // The app-data document names its app.
  const auto bundleId = doc.is_object() ? doc.find("bundleIdentifier") : doc.end();
  const auto platform = doc.is_object() ? doc.find("platform") : doc.end();
  if (bundleId == doc.end() || !bundleId->is_string() || !ValidBundleId(bundleId->get<std::string>())) {
    return Text(400, "Missing or bad bundleIdentifier");
  }
  if (platform == doc.end() || !platform->is_string() || !ValidPlatform(platform->get<std::string>())) {
    return Text(400, "Missing or bad platform");
  }
  try {
    store_.PutAppData({bundleId->get<std::string>(), platform->get<std::string>()}, *data);
  } catch (const StoreError&) {
    return Text(500, "Storage error");
  }
  return Text(200, "OK");
}

std::string LoggablePath(std::string_view target) {
  constexpr std::size_t kMax = 200;
  const std::string_view path = target.substr(0, target.find('?'));
  std::string out;
  for (unsigned char c : path.substr(0, kMax)) out += (c < 0x20 || c >= 0x7f) ? '?' : static_cast<char>(c);
  if (path.size() > kMax) out += "...";
  return out;
}

}  // namespace mh::config_server
