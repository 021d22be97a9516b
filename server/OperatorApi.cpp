/*
 * Answers the operators' calls by name: checks the method, decodes and checks the fields, and
 * passes the work to the store or the config operations. validate is answered first because it
 * needs neither an app nor the store, then apps, which covers them all; the other calls share one
 * check of b_id and platform. Failures thrown on the way become a status at the end: 422 for a
 * refused document, 409 for a refusal by the store, 503 for a storage error.
 */
#include "OperatorApi.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "ConfigOperations.h"
#include "ContentHash.h"
#include "FormDecoding.h"

namespace mh::config_server {
namespace {

using nlohmann::json;

ServerResponse Json(int status, const json& body) {
  ServerResponse r;
  r.status = status;
  r.contentType = "application/json";
  // Text that is not valid UTF-8 gets replacement characters; with the default handler dump would
  // throw instead.
  r.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
  r.headers.emplace_back("Cache-Control", "no-store");
  return r;
}

ServerResponse Error(int status, const std::string& message) { return Json(status, {{"error", message}}); }

// Takes the whole text or nothing: "12" gives 12 and "-1" gives -1, while "12x", "+5", an empty or
// missing field and a number too big for an int give nothing. Ranges are left to the caller.
std::optional<int> Integer(const std::string* text) {
  if (!text || text->empty()) return std::nullopt;
  int n = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
  if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return n;
}

struct Call {
  std::string name;  // "publish", ...
  FormFields fields;
};

// Size and hash are worked out from each stored body on every call, so the cost grows with the
// total size of the history.
json HistoryJson(const std::vector<StoredDocument>& rows) {
  json list = json::array();
  for (const StoredDocument& d : rows) {
    list.push_back({{"version", d.version},
                    {"time", d.createdAt},
                    {"bytes", d.body.size()},
                    {"sha256", Sha256Hex(d.body)},
                    {"by", d.pushedBy},
                    {"rollout", d.rollout},
                    {"note", d.note}});
  }
  return list;
}

json Changes(const std::vector<std::string>& lines) { return json(lines); }

}  // namespace

ServerResponse HandleOperatorRequest(ConfigStore& store, const ServerRequest& request, const std::string& by) {
  const std::size_t q = request.target.find('?');
  const std::string path = request.target.substr(0, q);
  // Relies on the caller having matched the prefix: "/api/config/history?b_id=x" gives "history",
  // while a path shorter than the prefix would make substr throw.
  const std::string name = path.substr(std::string("/api/config/").size());
  const bool post = request.method == "POST";
  const bool get = request.method == "GET" || request.method == "HEAD";
  const bool writes = name == "validate" || name == "publish" || name == "promote" || name == "rollback";
  const bool reads = name == "apps" || name == "history" || name == "version" || name == "diff";
  // The name comes from the request, so at most 40 characters of it are echoed.
  if (!writes && !reads) return Error(404, "no such call: " + name.substr(0, 40));
  if ((writes && !post) || (reads && !get)) {
    ServerResponse r = Error(405, "Method Not Allowed");
    r.headers.emplace_back("Allow", writes ? "POST" : "GET");
    return r;
  }
  const auto fields = DecodeForm(
      writes ? std::string_view(request.body)
             : (q == std::string::npos ? std::string_view() : std::string_view(request.target).substr(q + 1)));
  if (!fields) return Error(400, "badly encoded form");
  // FindField points into `fields`, which lives to the end of the function, so `data` can still be
  // used by publish far below.
  const std::string* data = FindField(*fields, "data");
  if (name == "validate") {
    if (!data) return Error(400, "missing field data");
    const CheckedConfig checked = CheckConfigDocument(*data);
    if (checked.refusal) return Json(422, {{"error", checked.refusal->message}, {"path", checked.refusal->path}});
    return Json(200, {{"warnings", checked.warnings}});
  }
  try {
    if (name == "apps") {
      json list = json::array();
      for (const auto& [app, live] : store.LiveOfEveryApp()) {
        // Relies on every listed app having at least one of the two; the one being rolled out wins
        // when both are there.
        const StoredDocument& newest = live.staged ? *live.staged : *live.full;
        list.push_back({{"b_id", app.bundleId},
                        {"platform", app.platform},
                        {"version", newest.version},
                        {"rollout", newest.rollout}});
      }
      return Json(200, list);
    }
    const std::string* bundleId = FindField(*fields, "b_id");
    const std::string* platform = FindField(*fields, "platform");
    if (!bundleId || !IsValidBundleId(*bundleId)) return Error(400, "missing or bad b_id");
    if (!platform || !IsValidPlatform(*platform)) return Error(400, "missing or bad platform (Google or Apple)");
    const AppKey app{*bundleId, *platform};
    if (name == "history") return Json(200, HistoryJson(store.History(app)));
    if (name == "version") {
      const auto version = Integer(FindField(*fields, "version"));
      if (!version) return Error(400, "missing or bad version");
      const auto doc = store.Version(app, *version);
      if (!doc) return Error(404, "no version " + std::to_string(*version));
      ServerResponse r;
      r.contentType = "application/json";
      // The stored text goes out without being parsed and written again, so its SHA-256 matches
      // the one that history lists.
      r.body = doc->body;
      r.headers.emplace_back("Cache-Control", "no-store");
      return r;
    }
    if (name == "diff") {
      const auto from = Integer(FindField(*fields, "from")), to = Integer(FindField(*fields, "to"));
      if (!from || !to) return Error(400, "missing or bad from or to");
      const auto a = store.Version(app, *from), b = store.Version(app, *to);
      // When both versions are missing, the answer names `from`.
      if (!a || !b) return Error(404, "no version " + std::to_string(a ? *to : *from));
      return Json(200, {{"from", a->body}, {"to", b->body}, {"changes", Changes(DiffDocuments(a->body, b->body))}});
    }
    Published published;
    if (name == "publish") {
      if (!data) return Error(400, "missing field data");
      const std::string* share = FindField(*fields, "rollout");
      // Leaving the field out means 100, a full roll-out. A field that is there but empty or not a
      // number is refused and not taken as 100.
      const auto rollout = share ? Integer(share) : std::optional<int>(100);
      if (!rollout || *rollout < 1 || *rollout > 100) return Error(400, "rollout is a percentage, 1 to 100");
      published = PublishDocument(store, app, *data, by, *rollout);
    } else if (name == "promote") {
      published = PromoteRollout(store, app, by);
    } else {
      // Only rollback is left here, as the other names were answered above or turned away. Without
      // `to`, RollBack is given an empty version; a `to` that is there but empty is a 400.
      const std::string* to = FindField(*fields, "to");
      const auto version = to ? Integer(to) : std::nullopt;
      if (to && !version) return Error(400, "bad version to roll back to");
      published = RollBack(store, app, version, by);
    }
    // The three writes share this answer, so promote and rollback carry a warnings list as well.
    ServerResponse r = Json(200, {{"version", published.version}, {"warnings", published.warnings}});
    r.logNote = "by " + by;
    return r;
  } catch (const DocumentRefused& e) {
    ServerResponse r = Json(422, {{"error", e.refusal().message}, {"path", e.refusal().path}});
    r.logNote = "by " + by;
    return r;
  } catch (const StoreRefusal& e) {
    return Error(409, e.what());
  } catch (const StoreError&) {
    // The error's own text is left out of the answer. One second is also the pause
    // PostgresConfigStore keeps between attempts to connect after a failure.
    ServerResponse r = Error(503, "Storage unavailable");
    r.headers.emplace_back("Retry-After", "1");
    return r;
  }
}

}  // namespace mh::config_server
