/*
 * Tries a document out by running ApplyRemoteConfig on a scratch AdsConfiguration that is then
 * dropped, and turns what comes back into a verdict. Empty text and JSON that is not an object,
 * which the reader lets through, are refused beforehand. A RemoteConfigError, or else the first
 * fallback finding, sets the problem; unknown keys become warnings.
 */
#include "ads/config/RemoteConfigCheck.h"

#include "ads/config/JsonLimits.h"

namespace TessaroStudio {
namespace {

std::string Where(const std::string& path) { return path.empty() ? "the document" : path; }

}  // namespace

RemoteConfigCheck CheckRemoteConfig(std::string_view document) {
  RemoteConfigCheck check;
  // The reader takes an empty text for "nothing fetched", and any JSON value for a document; what
  // is served must be an object.
  const std::optional<nlohmann::json> parsed = document.empty() ? std::nullopt : ParseJsonWithin(document);
  // Text that does not parse gets past this test and the next one; ApplyRemoteConfig then throws
  // with the parse reason and an empty path, which Where words as "the document".
  if (parsed && !parsed->is_object()) {
    check.problem = {"the document must be a JSON object, not " + DescribeJsonValue(*parsed), "", "a JSON object"};
    return check;
  }
  if (document.empty()) {
    check.problem = {"the document is empty", "", "a JSON object"};
    return check;
  }
  std::vector<RemoteConfigFinding> findings;
  AdsConfiguration config;
  try {
    ApplyRemoteConfig(config, document, mh::build::kAppVersion, &findings);
  } catch (const RemoteConfigError& e) {
    check.problem = {Where(e.path()) + ": " + e.what() + " (expected " + e.expected() + ")", e.path(), e.expected()};
    return check;
  }
  for (const RemoteConfigFinding& f : findings) {
    if (f.kind == RemoteConfigFinding::Kind::UnknownKey) {
      check.warnings.push_back(f.path + ": unknown key \"" + f.key + "\", kept but not read by this game");
    } else if (!check.problem) {
      check.problem = {f.path + ": \"" + f.key + "\" must be " + f.expected + ", not " + f.found, f.path, f.expected};
    }
  }
  return check;
}

}  // namespace TessaroStudio
