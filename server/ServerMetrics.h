#pragma once
// The server's counters for GET /metrics, in the Prometheus text format: requests by route and
// status, a latency histogram, bytes sent, open connections and store errors. Counting is a
// few relaxed atomic additions per request, on counters of the counting thread's own shard (a
// cache line no other event loop writes), summed when the metrics are read.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace mh::config_server {

class ServerMetrics {
 public:
  // The route names, in the order of ConfigRequestHandler::Route.
  static constexpr std::array<const char*, 7> kRoutes = {"health",   "metrics", "fetch",  "push",
                                                         "operator", "console", "unknown"};

  void Record(int route, int status, std::uint64_t bytesSent, std::chrono::microseconds duration);
  void ConnectionOpened() { openConnections_.fetch_add(1, std::memory_order_relaxed); }
  void ConnectionClosed() { openConnections_.fetch_sub(1, std::memory_order_relaxed); }
  void StoreError() { storeErrors_.fetch_add(1, std::memory_order_relaxed); }

  // Appends the counters' families to `out`.
  void Render(std::string& out) const;

 private:
  static constexpr std::array<int, 11> kStatuses = {200, 304, 400, 401, 404, 405, 413, 422, 431, 500, 503};
  static constexpr std::array<double, 10> kBuckets = {0.0001, 0.00025, 0.0005, 0.001, 0.0025,
                                                      0.005,  0.01,    0.025,  0.1,   1.0};
  using Counter = std::atomic<std::uint64_t>;
  static constexpr std::size_t kShards = 16;

  struct alignas(64) Shard {
    std::array<std::array<Counter, kStatuses.size() + 1>, kRoutes.size()> requests{};
    std::array<Counter, kBuckets.size() + 1> latency{};
    Counter latencySumMicros{0};
    Counter bytesSent{0};
  };
  Shard& Mine();

  std::array<Shard, kShards> shards_{};
  Counter storeErrors_{0};
  std::atomic<std::int64_t> openConnections_{0};
};

}  // namespace mh::config_server
