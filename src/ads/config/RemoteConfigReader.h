#pragma once
// Applies the configuration server's document to the manager's configuration, key by key.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ads/config/AdTypes.h"
#include "build_settings.h"

namespace TessaroStudio {

// A document that cannot be read: not JSON (or nested deeper than kMaxJsonDepth), a "hide_ads"
// that is not an integer, or a "hide_ads" without a numeric "serving_affected_version". Start-up
// ends where this is raised. The message describes bad values without quoting them whole; path()
// is the JSON pointer of the value at fault ("" for the whole text), expected() what it must be.
class RemoteConfigError : public std::runtime_error {
 public:
  RemoteConfigError(const std::string& message, std::string path = "", std::string expected = "")
      : std::runtime_error(message), path_(std::move(path)), expected_(std::move(expected)) {}
  const std::string& path() const { return path_; }
  const std::string& expected() const { return expected_; }

 private:
  std::string path_, expected_;
};

// What the reader met on its way that did not end the reading: a value it could not use and
// replaced by its key's default (or treated as absent), or a key it does not know and ignored.
struct RemoteConfigFinding {
  enum class Kind { Fallback, UnknownKey };
  Kind kind = Kind::Fallback;
  std::string path;      // JSON pointer of the value: "/scenes/0/banner_ad"
  std::string key;       // its key, or its index in an array
  std::string expected;  // "a name of BannerAdNetwork (None, Admob, Applovin, Facebook)"
  std::string found;     // a description of the value, never the whole of it
};

// Reads `document` into `config`. An empty document changes nothing. Keys that are absent (or
// JSON null) leave their fields as they are; values that do not name a value of their
// enumeration fall back to that key's default. `appVersion` is the app's own version text,
// compared with "serving_affected_version" by the hide-ads rule. Throws RemoteConfigError. When
// `findings` is given, every fallback and every ignored key is added to it (the reading itself
// is the same).
void ApplyRemoteConfig(AdsConfiguration& config, std::string_view document,
                       std::string_view appVersion = mh::build::kAppVersion,
                       std::vector<RemoteConfigFinding>* findings = nullptr);

}  // namespace TessaroStudio
