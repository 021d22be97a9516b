/*
 * Checks documents before they are accepted, reporting a problem in `refusal` rather than by
 * throwing one of its own. The two checks share the size limit and differ in what reads the text.
 */
#include "DocumentRules.h"

#include "ads/config/JsonLimits.h"
#include "ads/config/RemoteConfigCheck.h"

namespace mh::config_server {

CheckedDocument CheckDocument(std::string_view text, const std::string& what) {
  CheckedDocument checked;
  // Size is tested before parsing, so an oversized text costs no parse; exactly kMaxDocumentBytes
  // still passes.
  if (text.size() > kMaxDocumentBytes) {
    checked.refusal = what + " is larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
    return checked;
  }
  std::string error;
  auto json = TessaroStudio::ParseJsonWithin(text, &error);
  if (!json) {
    checked.refusal = what + " cannot be read: " + error;
    return checked;
  }
  checked.json = std::move(*json);
  // `json` stays filled on this refusal, so callers must test `refusal`, not `json`.
  if (!checked.json.is_object()) {
    checked.refusal = what + " is not a JSON object";
  }
  return checked;
}

CheckedConfig CheckConfigDocument(std::string_view text) {
  CheckedConfig checked;
  if (text.size() > kMaxDocumentBytes) {
    checked.refusal = {"the document is larger than " + std::to_string(kMaxDocumentBytes) + " bytes", ""};
    return checked;
  }
  TessaroStudio::RemoteConfigCheck check = TessaroStudio::CheckRemoteConfig(text);
  if (check.problem) checked.refusal = {check.problem->message, check.problem->path};
  // Warnings are passed on even when the document is refused.
  checked.warnings = std::move(check.warnings);
  return checked;
}

}  // namespace mh::config_server
