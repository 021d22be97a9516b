#pragma once
// One call that puts every simulated SDK back to its starting state (a new process):
// ad policies, seed, screens, call log, SDK initialisation and the analytics settings.
namespace mh::adsdk {
void ResetSimulatedSdks();
}
