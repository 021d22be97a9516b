/*
 * Counts answered requests in sixteen shards of atomic counters and turns them into Prometheus
 * text. Record picks a route, a status slot and a latency bucket and adds to the calling thread's
 * shard; Render sums each series over the shards. The loads are relaxed and made one by one, so a
 * rendering during traffic is no single snapshot and its families can differ by a few requests.
 */
#include "ServerMetrics.h"

#include <cstdio>

namespace mh::config_server {
namespace {

// 17 significant digits bring a double back unchanged when it is parsed, at the price of looks:
// 0.1 prints as 0.10000000000000001.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

void Family(std::string& out, const char* name, const char* type, const char* help) {
  out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}

std::atomic<std::size_t> nextShard{0};

}  // namespace

ServerMetrics::Shard& ServerMetrics::Mine() {
  // A thread draws its number on its first call and keeps it. The seventeenth thread shares shard
  // 0 with the first, so the counters must be atomic even within a shard.
  thread_local const std::size_t shard = nextShard.fetch_add(1, std::memory_order_relaxed) % kShards;
  return shards_[shard];
}

void ServerMetrics::Record(int route, int status, std::uint64_t bytesSent, std::chrono::microseconds duration) {
  // A status that is not in kStatuses stays in the extra last slot, which Render labels "other".
  std::size_t slot = kStatuses.size();
  for (std::size_t i = 0; i < kStatuses.size(); ++i) {
    if (kStatuses[i] == status) slot = i;
  }
  // A route out of range, negative ones included, counts as the last name, "unknown".
  const std::size_t r = route >= 0 && static_cast<std::size_t>(route) < kRoutes.size() ? route : kRoutes.size() - 1;
  Shard& shard = Mine();
  shard.requests[r][slot].fetch_add(1, std::memory_order_relaxed);
  const double seconds = static_cast<double>(duration.count()) / 1e6;
  // Stops at the first bound that is not below the duration: 300 microseconds are 0.0003 s, which
  // passes 0.0001 and 0.00025 and lands in bucket 2 (0.0005). Anything above 1 s ends in the extra
  // slot, "+Inf".
  std::size_t bucket = 0;
  while (bucket < kBuckets.size() && seconds > kBuckets[bucket]) ++bucket;
  shard.latency[bucket].fetch_add(1, std::memory_order_relaxed);
  shard.latencySumMicros.fetch_add(static_cast<std::uint64_t>(duration.count()), std::memory_order_relaxed);
  shard.bytesSent.fetch_add(bytesSent, std::memory_order_relaxed);
}

void ServerMetrics::Render(std::string& out) const {
  auto sum = [this](auto counter) {
    std::uint64_t n = 0;
    for (const Shard& shard : shards_) n += counter(shard).load(std::memory_order_relaxed);
    return n;
  };
  Family(out, "minihub_config_requests_total", "counter", "Requests answered, by route and status.");
  for (std::size_t r = 0; r < kRoutes.size(); ++r) {
    for (std::size_t s = 0; s <= kStatuses.size(); ++s) {
      const std::uint64_t n = sum([r, s](const Shard& shard) -> const Counter& { return shard.requests[r][s]; });
      if (n == 0) continue;
      const std::string status = s < kStatuses.size() ? std::to_string(kStatuses[s]) : "other";
      out += std::string("minihub_config_requests_total{route=\"") + kRoutes[r] + "\",status=\"" + status + "\"} " +
             std::to_string(n) + "\n";
    }
  }
  Family(out, "minihub_config_request_duration_seconds", "histogram",
         "Time from a request's first byte to the end of its answer's write.");
  std::uint64_t cumulative = 0;
  for (std::size_t b = 0; b <= kBuckets.size(); ++b) {
    // The shards count each bucket alone, but the format wants every bucket to include the smaller
    // ones, hence the running total. After the last round it holds all requests and serves as the
    // count below.
    cumulative += sum([b](const Shard& shard) -> const Counter& { return shard.latency[b]; });
    const std::string le = b < kBuckets.size() ? Number(kBuckets[b]) : "+Inf";
    out += "minihub_config_request_duration_seconds_bucket{le=\"" + le + "\"} " + std::to_string(cumulative) + "\n";
  }
  out += "minihub_config_request_duration_seconds_sum " +
         Number(static_cast<double>(sum([](const Shard& shard) -> const Counter& { return shard.latencySumMicros; })) /
                1e6) +
         "\n";
  out += "minihub_config_request_duration_seconds_count " + std::to_string(cumulative) + "\n";
  Family(out, "minihub_config_sent_bytes_total", "counter", "Bytes of answers written, headers included.");
  out += "minihub_config_sent_bytes_total " +
         std::to_string(sum([](const Shard& shard) -> const Counter& { return shard.bytesSent; })) + "\n";
  Family(out, "minihub_config_open_connections", "gauge", "Connections open now.");
  out += "minihub_config_open_connections " + std::to_string(openConnections_.load(std::memory_order_relaxed)) + "\n";
  Family(out, "minihub_config_store_errors_total", "counter", "Store operations that failed.");
  out += "minihub_config_store_errors_total " + std::to_string(storeErrors_.load(std::memory_order_relaxed)) + "\n";
}

}  // namespace mh::config_server
