#pragma once
// What an operator does to the served configuration, the same from the command line and from
// the HTTP API (and so the web console): publish a checked document to a share of the installs,
// promote a roll-out to everyone, roll back, list the history, compare two versions.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ConfigStore.h"
#include "DocumentRules.h"

namespace mh::config_server {

// A document the game could not read as meant: nothing was stored.
class DocumentRefused : public std::runtime_error {
 public:
  explicit DocumentRefused(ConfigRefusal refusal) : std::runtime_error(refusal.message), refusal_(std::move(refusal)) {}
  const ConfigRefusal& refusal() const { return refusal_; }

 private:
  ConfigRefusal refusal_;
};

struct Published {
  int version = 0;
  std::vector<std::string> warnings;
  int copyOf = 0;  // the version stored again (promote, rollback); 0 for a new document
};

// Checks `body` and stores it as the newest version for `rollout` percent of the installs.
// Throws DocumentRefused, or StoreError (a share outside 1..100 among them).
Published PublishDocument(ConfigStore& store, const AppKey& app, const std::string& body, const std::string& by,
                          int rollout = 100);
// Gives the version being rolled out to every install. Throws StoreError when none is.
Published PromoteRollout(ConfigStore& store, const AppKey& app, const std::string& by);
// Stores version `to` again for every install; without `to`, ends the roll-out going on (its
// installs get the fully rolled-out version again). Throws DocumentRefused, StoreError.
Published RollBack(ConfigStore& store, const AppKey& app, std::optional<int> to, const std::string& by);

// One line per change from `from` to `to`, by JSON pointer: "changed /a: 1 -> 2", "added /b: true",
// "removed /c: \"x\"". Texts that are not JSON are compared as wholes.
std::vector<std::string> DiffDocuments(const std::string& from, const std::string& to);

}  // namespace mh::config_server
