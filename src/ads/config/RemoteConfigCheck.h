#pragma once
// Whether a configuration document is fit to be served: it is read by the game's own reader
// (ApplyRemoteConfig), and refused when that reading fails or has to fall back on a default for a
// value it cannot use. Keys the reader does not know are kept (a newer game may read them) and
// listed as warnings.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/config/RemoteConfigReader.h"

namespace TessaroStudio {

struct RemoteConfigProblem {
  std::string message;   // one line: what is wrong, where, and what was expected
  std::string path;      // JSON pointer of the value at fault ("" for the whole document)
  std::string expected;  // what the value must be
};

struct RemoteConfigCheck {
  std::optional<RemoteConfigProblem> problem;  // none: the document may be served
  std::vector<std::string> warnings;           // one line per ignored key
};

RemoteConfigCheck CheckRemoteConfig(std::string_view document);

}  // namespace TessaroStudio
