/*
 * Serves lookups from an immutable map that each thread remembers together with its generation.
 * Merge builds a changed copy under the mutex and Publish raises the generation, which sends each
 * thread back to the lock once, at its next Find.
 */
#include "DocumentSnapshot.h"

namespace mh::config_server {
namespace {

// Tells snapshots apart in the per-thread memory they share; 0 is left to mean none seen.
std::atomic<std::uint64_t> nextInstance{1};

// The separator keeps "ab" + "c" and "a" + "bc" apart.
std::string KeyOf(const AppKey& app) { return app.bundleId + '\n' + app.platform; }

std::shared_ptr<const CachedDocument> Cached(const StoredDocument& document) {
  auto cached = std::make_shared<CachedDocument>();
  cached->id = document.id;
  cached->etag = DocumentSnapshot::ETagOf(document.id);
  cached->body = std::make_shared<const std::string>(document.body);
  return cached;
}

// The map this thread saw last, and of which snapshot and generation it was.
struct SeenMap {
  std::uint64_t instance = 0;
  std::uint64_t generation = 0;
  // Untyped because Map is private to DocumentSnapshot; it still keeps the map alive.
  std::shared_ptr<const void> map;
};
thread_local SeenMap seen;

}  // namespace

DocumentSnapshot::DocumentSnapshot() : instance_(nextInstance++), map_(std::make_shared<const Map>()) {}

std::string DocumentSnapshot::ETagOf(std::int64_t id) { return "\"doc-" + std::to_string(id) + "\""; }

std::shared_ptr<const CachedDocument> DocumentSnapshot::Find(const AppKey& app) const {
  const std::uint64_t generation = generation_.load(std::memory_order_acquire);
  if (seen.instance != instance_ || seen.generation != generation) {
    std::lock_guard lock(mutex_);
    // The generation is read again under the lock so that it belongs to the map taken with it.
    seen = {instance_, generation_.load(std::memory_order_relaxed), map_};
  }
  const Map& map = *static_cast<const Map*>(seen.map.get());
  const auto it = map.find(KeyOf(app));
  return it == map.end() ? nullptr : it->second;
}

// The caller holds mutex_.
void DocumentSnapshot::Publish(std::shared_ptr<const Map> map) {
  map_ = std::move(map);
  generation_.fetch_add(1, std::memory_order_release);
}

void DocumentSnapshot::Merge(const std::vector<std::pair<AppKey, StoredDocument>>& newest) {
  std::lock_guard lock(mutex_);
  std::shared_ptr<Map> map;
  for (const auto& [app, document] : newest) {
    const std::string key = KeyOf(app);
    const auto old = map_->find(key);
    if (old != map_->end() && old->second->id >= document.id) continue;
    // Copied once, at the first newer document; if there is none, nothing is published.
    if (!map) map = std::make_shared<Map>(*map_);
    (*map)[key] = Cached(document);
  }
  if (map) Publish(std::move(map));
}

}  // namespace mh::config_server
