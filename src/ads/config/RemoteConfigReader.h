#pragma once
// Applies the configuration server's document to the manager's configuration, key by key.
#include <stdexcept>
#include <string>
#include <string_view>

#include "ads/config/AdTypes.h"
#include "build_settings.h"

namespace TessaroStudio {

// A document that cannot be read: not JSON (or nested deeper than kMaxJsonDepth), a "hide_ads"
// that is not an integer, or a "hide_ads" without a numeric "serving_affected_version". Start-up
// ends where this is raised. The message describes bad values without quoting them whole.
class RemoteConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads `document` into `config`. An empty document changes nothing. Keys that are absent (or
// JSON null) leave their fields as they are; values that do not name a value of their
// enumeration fall back to that key's default. `appVersion` is the app's own version text,
// compared with "serving_affected_version" by the hide-ads rule. Throws RemoteConfigError.
void ApplyRemoteConfig(AdsConfiguration& config, std::string_view document,
                       std::string_view appVersion = mh::build::kAppVersion);

}  // namespace TessaroStudio
