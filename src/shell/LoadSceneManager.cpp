/*
 * Sends a scene request through one surviving manager, which hands the name to the loading screen
 * or loads directly when it has no screen. The static utility functions find that manager through
 * its instance and fall back to a direct load when there is none. The screen's coroutine does the
 * waiting and the load itself.
 */
#include "shell/LoadSceneManager.h"

#include "platform/core/Log.h"
#include "shell/LoadSceneUtility.h"

namespace mh {

void LoadingScreenController::StartAnimating(const std::string& sceneName) {
  gameObject().SetActive(true);
  // A request made during the 5 s fill drops the earlier one before it reaches its load.
  StopAllCoroutines();
  StartCoroutine(Sequence(sceneName));
}

Routine LoadingScreenController::Sequence(std::string sceneName) {
  if (auto* bar = fillImg.get()) {
    bar->SetFillAmount(0);
    Ref<Image> target = fillImg;
    tween::Value(*bar, 0, 1, 5, [target](float v) {
      if (auto* b = target.get()) b->SetFillAmount(v);
    }).SetEase(Ease::Linear);
  }
  co_await Wait(5);
  auto op = world().scenes().LoadSceneAsync(sceneName);
  if (!op) {
    // The scene is not in the build (logged by the scene manager): stay where we are.
    gameObject().SetActive(false);
    co_return;
  }
  auto loaded = [op] { return op->isDone; };
  co_await WaitUntil(loaded);
  co_await Wait(0.3);
  co_await Wait(0.3);
  gameObject().SetActive(false);
}

void LoadSceneManager::Awake() {
  // A second manager destroys its own object and leaves the first one registered.
  if (instance && instance.get() != this) {
    world().Destroy(&gameObject());
    return;
  }
  instance = this;
  gameObject().DontDestroyOnLoad();
}

void LoadSceneManager::LoadScene(const std::string& sceneName) {
  Log::Debug("Loading scene " + sceneName);
  // Recorded before the load starts, so CurrentSceneName gives the requested scene even while it
  // is loading or if the load fails.
  currentSceneName = sceneName;
  if (auto* screen = loadingScreenController.get())
    screen->StartAnimating(sceneName);
  else
    world().scenes().LoadSceneAsync(sceneName);
}

void LoadSceneUtility::LoadScene(const std::string& sceneName) {
  if (auto* manager = LoadSceneManager::Instance()) {
    manager->LoadScene(sceneName);
    return;
  }
  Log::Error("No scene loader: loading " + sceneName + " directly");
  World::Current()->scenes().LoadSceneAsync(sceneName);
}

// Asks the world for the active scene, because currentSceneName is not updated by loads that
// bypass the manager.
void LoadSceneUtility::ReloadCurrentScene() { LoadScene(World::Current()->scenes().activeSceneName()); }

std::string LoadSceneUtility::CurrentSceneName() {
  auto* manager = LoadSceneManager::Instance();
  return manager ? manager->currentSceneName : std::string();
}

}  // namespace mh
