#pragma once
// The "AdConsole" scene: the ad test console, with the live state a tester needs (each
// registered adapter, what is loaded, the retry counters, the last line of each network).
#include "platform/core/World.h"

namespace mh::content {

void BuildAdConsoleScene(World& world);
// Starts remembering what each ad network logs (the console shows it); once per process.
void WatchAdNetworkLog();

inline constexpr const char* kAdConsoleScene = "AdConsole";
inline constexpr const char* kConsoleInput = "PlacementInput";
inline constexpr const char* kConsoleMechanism = "MechanismDropdown";
inline constexpr const char* kConsoleStatus = "AdapterStatus";

}  // namespace mh::content
