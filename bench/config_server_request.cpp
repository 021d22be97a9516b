// The configuration server's work for one fetch, without the sockets: the request parsed, the
// answer found in the snapshot, its bytes made. What a loop thread spends per start-up.
#include <benchmark/benchmark.h>

#include "ConfigRequestHandler.h"
#include "HttpSession.h"
#include "SqliteConfigStore.h"

namespace {

using namespace mh::config_server;

void BM_FetchFromTheSnapshot(benchmark::State& state) {
  SqliteConfigStore store(":memory:");
  store.Put({"com.tessarostudio.minihub", "Google"}, std::string(9396, ' ').replace(0, 2, "{}"));
  ConfigRequestHandler handler(store, std::nullopt);
  handler.Reload();
  HttpSession session(handler);
  const std::string request =
      "GET /api/fetch-app-data.php?b_id=com.tessarostudio.minihub&platform=Google HTTP/1.1\r\n"
      "Host: 127.0.0.1:8787\r\n\r\n";
  std::size_t bytes = 0;
  for (auto _ : state) {
    session.Receive(request);
    ServerRequest parsed;
    ServerResponse refusal;
    if (session.Next(parsed, refusal) != HttpSession::Event::Request) state.SkipWithError("not parsed");
    const auto answer = handler.HandleFromMemory(parsed);
    if (!answer || answer->status != 200) state.SkipWithError("not served from memory");
    const HttpOutput out = session.Respond(*answer);
    bytes += out.head.size() + out.Body().size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_FetchFromTheSnapshot);

}  // namespace

BENCHMARK_MAIN();
