// The request helpers that are the same whatever carries the request.
#include <string>

#include "platform/net/HttpClient.h"

namespace mh::net {

HttpResponse HttpClient::Get(std::string url, std::chrono::milliseconds timeout, std::vector<std::string> headers) {
  HttpRequest request;
  request.url = std::move(url);
  request.timeout = timeout;
  request.headers = std::move(headers);
  return Send(request);
}

// Setting formBody is what makes Send use POST, so even an empty field list is posted, with an
// empty body. The time-out stays at 0.
HttpResponse HttpClient::PostForm(std::string url, const std::vector<std::pair<std::string, std::string>>& fields,
                                  std::vector<std::string> headers) {
  HttpRequest request;
  request.url = std::move(url);
  request.formBody = FormEncode(fields);
  request.headers = std::move(headers);
  return Send(request);
}

std::string HttpClient::UrlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Unsigned, so that bytes above 127 shift to a valid index into kHex. Text is encoded byte by
  // byte: a two-byte UTF-8 character becomes two escapes.
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High half first: a space, 0x20, gives "%20".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string HttpClient::FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // The '=' is written even for an empty name and value, so `out` is empty only before the first
    // field.
    if (!out.empty()) out += '&';
    out += UrlEncode(name);
    out += '=';
    out += UrlEncode(value);
  }
  return out;
}

}  // namespace mh::net
