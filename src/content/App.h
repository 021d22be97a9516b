#pragma once
// Starting the app: the same for the desktop game and the headless simulator.
#include <optional>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "platform/core/World.h"

namespace mh::content {

struct AppOptions {
  std::string dataDir;       // empty: the player's data folder
  bool offline = false;      // the device reports no network
  std::string configServer;  // empty: the build's address
  std::string adsPolicy;     // simulated ad networks' behaviour ("" = defaults)
  std::string micFile;       // a WAV file as the microphone (the front-end installs it)
  bool developer = false;    // the settings panel leads to the ad test console
  bool desktop = false;      // a real desktop: browser, network interfaces (else headless)
  bool syncPrefs = true;     // each progress write reaches the disk (off: it survives a crash of the program)
  std::optional<std::vector<GameEntry>> catalogue;  // tests replace the shipped games
};

// Sets up preferences, device, analytics and ad simulation, registers the scenes and
// opens the splash. Returns false with a message when an option is unusable.
bool StartApp(World& world, const AppOptions& options, std::string* error);

// The catalogue the running app was started with.
const std::vector<GameEntry>& ActiveCatalogue();
const GameEntry* ActiveEntry(GameType type);

inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kHubScene = "MainMenu";

}  // namespace mh::content
