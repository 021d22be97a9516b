#pragma once
// The engine's HTTP client (libcurl underneath): blocking GET and form POST on the calling
// thread, with an optional request time-out, a wall-clock deadline and extra headers.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mh::net {

struct HttpRequest {
  std::string url;
  // Extra header lines, each "Name: value".
  std::vector<std::string> headers;
  // When set, the request is a POST with this body sent as application/x-www-form-urlencoded.
  std::optional<std::string> formBody;
  // The request's own time-out for the whole exchange; 0 leaves the library default (none).
  std::chrono::milliseconds timeout{0};
  // When set, the caller stops waiting at this moment and the request is abandoned.
  std::optional<std::chrono::steady_clock::time_point> deadline;
  // When set, an answer whose body grows past this many bytes is cut off and fails.
  std::optional<std::size_t> maxBodyBytes;
  // Offer the encodings libcurl can decode (gzip, deflate); the body is handed back decoded and
  // maxBodyBytes counts decoded bytes.
  bool acceptCompressed = false;
};

struct HttpResponse {
  long status = 0;               // HTTP status; 0 when no response arrived
  std::string body;              // the reply bytes
  bool connectionError = false;  // no complete response: look-up, connect, transfer or time-out failure
  bool timedOut = false;         // the time-out or the deadline ended the request
  std::string error;             // why the request failed; empty when it did not

  // A response arrived and its status is 2xx. Redirects are not followed, so a 3xx answer is a
  // failure too (its status is in `error`).
  bool Succeeded() const { return !connectionError && status >= 200 && status < 300; }
  // No complete response, for this reason.
  static HttpResponse Failure(std::string why, bool timedOut) {
    HttpResponse r;
    r.connectionError = true;
    r.timedOut = timedOut;
    r.error = std::move(why);
    return r;
  }
};

class HttpClient {
 public:
  static HttpResponse Send(const HttpRequest& request);

  static HttpResponse Get(std::string url, std::chrono::milliseconds timeout = std::chrono::milliseconds(0),
                          std::vector<std::string> headers = {});
  // POSTs the fields form-encoded.
  static HttpResponse PostForm(std::string url, const std::vector<std::pair<std::string, std::string>>& fields,
                               std::vector<std::string> headers = {});

  // Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~).
  static std::string UrlEncode(std::string_view text);
  // "a=1&b=x%20y"
  static std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);
};

}  // namespace mh::net
