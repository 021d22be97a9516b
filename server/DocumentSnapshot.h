#pragma once
// What the fetch serves for each app and platform, held in memory: the newest fully rolled-out
// document and the one being rolled out, each with its content-hash ETag and made gzipped once.
// Readers share one immutable map: a thread takes the current map under a lock only when a
// writer has published a new one since its last look, so the read path of a hit takes no lock.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "ConfigStore.h"

namespace mh::config_server {

struct CachedDocument {
  std::int64_t id = 0;
  int version = 0;
  std::string etag;      // strong, quoted: the SHA-256 of the body
  std::string gzipEtag;  // the gzipped representation's own strong tag
  std::shared_ptr<const std::string> body;
  std::shared_ptr<const std::string> gzipped;
};

struct CachedApp {
  std::int64_t newestId = 0;
  std::shared_ptr<const CachedDocument> full;    // none before the first full roll-out
  std::shared_ptr<const CachedDocument> staged;  // none when no roll-out is going on
  int stagedRollout = 0;                         // percent of installs given `staged`
};

class DocumentSnapshot {
 public:
  DocumentSnapshot();

  std::shared_ptr<const CachedApp> Find(const AppKey& app) const;
  // Takes the store's live documents. Ids only grow, so an entry newer than the one given
  // (stored meanwhile by another thread) is kept.
  void Merge(const std::vector<std::pair<AppKey, LiveDocuments>>& live);
  // Every app in the snapshot, for the metrics.
  std::vector<std::pair<AppKey, std::shared_ptr<const CachedApp>>> All() const;
  std::size_t Size() const;

  static std::string ETagOf(const std::string& body);

 private:
  using Map = std::unordered_map<std::string, std::shared_ptr<const CachedApp>>;
  void Publish(std::shared_ptr<const Map> map);

  const std::uint64_t instance_;
  std::atomic<std::uint64_t> generation_{1};
  mutable std::mutex mutex_;
  std::shared_ptr<const Map> map_;
};

}  // namespace mh::config_server
