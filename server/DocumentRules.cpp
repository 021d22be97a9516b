#include "DocumentRules.h"

namespace mh::config_server {

int JsonNestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

CheckedDocument CheckDocument(std::string_view text, const std::string& what) {
  CheckedDocument checked;
  if (text.size() > kMaxDocumentBytes) {
    checked.refusal = what + " is larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
    return checked;
  }
  if (JsonNestingDepth(text) > kMaxDocumentDepth) {
    checked.refusal = what + " is nested deeper than " + std::to_string(kMaxDocumentDepth) + " levels";
    return checked;
  }
  checked.json = nlohmann::json::parse(text, nullptr, false);
  if (checked.json.is_discarded()) {
    checked.refusal = what + " is not valid JSON";
  } else if (!checked.json.is_object()) {
    checked.refusal = what + " is not a JSON object";
  }
  return checked;
}

}  // namespace mh::config_server
