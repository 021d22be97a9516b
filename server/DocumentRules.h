#pragma once
// What the store accepts. An app-data document (the app's push): a JSON object of at most
// kMaxDocumentBytes, nested no deeper than the ad package reads (kMaxJsonDepth). A configuration
// document (what the fetch serves): the same limits, and what the game's own reader reads
// without an error or a fallback (CheckRemoteConfig).
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mh::config_server {

inline constexpr std::size_t kMaxDocumentBytes = 1024 * 1024;

// The document parsed, or the reason it is refused ("... is not valid JSON", "... nested deeper
// than 64 levels", ...), naming it as `what`.
struct CheckedDocument {
  nlohmann::json json;
  std::optional<std::string> refusal;
};
CheckedDocument CheckDocument(std::string_view text, const std::string& what);

struct ConfigRefusal {
  std::string message;  // one line: where, what is wrong, what was expected
  std::string path;     // JSON pointer of the value at fault; "" for the whole document
};
struct CheckedConfig {
  std::optional<ConfigRefusal> refusal;
  std::vector<std::string> warnings;  // keys the game does not read (kept)
};
CheckedConfig CheckConfigDocument(std::string_view text);

}  // namespace mh::config_server
