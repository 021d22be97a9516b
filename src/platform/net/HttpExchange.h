#pragma once
// One HTTP request under way beside the frame loop: on the desktop HttpClient::Send on a worker
// thread, in the browser the browser's own fetch (a page may not block). The request's time-out,
// deadline, headers and body limit hold as for Send. Poll done() once a frame and Take() the
// response once it is done. Destroying an unfinished exchange abandons its answer.
#include <memory>

#include "platform/net/HttpClient.h"

namespace mh::net {

class HttpExchange {
 public:
  static std::unique_ptr<HttpExchange> Start(HttpRequest request);
  virtual ~HttpExchange() = default;

  virtual bool done() const = 0;
  // The response; call once, when done.
  virtual HttpResponse Take() = 0;
};

}  // namespace mh::net
