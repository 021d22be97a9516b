#pragma once
// One connection's HTTP/1.1, apart from its socket: received bytes go in, requests come out one
// at a time, and each answer goes out as bytes. Requests are bounded: the request line and the
// headers together by kMaxHeaderBytes (431 beyond), a body by kMaxPushBytes (413), and a push's
// token is checked from its headers before its body is read. The server's connections and the
// fuzzer both drive it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ConfigRequestHandler.h"

namespace mh::config_server {

inline constexpr std::size_t kMaxHeaderBytes = 16 * 1024;

// What one answer puts on the wire: `head`, then the body.
struct HttpOutput {
  std::string head;
  std::string body;
  std::shared_ptr<const std::string> document;  // the body, when it is a served document

  std::string_view Body() const { return document ? std::string_view(*document) : std::string_view(body); }
};

class HttpSession {
 public:
  explicit HttpSession(const ConfigRequestHandler& handler);
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  void Receive(std::string_view bytes);
  // The peer has closed its sending side: requests already received are still answered.
  void ReceiveEnd();
  // True while part of a request has arrived and the rest has not.
  bool Receiving() const;

  enum class Event {
    NeedMore,  // nothing to do until more bytes arrive
    Request,   // `request` holds the next request: answer it with Respond
    Refused,   // `refusal` is the answer to a request that will not be read (the session closes)
    Closed,    // nothing more will be read: close once the answers are out
  };
  Event Next(ServerRequest& request, ServerResponse& refusal);

  // An interim answer to send before the request's body arrives ("100 Continue"), or nothing.
  std::string TakeInterim();
  // The bytes of the answer to the request (or refusal) that Next gave last.
  HttpOutput Respond(const ServerResponse& response);
  // The answer Respond gives next closes the connection ("Connection: close").
  void CloseAfterAnswer() { keepAlive_ = false; }
  // True when the connection closes after the answers given so far.
  bool Closing() const { return closing_; }

 private:
  struct Parsers;
  Event Refuse(ServerRequest& request, ServerResponse& refusal, ServerResponse response);

  const ConfigRequestHandler& handler_;
  std::unique_ptr<Parsers> parsers_;
  std::string input_;
  std::size_t consumed_ = 0;
  std::size_t headBytes_ = 0;  // of the request whose headers are being read
  bool ended_ = false;
  bool closing_ = false;
  ServerRequest pending_;
  std::string interim_;
  // Of the request being answered.
  bool keepAlive_ = false;
  bool headRequest_ = false;
  unsigned version_ = 11;
};

}  // namespace mh::config_server
