/*
 * Turns the store's live documents into ready-to-send copies and lets many threads look them up at
 * once. Merge prepares the entries that changed, writes them into a copy of the current map and
 * hands it to Publish, which swaps it in and raises generation_. Find compares that number with
 * the one its thread remembers and goes to mutex_ only when they differ. A published map is not
 * altered again, so a reader may go on using an old one meanwhile.
 */
#include "DocumentSnapshot.h"

#include <zlib.h>

#include "ContentHash.h"

namespace mh::config_server {
namespace {

// Counts from 1, so the 0 in a thread's first SeenMap matches no snapshot. A snapshot built at the
// address of a destroyed one is still told apart from it.
std::atomic<std::uint64_t> nextInstance{1};

std::string KeyOf(const AppKey& app) { return app.bundleId + '\n' + app.platform; }

AppKey AppOf(const std::string& key) {
  const auto cut = key.find('\n');
  // The cut is at the first line break, so the pair comes back unchanged only if the bundle id
  // holds none.
  return {key.substr(0, cut), key.substr(cut + 1)};
}

std::string Gzip(const std::string& body) {
  z_stream z{};
  // windowBits 15 + 16: a gzip header and trailer instead of zlib's.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // deflateBound gives room for the whole output, so one deflate call with Z_FINISH can end the
  // stream. A failure yields an empty string, which Cached takes as no gzipped form.
  std::string out(deflateBound(&z, body.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  z.avail_in = static_cast<uInt>(body.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return rc == Z_STREAM_END ? out : std::string();
}

std::shared_ptr<const CachedDocument> Cached(const StoredDocument& document) {
  auto cached = std::make_shared<CachedDocument>();
  cached->id = document.id;
  cached->version = document.version;
  const std::string hash = Sha256Hex(document.body);
  cached->etag.append("\"").append(hash).append("\"");
  cached->gzipEtag.append("\"").append(hash).append("-gzip\"");
  cached->body = std::make_shared<const std::string>(document.body);
  std::string gzipped = Gzip(document.body);
  // A document that does not shrink is sent as it is.
  if (!gzipped.empty() && gzipped.size() < document.body.size()) {
    cached->gzipped = std::make_shared<const std::string>(std::move(gzipped));
  }
  return cached;
}

std::int64_t NewestId(const LiveDocuments& live) {
  std::int64_t id = 0;
  if (live.full) id = std::max(id, live.full->id);
  if (live.staged) id = std::max(id, live.staged->id);
  return id;
}

// The map this thread saw last, and of which snapshot and generation it was.
struct SeenMap {
  std::uint64_t instance = 0;
  std::uint64_t generation = 0;
  std::shared_ptr<const void> map;
};
thread_local SeenMap seen;

}  // namespace

DocumentSnapshot::DocumentSnapshot() : instance_(nextInstance++), map_(std::make_shared<const Map>()) {}

std::string DocumentSnapshot::ETagOf(const std::string& body) {
  std::string tag;
  tag.append("\"").append(Sha256Hex(body)).append("\"");
  return tag;
}

std::shared_ptr<const CachedApp> DocumentSnapshot::Find(const AppKey& app) const {
  const std::uint64_t generation = generation_.load(std::memory_order_acquire);
  if (seen.instance != instance_ || seen.generation != generation) {
    std::lock_guard lock(mutex_);
    // The generation is read again under the lock, so it belongs to the map taken with it. The
    // slot also keeps an old map alive until this thread looks again.
    seen = {instance_, generation_.load(std::memory_order_relaxed), map_};
  }
  const Map& map = *static_cast<const Map*>(seen.map.get());
  const auto it = map.find(KeyOf(app));
  return it == map.end() ? nullptr : it->second;
}

std::vector<std::pair<AppKey, std::shared_ptr<const CachedApp>>> DocumentSnapshot::All() const {
  std::shared_ptr<const Map> map;
  {
    std::lock_guard lock(mutex_);
    map = map_;
  }
  std::vector<std::pair<AppKey, std::shared_ptr<const CachedApp>>> all;
  for (const auto& [key, app] : *map) all.emplace_back(AppOf(key), app);
  return all;
}

std::size_t DocumentSnapshot::Size() const {
  std::lock_guard lock(mutex_);
  return map_->size();
}

void DocumentSnapshot::Publish(std::shared_ptr<const Map> map) {
  map_ = std::move(map);
  // Merge holds mutex_ here. The number rises after the map is in place, so a reader that notices
  // it and takes the lock gets this map or a later one.
  generation_.fetch_add(1, std::memory_order_release);
}

void DocumentSnapshot::Merge(const std::vector<std::pair<AppKey, LiveDocuments>>& live) {
  std::lock_guard lock(mutex_);
  std::shared_ptr<Map> map;
  for (const auto& [app, documents] : live) {
    const std::string key = KeyOf(app);
    const std::int64_t newest = NewestId(documents);
    const auto old = map_->find(key);
    // With id 7 held, a given 7 or 5 is skipped and a 9 replaces the entry.
    if (old != map_->end() && old->second->newestId >= newest) continue;
    auto cached = std::make_shared<CachedApp>();
    cached->newestId = newest;
    // A document already held (the full version that stays while a roll-out starts) is reused.
    auto reuse = [&](const StoredDocument& d) -> std::shared_ptr<const CachedDocument> {
      if (old != map_->end()) {
        for (const auto& held : {old->second->full, old->second->staged}) {
          if (held && held->id == d.id) return held;
        }
      }
      return Cached(d);
    };
    if (documents.full) cached->full = reuse(*documents.full);
    if (documents.staged) {
      cached->staged = reuse(*documents.staged);
      cached->stagedRollout = documents.staged->rollout;
    }
    // The copy is made at the first real change, so a merge that brings nothing new publishes
    // nothing. Because map_ stays untouched until Publish, `old` remains valid.
    if (!map) map = std::make_shared<Map>(*map_);
    (*map)[key] = std::move(cached);
  }
  if (map) Publish(std::move(map));
}

}  // namespace mh::config_server
