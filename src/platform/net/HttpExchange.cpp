/*
 * Runs a blocking HttpClient::Send on a thread of its own and hands its response over through a
 * future.
 */
#include "platform/net/HttpExchange.h"

#include <chrono>
#include <future>

namespace mh::net {
namespace {

class ThreadExchange : public HttpExchange {
 public:
  explicit ThreadExchange(HttpRequest request)
      : answer_(std::async(std::launch::async, [request = std::move(request)] { return HttpClient::Send(request); })) {}
  bool done() const override { return answer_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
  // get() empties the future, so neither done() nor Take() may be called afterwards.
  HttpResponse Take() override { return answer_.get(); }

 private:
  std::future<HttpResponse> answer_;
};

}  // namespace

std::unique_ptr<HttpExchange> HttpExchange::Start(HttpRequest request) {
  return std::make_unique<ThreadExchange>(std::move(request));
}

}  // namespace mh::net
