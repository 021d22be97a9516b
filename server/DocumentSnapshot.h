#pragma once
// The newest configuration document of each app and platform, held in memory for the fetch.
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
  std::string etag;
  std::shared_ptr<const std::string> body;
};

class DocumentSnapshot {
 public:
  DocumentSnapshot();

  std::shared_ptr<const CachedDocument> Find(const AppKey& app) const;
  // Takes the store's newest documents. Ids only grow, so an entry newer than the one given
  // (stored meanwhile by another thread) is kept.
  void Merge(const std::vector<std::pair<AppKey, StoredDocument>>& newest);

  static std::string ETagOf(std::int64_t id);

 private:
  using Map = std::unordered_map<std::string, std::shared_ptr<const CachedDocument>>;
  void Publish(std::shared_ptr<const Map> map);

  const std::uint64_t instance_;
  std::atomic<std::uint64_t> generation_{1};
  mutable std::mutex mutex_;
  std::shared_ptr<const Map> map_;
};

}  // namespace mh::config_server
