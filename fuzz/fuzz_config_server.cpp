// Any request through the configuration server's handling. Input layout: one byte choosing the
// method, then lines: target, If-None-Match, Authorization; the rest is the body.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ConfigRequestHandler.h"
#include "SqliteConfigStore.h"

using namespace mh::config_server;

namespace {

std::string_view NextLine(std::string_view& rest) {
  const std::size_t nl = rest.find('\n');
  const std::string_view line = rest.substr(0, nl);
  rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
  return line;
}

std::optional<std::string> Optional(std::string_view line) {
  if (line.empty()) return std::nullopt;
  return std::string(line);
}

bool HasToken(const std::optional<std::string>& auth) {
  if (!auth || auth->size() != 10 || auth->substr(7) != "tok") return false;
  std::string scheme = auth->substr(0, 7);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "bearer ";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<ConfigStore> store;
  static int runs = 0;
  // A fresh store now and then, so that accepted pushes do not pile up.
  if (!store || ++runs % 2000 == 0) {
    store = std::make_unique<ConfigStore>(":memory:");
    store->Put({"com.app", "Google"}, R"({"ad_show_mechanism":"RoundRobin"})");
    store->Put({"com.app", "Apple"}, "{}");
  }
  if (size == 0) return 0;
  static const char* const kMethods[] = {"GET", "POST", "HEAD", "PUT", "DELETE", "OPTIONS"};
  ServerRequest request;
  request.method = kMethods[data[0] % 6];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  request.target = std::string(NextLine(rest));
  request.ifNoneMatch = Optional(NextLine(rest));
  request.authorization = Optional(NextLine(rest));
  request.body = std::string(rest);

  ConfigRequestHandler handler(*store, std::string("tok"));
  const ServerResponse response = handler.Handle(request);
  if (response.status < 200 || response.status > 599) __builtin_trap();
  if (response.status == 200 && request.method == std::string("POST") &&
      request.target.rfind("/api/push-app-data.php", 0) == 0 && !HasToken(request.authorization)) {
    __builtin_trap();  // a push stored without the token
  }
  const std::string path = LoggablePath(request.target);
  for (unsigned char c : path) {
    if (c < 0x20 || c >= 0x7f) __builtin_trap();
  }
  return 0;
}
