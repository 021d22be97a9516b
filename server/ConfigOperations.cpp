/*
 * Each operation that stores a document reads what it needs from the ConfigStore, throws if a
 * precondition fails, and only then asks for one new version. Publishing and rolling back run the
 * text through Checked first, so a refused document is not stored; promoting stores the staged
 * text again as it is. Promote and rollback report in copyOf which version was stored again.
 * DiffDocuments stands apart and works on two texts without a store.
 */
#include "ConfigOperations.h"

#include "ads/config/JsonLimits.h"

namespace mh::config_server {
namespace {

// Hands `body` back so that the check can sit inside the call to Put: arguments are evaluated
// before the call, so a refusal throws before anything is written.
const std::string& Checked(const std::string& body, Published& published) {
  CheckedConfig checked = CheckConfigDocument(body);
  if (checked.refusal) throw DocumentRefused(*checked.refusal);
  published.warnings = std::move(checked.warnings);
  return body;
}

std::string Described(const nlohmann::json& value) {
  std::string text = value.dump();
  return text.size() > 200 ? text.substr(0, 200) + "..." : text;
}

}  // namespace

Published PublishDocument(ConfigStore& store, const AppKey& app, const std::string& body, const std::string& by,
                          int rollout) {
  Published published;
  published.version = store.Put(app, Checked(body, published), "", by, rollout);
  return published;
}

Published PromoteRollout(ConfigStore& store, const AppKey& app, const std::string& by) {
  const LiveDocuments live = store.Live(app);
  if (!live.staged) throw StoreRefusal("no roll-out going on for " + app.bundleId + " " + app.platform);
  Published published;
  published.version =
      store.Put(app, live.staged->body, "promote of version " + std::to_string(live.staged->version), by, 100);
  published.copyOf = live.staged->version;
  return published;
}

Published RollBack(ConfigStore& store, const AppKey& app, std::optional<int> to, const std::string& by) {
  if (!to) {
    const LiveDocuments live = store.Live(app);
    if (!live.staged) throw StoreRefusal("no roll-out going on: name the version to restore");
    if (!live.full) throw StoreRefusal("no fully rolled-out version to go back to: name the version to restore");
    // With version 4 fully rolled out and 5 staged, leaving out `to` restores 4.
    to = live.full->version;
  }
  const auto old = store.Version(app, *to);
  if (!old) throw StoreRefusal("no version " + std::to_string(*to) + " for " + app.bundleId + " " + app.platform);
  Published published;
  // An old version stored before the checks existed may be one the game cannot read.
  Checked(old->body, published);
  published.version = store.Rollback(app, *to, by);
  published.copyOf = *to;
  return published;
}

std::vector<std::string> DiffDocuments(const std::string& from, const std::string& to) {
  const auto a = TessaroStudio::ParseJsonWithin(from), b = TessaroStudio::ParseJsonWithin(to);
  if (!a || !b) {
    if (from == to) return {};
    return {"changed (not JSON): " + std::to_string(from.size()) + " bytes -> " + std::to_string(to.size()) + " bytes"};
  }
  std::vector<std::string> lines;
  // The patch leads from `a` to `b` and carries only new values, so old ones are looked up in `a`.
  // Texts that differ only in white space give no lines.
  for (const nlohmann::json& op : nlohmann::json::diff(*a, *b)) {
    const std::string kind = op.at("op").get<std::string>();
    const std::string path = op.at("path").get<std::string>();
    const nlohmann::json::json_pointer pointer(path);
    if (kind == "replace") {
      lines.push_back("changed " + path + ": " + Described(a->at(pointer)) + " -> " + Described(op.at("value")));
    } else if (kind == "add") {
      lines.push_back("added " + path + ": " + Described(op.at("value")));
    } else if (kind == "remove") {
      lines.push_back("removed " + path + ": " + Described(a->at(pointer)));
    }
  }
  return lines;
}

}  // namespace mh::config_server
