#pragma once
// What the store accepts as a document, from a push or from `put`: a JSON object of at most
// kMaxDocumentBytes, nested no deeper than the ad package reads (kMaxJsonDepth).
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace mh::config_server {

inline constexpr std::size_t kMaxDocumentBytes = 1024 * 1024;

// The document parsed, or the reason it is refused ("... is not valid JSON", "... nested deeper
// than 64 levels", ...), naming it as `what`.
struct CheckedDocument {
  nlohmann::json json;
  std::optional<std::string> refusal;
};
CheckedDocument CheckDocument(std::string_view text, const std::string& what);

}  // namespace mh::config_server
