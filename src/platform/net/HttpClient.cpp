/*
 * Carries out one HTTP request with libcurl and blocks until it ends. Send drives the transfer
 * through the multi interface, so that its loop can look at the caller's deadline between waits.
 * Body bytes go through AppendBody straight into the response. Afterwards the outcome is sorted in
 * a fixed order: abandoned or unfinished, too large, a curl error, and last the HTTP status.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace mh::net {
namespace {

// Send may run on several threads at once; call_once lets one of them initialise libcurl while the
// others wait.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct BodySink {
  std::string* body;
  std::optional<std::size_t> limit;
  bool overflowed = false;
};

// Any return value other than n makes curl stop the transfer. With a limit of 10 and 8 bytes held,
// 2 more are accepted but 3 are refused whole.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const size_t n = size * count;
  if (sink->limit && sink->body->size() + n > *sink->limit) {
    sink->overflowed = true;
    return 0;  // ends the transfer with a write error
  }
  sink->body->append(data, n);
  return n;
}

struct EasyDeleter {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct MultiDeleter {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct SlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

HttpResponse HttpClient::Send(const HttpRequest& request) {
  GlobalInit();
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) return HttpResponse::Failure("Out of memory", false);

  std::unique_ptr<curl_slist, SlistDeleter> headers;
  for (const std::string& line : request.headers) {
    // A failed append returns null and leaves the old list with `headers`, which still frees it.
    // On success the old pointer is released first, since the grown list usually has the same head
    // and reset would free it.
    curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
    if (!grown) return HttpResponse::Failure("Out of memory", false);
    (void)headers.release();
    headers.reset(grown);
  }

  HttpResponse response;
  CURL* h = easy.get();
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  // Keeps curl from using signals for its time-outs, which would not suit calls from worker
  // threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &AppendBody);
  BodySink sink{&response.body, request.maxBodyBytes};
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  if (request.acceptCompressed) curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  if (request.timeout.count() > 0) curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
  if (request.formBody) {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // curl does not copy the body, so the request must outlive the transfer. The explicit size
    // lets the body hold zero bytes.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.formBody->size()));
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.formBody->data());
  }

  curl_multi_add_handle(multi.get(), h);
  bool abandoned = false;
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
    if (running == 0) break;
    int waitMs = 100;
    if (request.deadline) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(*request.deadline - std::chrono::steady_clock::now());
      // Checked after a perform, so a deadline already past still lets one pass run.
      if (left.count() <= 0) {
        abandoned = true;
        break;
      }
      // With 250 ms left the wait is 100 ms, with 30 ms left it is 31. The extra one makes up for
      // the truncated milliseconds, so the loop does not wake just short of the deadline.
      waitMs = static_cast<int>(std::min<long long>(waitMs, left.count() + 1));
    }
    curl_multi_poll(multi.get(), nullptr, 0, waitMs, nullptr);
  }

  CURLcode result = CURLE_OK;
  bool finished = false;
  int queued = 0;
  // The result is copied out here because removing the handle invalidates the messages. If the
  // loop broke off early, `finished` stays false.
  while (CURLMsg* msg = curl_multi_info_read(multi.get(), &queued)) {
    if (msg->msg == CURLMSG_DONE && msg->easy_handle == h) {
      result = msg->data.result;
      finished = true;
    }
  }
  curl_multi_remove_handle(multi.get(), h);

  if (abandoned || !finished) {
    response.connectionError = true;
    response.timedOut = abandoned;
    response.error = abandoned ? "Request timeout" : "Request was not completed";
    return response;
  }
  // Comes before the curl result, where the refusal by AppendBody would show only as a write
  // error.
  if (sink.overflowed) {
    response.connectionError = true;
    response.body.clear();
    response.error = "The answer is larger than " + std::to_string(*request.maxBodyBytes) + " bytes";
    return response;
  }
  if (result != CURLE_OK) {
    response.connectionError = true;
    response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
    response.error = response.timedOut ? "Request timeout" : curl_easy_strerror(result);
    return response;
  }
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
  if (response.status >= 400) response.error = "HTTP status " + std::to_string(response.status);
  if (response.status >= 300 && response.status < 400)
    response.error = "HTTP status " + std::to_string(response.status) + " (redirects are not followed)";
  return response;
}

}  // namespace mh::net
