/*
 * Checks which objects outlive a scene load and how long the loading screen stays up. Splash and
 * MainMenu are built by the same function, so going from one to the other brings a second loader
 * and a second service, and the copies have to go. SceneFixture registers the scenes and starts in
 * Splash; the tests then step the world in frames of 0.02 s, which gives asynchronous loads and
 * the filling bar time to advance. Marker objects, counted by name, tell which scene's content is
 * present.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/PersistentSingleton.h"
#include "shell/DontDestroy.h"
#include "shell/LoadSceneManager.h"
#include "shell/LoadSceneUtility.h"

using namespace mh;

namespace {
// Carries no state of its own, so the tests see just what PersistentSingleton does. The object
// made on first use is expected to bear kSingletonName.
struct Service : PersistentSingleton<Service> {
  static constexpr const char* kSingletonName = "Service";
};

// A scene that holds the scene loader with its (switched off) loading screen.
void BuildLoaderScene(World& world, const std::string& marker) {
  world.CreateObject(marker);
  GameObject* loader = world.CreateObject("SceneLoader");
  auto* manager = loader->AddComponent<LoadSceneManager>();
  // The screen hangs under the loader, so it survives a scene load together with it and can still
  // be up when the new scene is there.
  GameObject* screen = world.CreateObject("LoadingScreen", &loader->transform);
  auto* controller = screen->AddComponent<LoadingScreenController>();
  GameObject* bar = world.CreateObject("Bar", &screen->transform);
  bar->AddComponent<RectTransform>();
  controller->fillImg = bar->AddComponent<Image>();
  manager->loadingScreenController = controller;
  screen->SetActive(false);
  world.CreateObject("Service")->AddComponent<Service>();
}

struct SceneFixture : ::testing::Test {
  World world;
  void SetUp() override {
    world.scenes().Register("Splash", [](World& w) { BuildLoaderScene(w, "SplashMarker"); });
    world.scenes().Register("MainMenu", [](World& w) { BuildLoaderScene(w, "HubMarker"); });
    world.scenes().Register("Empty", [](World& w) { w.CreateObject("EmptyMarker"); });
    world.scenes().LoadSceneNow("Splash");
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame. A quotient such as 2.52 / 0.02 may come out just
    // under 126, and plain truncation would lose a frame.
    int frames = static_cast<int>(seconds / 0.02 + 0.5);
    for (int i = 0; i < frames; ++i) world.Frame(0.02);
  }
  int Count(const std::string& name) {
    int n = 0;
    // Looks at root objects only and skips those already destroyed but still listed. A child with
    // the same name is not counted.
    for (auto& r : world.roots())
      if (r->IsAlive() && r->name == name) ++n;
    return n;
  }
};
}  // namespace

// No scene has made a Service here, so the first call must create it. One root object after two
// calls shows that the second call made no other.
TEST(PersistentSingleton, InstanceIsMadeOnceOnFirstUse) {
  World world;
  Service* a = Service::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Service::Instance(), a);
  EXPECT_EQ(world.roots().size(), 1u);
  EXPECT_EQ(a->gameObject().name, "Service");
  EXPECT_TRUE(a->gameObject().survivesSceneLoads());
}

// MainMenu is loaded twice, and each load builds another SceneLoader and Service. The pair from
// Splash must remain, while the plain markers are replaced with their scenes.
TEST_F(SceneFixture, ReloadingASceneKeepsTheFirstSingletonsAndDropsTheirCopies) {
  LoadSceneManager* first = LoadSceneManager::Instance();
  Service* service = Service::Instance();
  world.scenes().LoadSceneAsync("MainMenu");
  world.Frame(0.02);
  world.scenes().LoadSceneAsync("MainMenu");
  world.Frame(0.02);
  world.Frame(0.02);
  EXPECT_EQ(LoadSceneManager::Instance(), first);
  EXPECT_EQ(Service::Instance(), service);
  EXPECT_EQ(Count("SceneLoader"), 1);
  EXPECT_EQ(Count("Service"), 1);
  EXPECT_EQ(Count("HubMarker"), 1);
  EXPECT_EQ(Count("SplashMarker"), 0);
}

TEST_F(SceneFixture, LoadKeepsTheLoadingScreenUpForFiveAndAHalfSecondsAtLeast) {
  LogCapture log;
  LoadSceneUtility::LoadScene("Empty");
  EXPECT_TRUE(log.Contains(LogLevel::Debug, "Loading scene Empty"));
  // The requested name is reported at once, before a single frame has run.
  EXPECT_EQ(LoadSceneUtility::CurrentSceneName(), "Empty");
  GameObject* screen = &LoadSceneManager::Instance()->loadingScreenController->gameObject();
  // Both pointers are taken once and used across the load, which works because the loader and its
  // children are kept.
  Image* bar = LoadSceneManager::Instance()->loadingScreenController->fillImg.get();
  EXPECT_TRUE(screen->activeSelf());
  Run(2.5);
  EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
  Run(2.52);  // 5.02 s: the bar is full and the scene is loaded
  EXPECT_EQ(world.scenes().activeSceneName(), "Empty");
  EXPECT_EQ(bar->fillAmount(), 1);
  Run(0.5);
  EXPECT_TRUE(screen->activeSelf()) << "0.6 s after the load";
  // The screen is still up at 5.52 s and must be gone by 5.72 s.
  Run(0.2);
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_GE(world.time(), 5.6);
}

// The error comes when the load is tried after the bar's five seconds. The screen is already off
// at 5.1 s, whereas after a successful load it is still up at 5.52 s.
TEST_F(SceneFixture, UnknownSceneLogsAndKeepsTheCurrentScene) {
  LogCapture log;
  LoadSceneUtility::LoadScene("NoSuchScene");
  Run(5.1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'NoSuchScene' is not in the build"));
  EXPECT_EQ(world.scenes().activeSceneName(), "Splash");
  EXPECT_FALSE(LoadSceneManager::Instance()->loadingScreenController->gameObject().activeSelf());
  EXPECT_EQ(Count("SplashMarker"), 1);
}

// DontDestroy does not look for an earlier copy as the singletons do, so three loads leave three
// objects.
TEST_F(SceneFixture, DontDestroyAddsASurvivingCopyOnEveryLoad) {
  world.scenes().Register("Marked", [](World& w) { w.CreateObject("Marked")->AddComponent<DontDestroy>(); });
  for (int i = 0; i < 3; ++i) {
    world.scenes().LoadSceneAsync("Marked");
    world.Frame(0.02);
  }
  EXPECT_EQ(Count("Marked"), 3);
}
