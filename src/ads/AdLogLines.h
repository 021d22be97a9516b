#pragma once
// The manager's log lines: severity in rich-text colour tags, the network in blue.
#include <string>

namespace TessaroStudio::loglines {

inline constexpr const char* kSuccess = "<color=green><b>SUCCESS:</b></color> ";
inline constexpr const char* kWarning = "<color=yellow><b>WARNING:</b></color> ";
inline constexpr const char* kError = "<color=red><b>ERROR:</b></color> ";

inline std::string Blue(const std::string& text) { return "<color=blue>" + text + "</color>"; }
inline std::string At(int index) { return " at scene index " + std::to_string(index); }

// "SUCCESS: Showing banner ad <class> at scene index 0" (what = "Showing banner ad").
inline std::string Success(const std::string& what, const std::string& cls, int index) {
  return kSuccess + what + " " + Blue(cls) + At(index);
}
// "ERROR: Couldn't find banner ad network <value> at scene index 0" (what = "banner ad network").
inline std::string NotFound(const std::string& what, const std::string& value, int index) {
  return std::string(kError) + "Couldn't find " + what + " " + Blue(value) + At(index);
}
// "WARNING: Couldn't load interstitial ad network <class> at scene index 1. Trying for another network".
inline std::string NotReady(const std::string& what, const std::string& cls, int index) {
  return std::string(kWarning) + "Couldn't load " + what + " " + Blue(cls) + At(index) + ". Trying for another network";
}
// "ERROR: Exception Occured during showing banner ad network <class>. Exeption: <error>".
inline std::string Failure(const std::string& during, const std::string& cls, const std::string& error) {
  return std::string(kError) + "Exception Occured during " + during + " " + Blue(cls) + ". Exeption: " + error;
}

}  // namespace TessaroStudio::loglines
