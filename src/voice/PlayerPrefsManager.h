#pragma once
// The stored voice settings: the chosen microphone, the sensitivity and the pitch threshold.
#include <string>

namespace mh {

class PlayerPrefsManager {
 public:
  static constexpr const char* MICROPHONE_KEY = "microphone";
  static constexpr const char* SENSITIVITY_KEY = "sensitivity";
  static constexpr const char* THRESHOLD_KEY = "threshold";

  static void SetMicrophone(int mic);
  static int GetMicrophone();
  // 1 to 500; anything else is refused with "Sensitivity out of range".
  static void SetSensitivity(float sensitivity);
  static float GetSensitivity();
  // 0 to 1; anything else is refused with "Threshold out of range".
  static void SetThreshold(float threshold);
  static float GetThreshold();
};

}  // namespace mh
