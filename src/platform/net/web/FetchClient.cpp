// HTTP in the browser: the browser's fetch (emscripten_fetch), asynchronous. A page cannot wait
// for an answer inside a frame, so the blocking Send refuses and callers use HttpExchange.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpExchange.h"

namespace mh::net {
namespace {

// What the fetch's callbacks write; freed by the exchange, or by the last callback when the
// exchange was abandoned first.
struct FetchState {
  // Kept here because the fetch is given a pointer into the form body, which must stay valid until
  // the callback.
  HttpRequest request;
  std::vector<std::string> headerText;  // names and values, kept alive for the fetch
  std::vector<const char*> headerPointers;
  double started = 0;
  bool done = false;
  bool abandoned = false;
  HttpResponse response;
};

// Both callbacks end here. An abandoned state has no exchange left to read it, so it is freed at
// once; otherwise the response is filled in and the exchange frees the state.
void Finish(emscripten_fetch_t* fetch, bool ok) {
  auto* state = static_cast<FetchState*>(fetch->userData);
  if (state->abandoned) {
    emscripten_fetch_close(fetch);
    delete state;
    return;
  }
  HttpResponse& r = state->response;
  const HttpRequest& q = state->request;
  r.status = fetch->status;
  const double elapsed = emscripten_get_now() - state->started;
  if (!ok && fetch->status == 0) {
    // Status 0 does not tell a time-out from other failures, so the elapsed time decides, with 1
    // ms of slack. For a limit of 5000 ms, a failure after 4999.5 ms counts as a time-out and one
    // after 3000 ms does not.
    const bool timedOut = q.timeout.count() > 0 && elapsed + 1 >= static_cast<double>(q.timeout.count());
    r = HttpResponse::Failure(timedOut ? "Request timeout" : "Request was not completed", timedOut);
  } else if (q.maxBodyBytes && static_cast<std::size_t>(fetch->numBytes) > *q.maxBodyBytes) {
    // The fetch loads the whole body into memory, so the size is judged after the download. A body
    // of exactly the limit passes.
    r = HttpResponse::Failure("The answer is larger than " + std::to_string(*q.maxBodyBytes) + " bytes", false);
  } else {
    r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    if (r.status >= 400) r.error = "HTTP status " + std::to_string(r.status);
    if (r.status >= 300 && r.status < 400)
      r.error = "HTTP status " + std::to_string(r.status) + " (redirects are not followed)";
  }
  // Closing frees the fetch's data, so the body has to be copied before this.
  emscripten_fetch_close(fetch);
  state->done = true;
}

void OnSuccess(emscripten_fetch_t* fetch) { Finish(fetch, true); }
void OnError(emscripten_fetch_t* fetch) { Finish(fetch, false); }

class FetchExchange : public HttpExchange {
 public:
  explicit FetchExchange(HttpRequest request) : state_(new FetchState) {
    state_->request = std::move(request);
    const HttpRequest& q = state_->request;
    for (const std::string& line : q.headers) {
      // "Accept: text/plain" becomes "Accept" and "text/plain". A line without a colon is skipped.
      const auto colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string value = line.substr(colon + 1);
      value.erase(0, value.find_first_not_of(' '));
      state_->headerText.push_back(line.substr(0, colon));
      state_->headerText.push_back(value);
    }
    if (q.formBody) {
      state_->headerText.push_back("Content-Type");
      state_->headerText.push_back("application/x-www-form-urlencoded");
    }
    // Pointers are taken only once all the strings are in place: a later push_back could move them
    // and leave the pointers dangling. The list alternates names and values and ends with a null.
    for (const std::string& t : state_->headerText) state_->headerPointers.push_back(t.c_str());
    state_->headerPointers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, q.formBody ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestHeaders = state_->headerPointers.data();
    if (q.formBody) {
      attr.requestData = q.formBody->data();
      attr.requestDataSize = q.formBody->size();
    }
    double timeoutMs = static_cast<double>(q.timeout.count());
    if (q.deadline) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(*q.deadline - std::chrono::steady_clock::now());
      // A deadline that has passed becomes 1 ms, because 0 would mean no time-out at all.
      const double leftMs = left.count() > 1 ? static_cast<double>(left.count()) : 1.0;
      // The shorter limit wins: a time-out of 5000 ms with 1200 ms left gives 1200, and a time-out
      // of 0 takes whatever is left.
      if (timeoutMs <= 0 || leftMs < timeoutMs) timeoutMs = leftMs;
      // Stored back so that Finish measures the elapsed time against the limit really used.
      state_->request.timeout = std::chrono::milliseconds(static_cast<long long>(timeoutMs));
    }
    if (timeoutMs > 0) attr.timeoutMSecs = static_cast<unsigned long>(timeoutMs);
    attr.userData = state_;
    attr.onsuccess = &OnSuccess;
    attr.onerror = &OnError;
    state_->started = emscripten_get_now();
    emscripten_fetch(&attr, q.url.c_str());
  }
  // The state has one owner at a time: this object once the fetch is done, the pending callback
  // before that.
  ~FetchExchange() override {
    if (state_->done)
      delete state_;
    else
      state_->abandoned = true;  // the fetch's callback frees it
  }
  FetchExchange(const FetchExchange&) = delete;
  FetchExchange& operator=(const FetchExchange&) = delete;

  bool done() const override { return state_->done; }
  // Moves the response out, so a second call would not get it again. The state itself lives on
  // until the destructor.
  HttpResponse Take() override { return std::move(state_->response); }

 private:
  FetchState* state_;
};

}  // namespace

// Get and PostForm call Send, so in the browser they return this failure too.
HttpResponse HttpClient::Send(const HttpRequest& request) {
  return HttpResponse::Failure(
      "A browser page cannot wait for " + request.url + ": the request must run as an HttpExchange", false);
}

std::unique_ptr<HttpExchange> HttpExchange::Start(HttpRequest request) {
  return std::make_unique<FetchExchange>(std::move(request));
}

}  // namespace mh::net
