/*
 * Starts the app on a given world. StartApp checks the data folder, the art and the ad policy,
 * then sets up preferences, device, analytics and ads, and finally registers the scenes and loads
 * the splash. A failed check returns before preferences, the device or a scene is touched. The
 * catalogue is one shared static list, filled before the splash loads and read by the hub and
 * splash builders when they run.
 */
#include "content/App.h"

#include <filesystem>

#include "ads/ServerCommunicator.h"
#include "ads/TessaroAds.h"
#include "build_settings.h"
#include "content/AdConsoleScene.h"
#include "content/HubScene.h"
#include "content/SplashScene.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/adsdk/Firebase.h"
#include "platform/adsdk/SimulatedSdks.h"
#include "platform/device/DesktopDevice.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ArtCatalog.h"
#include "platform/ui/KeyboardFocus.h"
#include "shell/FirebaseAnalytics.h"

namespace mh::content {

namespace {
std::vector<GameEntry>& Active() {
  static std::vector<GameEntry> catalogue;
  return catalogue;
}
}  // namespace

const std::vector<GameEntry>& ActiveCatalogue() { return Active(); }

// The pointer leads into the shared list, so it goes stale when a later StartApp replaces the
// contents. A type that is not in the list gives nullptr.
const GameEntry* ActiveEntry(GameType type) {
  for (auto& e : Active())
    if (e.type == type) return &e;
  return nullptr;
}

bool StartApp(World& world, const AppOptions& options, std::string* error) {
  std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  // Judged by the result, not by ec: a folder that was already there passes, a path taken by a
  // plain file does not.
  if (!std::filesystem::is_directory(dataDir)) {
    if (error) *error = "cannot use data folder " + dataDir;
    return false;
  }
  std::string art, why;
  if (!ArtCatalog::LocateArtDir(&art, &why)) {
    if (error) *error = why;
    return false;
  }
  // A new app: the simulated SDKs and the analytics front start from scratch.
  adsdk::ResetSimulatedSdks();
  FirebaseAnalytics::isReady = false;
  if (!options.adsPolicy.empty()) {
    std::string why = adsdk::ParseAdPolicy(options.adsPolicy);
    if (!why.empty()) {
      if (error) *error = "--ads: " + why;
      return false;
    }
  }
  PlayerPrefs::SetStore(
      SqlitePrefs::Open(PrefsPath(dataDir), options.syncPrefs ? SqlitePrefs::Sync::Full : SqlitePrefs::Sync::Normal));
  if (options.desktop) {
    Device::Set(std::make_unique<DesktopDevice>(build::kBundleId, build::kAppVersion, options.offline));
  } else {
    auto device = std::make_unique<HeadlessDevice>(build::kBundleId, build::kAppVersion);
    device->reachable = !options.offline;
    Device::Set(std::move(device));
  }
  adsdk::firebase::AnalyticsSimulation::Get().dataDir = dataDir;
  if (!options.configServer.empty()) TessaroStudio::ServerCommunicator::SetLinkBase(options.configServer);
  // The window keeps drawing while the configuration is fetched; headless runs wait for it in
  // place, so their traces stay the same from run to run.
  TessaroStudio::TessaroAds::SetFetchOffFrameLoop(options.desktop);

  // Picture sizes come from the art files, headless or not, so layouts match the window.
  if (ArtCatalog::artDir() != art) ArtCatalog::Install(art);

  // Has to come before the splash loads below, since its builder counts these entries.
  Active() = options.catalogue ? *options.catalogue : ShippedCatalogue();
  world.scenes().Register(kSplashScene, [](World& w) { BuildSplashScene(w, Active().size()); });
  // Copied into the lambda by value, because the hub is built later, when options may be gone.
  bool dev = options.developer;
  world.scenes().Register(kHubScene, [dev](World& w) { BuildHubScene(w, Active(), dev); });
  world.scenes().Register(kAdConsoleScene, [](World& w) { BuildAdConsoleScene(w); });
  if (options.developer) WatchAdNetworkLog();
  world.System<KeyboardFocus>();
  world.scenes().LoadSceneNow(kSplashScene);
  return true;
}

}  // namespace mh::content
