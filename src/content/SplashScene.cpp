/*
 * Builds the first scene: the camera, the services for sound, scene loading, ads, analytics and
 * network checks, and the splash picture with its progress bar. The services are made before the
 * splash UI, each on a root object of its own, apart from the splash canvas. The Splash component
 * gets the bar and drives what follows.
 */
#include "content/SplashScene.h"

#include "ads/TessaroAds.h"
#include "content/ShellWidgets.h"
#include "content/SoundAssignments.h"
#include "content/ads/AppAdsConfiguration.h"
#include "content/ui/UiBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "shell/DontDestroy.h"
#include "shell/FirebaseAnalytics.h"
#include "shell/LoadSceneManager.h"
#include "shell/PlaySound.h"
#include "shell/Splash.h"

namespace mh::content {

namespace {
using namespace palette;

void BuildAudioService(World& world) {
  GameObject* obj = world.CreateObject("PlaySound");
  obj->AddComponent<AudioSource>()->loop = true;  // the music source
  auto* sound = obj->AddComponent<PlaySound>();
  // Makes a child object with its own source and playOnAwake off, so it stays silent until
  // something plays it.
  auto source = [&](const char* name) {
    GameObject* child = world.CreateObject(name, &obj->transform);
    auto* s = child->AddComponent<AudioSource>();
    s->playOnAwake = false;
    return Ref<AudioSource>(s);
  };
  sound->clickSource = source("ClickSource");
  sound->source1 = source("Source1");
  sound->source2 = source("Source2");
  sound->source3 = source("Source3");
  // The clips are assigned after the sources are wired, so the service is complete when this
  // function returns.
  AssignSoundSet(*sound);
}

void BuildSceneLoader(World& world) {
  // Order 100 covers the splash (0) and the settings popup (15), but stays under the no-network
  // panel (200).
  GameObject* loader = Canvas(world, "SceneLoader", 100);
  auto* manager = loader->AddComponent<LoadSceneManager>();
  Image* screen = Panel(*loader, "LoadingScreen", {540, 960}, {1080, 1920}, kHubTop);
  auto* controller = screen->gameObject().AddComponent<LoadingScreenController>();
  Label(screen->gameObject(), "Title", {0, 200}, {1000, 140}, "Loading…", 90, kTextLight, true);
  controller->fillImg = Bar(screen->gameObject(), "Bar", {0, -60}, {700, 40}, Color{1, 1, 1, 0.35f}, kPrimary);
  manager->loadingScreenController = controller;
  // Only the screen is switched off. The manager is on the canvas above it and stays active, so it
  // can show the screen when a load begins.
  screen->gameObject().SetActive(false);
}

void BuildAdManager(World& world) {
  GameObject* obj = world.CreateObject("TessaroAds");
  auto* ads = obj->AddComponent<TessaroStudio::TessaroAds>();
  ApplyAppAdsConfiguration(*ads);
}
}  // namespace

void BuildSplashScene(World& world, std::size_t playableGames) {
  GameObject* camObj = world.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 9.6f;
  camObj->transform.SetLocalPosition({0, 0, -12});

  BuildAudioService(world);
  BuildSceneLoader(world);
  BuildAdManager(world);
  GameObject* analytics = world.CreateObject("FirebaseAnalytics");
  analytics->AddComponent<FirebaseAnalytics>();
  // Keeps the analytics object alive when the splash scene is replaced.
  analytics->AddComponent<DontDestroy>();

  BuildNetworkCheck(world);
  GameObject* canvas = Canvas(world, "SplashUI", 0);
  Panel(*canvas, "Backdrop", {540, 960}, {1080, 1920}, Color::White(), 0, "bg_gradient");
  Picture(*canvas, "Logo", {540, 1160}, {460, 358}, "hero_controller");
  Label(*canvas, "Title", {540, 880}, {1000, 140}, "Minihub", 120, kTextLight, true);
  // The count is the caller's; 1 gives "1 tiny game", while 0 or 12 takes the plural.
  const std::string tagline = playableGames == 1 ? "1 tiny game" : std::to_string(playableGames) + " tiny games";
  Label(*canvas, "Tagline", {540, 770}, {1000, 60}, tagline, 40, Color{1, 1, 1, 0.9f});
  auto* splash = canvas->AddComponent<Splash>();
  splash->bar = Bar(*canvas, "SplashBar", {540, 420}, {700, 40}, Color{1, 1, 1, 0.35f}, kPrimary);
  // The bar starts empty, so it shows no progress before the splash has made any.
  splash->bar->SetFillAmount(0);
}

}  // namespace mh::content
