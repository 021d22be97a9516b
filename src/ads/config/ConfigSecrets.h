#pragma once
// The configuration document as it may be written to the log: the values of its secret keys
// ("sdk_key", "app_signature", at any depth) replaced by "***", everything else as it was.
#include <string>
#include <string_view>

namespace TessaroStudio {

std::string MaskConfigSecrets(std::string_view document);

}  // namespace TessaroStudio
