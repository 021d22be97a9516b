// Any bytes a client may send on one connection, through the server's HTTP parsing, its limits
// and its request handling over an in-memory store. Input layout: one byte choosing how the
// bytes are cut into reads (1 to 256 bytes each), then the bytes; the stream then ends.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ConfigRequestHandler.h"
#include "HttpSession.h"
#include "SqliteConfigStore.h"

using namespace mh::config_server;

namespace {

bool HasToken(const std::optional<std::string>& auth) {
  if (!auth || auth->size() != 10 || auth->substr(7) != "tok") return false;
  std::string scheme = auth->substr(0, 7);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "bearer ";
}

void CheckAnswer(const HttpOutput& out, const ServerResponse& response) {
  if (response.status < 100 || response.status > 599) __builtin_trap();
  if (out.head.rfind("HTTP/1.1 ", 0) != 0) __builtin_trap();
  if (out.head.size() < 4 || out.head.compare(out.head.size() - 4, 4, "\r\n\r\n") != 0) __builtin_trap();
  // Nothing the client sent reaches the answer's header lines.
  if (out.head.find("\r\n\r\n") != out.head.size() - 4) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<SqliteConfigStore> store;
  static std::unique_ptr<ConfigRequestHandler> handler;
  static int runs = 0;
  // A fresh store now and then, so that accepted pushes do not pile up.
  if (!store || ++runs % 2000 == 0) {
    handler.reset();
    store = std::make_unique<SqliteConfigStore>(":memory:");
    store->Put({"com.app", "Google"}, R"({"ad_show_mechanism":"RoundRobin"})");
    store->Put({"com.app", "Apple"}, "{}");
    handler = std::make_unique<ConfigRequestHandler>(*store, std::string("tok"));
  }
  if (size == 0) return 0;
  const std::size_t chunk = std::size_t{data[0]} + 1;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

  HttpSession session(*handler);
  auto drain = [&] {
    for (;;) {
      ServerRequest request;
      ServerResponse refusal;
      const HttpSession::Event event = session.Next(request, refusal);
      if (event == HttpSession::Event::NeedMore || event == HttpSession::Event::Closed) return;
      if (event == HttpSession::Event::Refused) {
        CheckAnswer(session.Respond(refusal), refusal);
        continue;
      }
      if (request.body.size() > kMaxPushBytes) __builtin_trap();
      const ServerResponse response = handler->Handle(request);
      if (response.status == 200 && request.method == "POST" &&
          request.target.rfind("/api/push-app-data.php", 0) == 0 && !HasToken(request.authorization)) {
        __builtin_trap();  // a push stored without the token
      }
      CheckAnswer(session.Respond(response), response);
      for (unsigned char c : LoggablePath(request.target)) {
        if (c < 0x20 || c >= 0x7f) __builtin_trap();
      }
    }
  };
  while (!rest.empty()) {
    const std::size_t n = std::min(chunk, rest.size());
    session.Receive(rest.substr(0, n));
    rest.remove_prefix(n);
    drain();
  }
  session.ReceiveEnd();
  drain();
  return 0;
}
