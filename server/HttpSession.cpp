/*
 * Cuts a byte stream into HTTP requests and builds the bytes of each answer. Receive appends to
 * input_; Next feeds the unread part to a head parser, asks the handler whether the headers are
 * acceptable, and lets a body parser take over if a body follows. A request may span many calls,
 * so the parsers and pending_ keep its state between them. Respond relies on keepAlive_,
 * headRequest_ and version_, which the next request overwrites, so it must be called before Next
 * is called again. Once closing_ is set, Next yields Closed.
 */
#include "HttpSession.h"

#include <boost/beast/http.hpp>
#include <ctime>
#include <limits>
#include <utility>

namespace mh::config_server {
namespace {

namespace http = boost::beast::http;

// The Date header's text, made once a second per thread.
const std::string& HttpDate() {
  thread_local std::time_t made = 0;
  thread_local std::string text;
  const std::time_t now = std::time(nullptr);
  if (now != made) {
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[64];
    text.assign(buffer, std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S GMT", &utc));
    made = now;
  }
  return text;
}

std::optional<std::string> Field(const http::request_header<>& header, std::string_view name) {
  const auto it = header.find(boost::beast::string_view(name.data(), name.size()));
  if (it == header.end()) return std::nullopt;
  return std::string(it->value());
}

ServerResponse Plain(int status, const char* text) {
  ServerResponse r;
  r.status = status;
  r.body = text;
  return r;
}

}  // namespace

// Between calls at most one of the two is set: `head` until the headers are accepted, then `body`.
// With both empty, the next byte starts a new request.
struct HttpSession::Parsers {
  std::optional<http::request_parser<http::empty_body>> head;
  std::optional<http::request_parser<http::string_body>> body;
};

HttpSession::HttpSession(const ConfigRequestHandler& handler)
    : handler_(handler), parsers_(std::make_unique<Parsers>()) {}

HttpSession::~HttpSession() = default;

void HttpSession::Receive(std::string_view bytes) {
  // Parsed bytes are dropped here and not in Next, so several requests that arrive together do not
  // each shift the buffer.
  if (consumed_ > 0) {
    input_.erase(0, consumed_);
    consumed_ = 0;
  }
  input_.append(bytes);
}

void HttpSession::ReceiveEnd() { ended_ = true; }

// Also true when whole requests are still waiting unread in input_.
bool HttpSession::Receiving() const { return parsers_->head || parsers_->body || consumed_ < input_.size(); }

// Method and target are empty if parsing failed before the headers were complete. The rest of the
// input is given up, because after a refusal the start of the next request is not known.
HttpSession::Event HttpSession::Refuse(ServerRequest& request, ServerResponse& refusal, ServerResponse response) {
  // What is known of the refused request, for its log line.
  request.method = pending_.method;
  request.target = pending_.target;
  refusal = std::move(response);
  parsers_->head.reset();
  parsers_->body.reset();
  closing_ = true;
  keepAlive_ = false;
  return Event::Refused;
}

HttpSession::Event HttpSession::Next(ServerRequest& request, ServerResponse& refusal) {
  if (closing_) return Event::Closed;
  Parsers& p = *parsers_;
  boost::beast::error_code ec;
  auto more = [&] {
    if (!ended_) return Event::NeedMore;
    // A request cut short by the end of the stream is dropped.
    closing_ = true;
    return Event::Closed;
  };
  if (!p.head && !p.body) {
    if (consumed_ == input_.size()) return more();
    p.head.emplace();
    p.head->header_limit(kMaxHeaderBytes);
    // Bodies are bounded once the headers are in (CheckHead, and the body parser's limit).
    p.head->body_limit(std::numeric_limits<std::uint64_t>::max());
    // The last request was moved out of pending_. Resetting it and the flags keeps a refusal from
    // being logged or answered with the previous request's values.
    pending_ = {};
    headBytes_ = 0;
    keepAlive_ = false;
    headRequest_ = false;
    version_ = 11;
  }
  if (p.head) {
    if (consumed_ == input_.size()) return more();
    const std::size_t n = p.head->put(boost::asio::buffer(input_.data() + consumed_, input_.size() - consumed_), ec);
    consumed_ += n;
    headBytes_ += n;
    // The parser's own limit applies to what it has not consumed yet; the cap is on the whole.
    const std::size_t waiting = ec == http::error::need_more ? input_.size() - consumed_ : 0;
    // With a cap of 16384, 16000 bytes consumed and 500 waiting make 16500 and are refused, though
    // neither part is over it alone. Once the headers are complete, what is left belongs to the
    // body or the next request and is not counted.
    if (headBytes_ + waiting > kMaxHeaderBytes) {
      return Refuse(request, refusal, Plain(431, "Request Header Fields Too Large"));
    }
    if (ec == http::error::need_more) return more();
    if (ec == http::error::header_limit) return Refuse(request, refusal, Plain(431, "Request Header Fields Too Large"));
    if (ec == http::error::body_limit) return Refuse(request, refusal, Plain(413, "Payload Too Large"));
    if (ec) return Refuse(request, refusal, Plain(400, "Bad Request"));
    const auto& header = p.head->get();
    pending_.method = std::string(header.method_string());
    pending_.target = std::string(header.target());
    pending_.ifNoneMatch = Field(header, "If-None-Match");
    pending_.authorization = Field(header, "Authorization");
    pending_.acceptEncoding = Field(header, "Accept-Encoding");
    pending_.userAgent = Field(header, "User-Agent");
    pending_.origin = Field(header, "Origin");
    keepAlive_ = p.head->keep_alive();
    headRequest_ = header.method() == http::verb::head;
    version_ = header.version();
    const auto length = p.head->content_length();
    const std::optional<std::uint64_t> bodyBytes = length ? std::optional<std::uint64_t>(*length) : std::nullopt;
    // Asked before a body parser exists, so a refusal comes without reading the body. The size is
    // empty when there is no Content-Length, as with a chunked body.
    if (auto refused = handler_.CheckHead(pending_, bodyBytes)) return Refuse(request, refusal, std::move(*refused));
    if (p.head->is_done()) {
      p.head.reset();
      request = std::move(pending_);
      return Event::Request;
    }
    // Has to be read before the move below, which takes the headers out of the head parser.
    const bool expectsContinue = Field(header, "Expect").value_or("") == "100-continue";
    p.body.emplace(std::move(*p.head));
    p.head.reset();
    p.body->body_limit(kMaxPushBytes);
    // Eager parsing lets one put run on through the body bytes that have arrived. The head parser
    // is not eager and so stops at the end of the headers, which is what allows this handover.
    p.body->eager(true);
    // The client waits for a go-ahead before it sends the body.
    if (expectsContinue) interim_ = "HTTP/1.1 100 Continue\r\n\r\n";
  }
  while (!p.body->is_done()) {
    if (consumed_ == input_.size()) return more();
    consumed_ += p.body->put(boost::asio::buffer(input_.data() + consumed_, input_.size() - consumed_), ec);
    if (ec == http::error::need_more) return more();
    if (ec == http::error::body_limit) return Refuse(request, refusal, Plain(413, "Payload Too Large"));
    if (ec) return Refuse(request, refusal, Plain(400, "Bad Request"));
  }
  // consumed_ now stands at the end of this body, so a request sent right behind it stays in
  // input_ for the next call.
  pending_.body = std::move(p.body->get().body());
  p.body.reset();
  request = std::move(pending_);
  return Event::Request;
}

// Hands the text out once and leaves it empty, so a later call does not send it again.
std::string HttpSession::TakeInterim() { return std::exchange(interim_, std::string()); }

HttpOutput HttpSession::Respond(const ServerResponse& response) {
  // A client that has closed its side gets the answers to every request it sent, then the end.
  if (!keepAlive_ || (ended_ && consumed_ == input_.size())) closing_ = true;
  HttpOutput out;
  const std::string_view body = response.Body();
  std::string& head = out.head;
  head.reserve(256);
  head += "HTTP/1.1 ";
  head += std::to_string(response.status);
  head += ' ';
  const auto reason = http::obsolete_reason(static_cast<http::status>(response.status));
  head.append(reason.data(), reason.size());
  head += "\r\nDate: ";
  head += HttpDate();
  head += "\r\n";
  if (response.status != 304) {
    head.append("Content-Type: ").append(response.contentType).append("\r\nContent-Length: ");
    head.append(std::to_string(body.size())).append("\r\n");
  }
  for (std::size_t i = 0; i < response.fixedHeaderCount; ++i) {
    head.append(response.fixedHeaders[i].first).append(": ").append(response.fixedHeaders[i].second).append("\r\n");
  }
  for (const auto& [name, value] : response.headers) head.append(name).append(": ").append(value).append("\r\n");
  if (closing_) {
    head += "Connection: close\r\n";
  } else if (version_ == 10) {
    // HTTP/1.0 closes by default, so staying open has to be said; in 1.1 it is the default.
    head += "Connection: keep-alive\r\n";
  }
  head += "\r\n";
  // A HEAD answer states the length its body would have, but the body itself is left out.
  if (response.status != 304 && !headRequest_) {
    if (response.document) {
      // Shares the document's bytes instead of copying them for each answer.
      out.document = response.document;
    } else {
      out.body = response.body;
    }
  }
  return out;
}

}  // namespace mh::config_server
