/*
 * Stores the microphone index, sensitivity and threshold in the player preferences. The two float
 * setters log an error for a value out of range and keep the stored one.
 */
#include "voice/PlayerPrefsManager.h"

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace mh {

// The index is not checked here; MicInput::Start compares it with its device list.
void PlayerPrefsManager::SetMicrophone(int mic) { PlayerPrefs::SetInt(MICROPHONE_KEY, mic); }
int PlayerPrefsManager::GetMicrophone() { return PlayerPrefs::GetInt(MICROPHONE_KEY, 0); }

// Written as "inside the range" so that NaN is refused too.
void PlayerPrefsManager::SetSensitivity(float sensitivity) {
  if (sensitivity >= 1 && sensitivity <= 500)
    PlayerPrefs::SetFloat(SENSITIVITY_KEY, sensitivity);
  else
    Log::Error("Sensitivity out of range");
}
// The default 0 lies outside the accepted 1 to 500, so it marks a value SetSensitivity never
// stored.
float PlayerPrefsManager::GetSensitivity() { return PlayerPrefs::GetFloat(SENSITIVITY_KEY, 0); }

void PlayerPrefsManager::SetThreshold(float threshold) {
  if (threshold >= 0 && threshold <= 1)
    PlayerPrefs::SetFloat(THRESHOLD_KEY, threshold);
  else
    Log::Error("Threshold out of range");
}
float PlayerPrefsManager::GetThreshold() { return PlayerPrefs::GetFloat(THRESHOLD_KEY, 0); }

}  // namespace mh
