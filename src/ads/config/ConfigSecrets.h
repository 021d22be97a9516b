#pragma once
// The configuration document as it may be written to the log: the values of its secret keys
// ("sdk_key", "app_signature", at any depth) replaced by "***", everything else as it was.
#include <cstddef>
#include <string>
#include <string_view>

namespace TessaroStudio {

std::string MaskConfigSecrets(std::string_view document);

// The head of a fetched document as the log shows it: its first `limit` bytes, cut before masking
// so that no secret is cut free of its key, then masked and made printable; "..." when cut.
std::string LoggedBodyHead(std::string_view body, std::size_t limit);

}  // namespace TessaroStudio
