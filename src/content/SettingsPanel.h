#pragma once
// The settings popup of the hub: the sound, music and vibration switches and the three
// outside pages, behind a gear button.
#include <string>

#include "platform/core/World.h"

namespace mh::content {

// Adds the gear button to `hubScreen` and the popup on its own canvas.
// With `developer`, the panel also leads to the ad test console.
void BuildSettings(World& world, GameObject& hubScreen, const std::string& gearButtonName, bool developer);

inline constexpr const char* kSettingsPopup = "SettingsPopup";
inline constexpr const char* kSettingsClose = "SettingsClose";
inline constexpr const char* kAdConsoleButton = "AdConsoleButton";

}  // namespace mh::content
