#pragma once
// The hub scene "MainMenu": totals, cards, random challenge, settings, the in-game overlay,
// result panels, the loading overlay and the drivers of the catalogue.
#include <vector>

#include "content/Catalogue.h"
#include "platform/core/World.h"

namespace mh::content {

void BuildHubScene(World& world, const std::vector<GameEntry>& catalogue, bool developer = false);

// Object names the simulator and tests press.
inline constexpr const char* kRandomButton = "RandomChallenge";
inline constexpr const char* kSettingsButton = "SettingsButton";
inline constexpr const char* kHomeButton = "HomeButton";
inline constexpr const char* kSkipButton = "SkipButton";
inline constexpr const char* kNextButton = "NextButton";
inline constexpr const char* kDoubleButton = "DoubleRewardButton";
inline constexpr const char* kWinHomeButton = "WinHomeButton";
inline constexpr const char* kTryAgainButton = "TryAgainButton";
inline constexpr const char* kLoseHomeButton = "LoseHomeButton";
std::string CardButtonName(GameType type);  // "Card_SwapCup"

}  // namespace mh::content
