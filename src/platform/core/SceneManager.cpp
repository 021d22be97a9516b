/*
 * Keeps a list of named builder functions and replaces the world's scene objects with what one of
 * them builds. Asynchronous requests are checked at once but only queued; ProcessPending carries
 * them out and then marks their operations done, while LoadSceneNow goes to DoLoad directly.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"

namespace mh {

void SceneManager::Register(const std::string& name, Builder builder) {
  for (auto& s : scenes_)
    if (s.name == name) {
      // Registering a known name swaps the builder but keeps the position, so existing build
      // indexes stay valid.
      s.builder = std::move(builder);
      return;
    }
  scenes_.push_back({name, std::move(builder)});
}

bool SceneManager::Has(const std::string& name) const { return IndexOf(name) >= 0; }

int SceneManager::IndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  int index = IndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' is not in the build");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back({index, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log::Error("Scene at build position " + std::to_string(buildIndex) + " is not in the build");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back({buildIndex, op});
  return op;
}

void SceneManager::LoadSceneNow(const std::string& name) {
  int index = IndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' is not in the build");
    return;
  }
  DoLoad(index);
}

void SceneManager::ProcessPending() {
  while (!pending_.empty()) {
    auto next = pending_.front();
    // Removed before loading, because a builder or listener may queue another load; the loop then
    // handles that one in the same call.
    pending_.erase(pending_.begin());
    DoLoad(next.index);
    next.op->progress = 1;
    next.op->isDone = true;
  }
}

void SceneManager::DoLoad(int index) {
  auto scene = scenes_[static_cast<std::size_t>(index)];  // the builder may register scenes
  world_.DestroySceneObjects();
  ++loadCount_;
  active_ = scene.name;
  // The batch holds back Awake and OnEnable until the builder has finished, so they find the scene
  // complete. Listeners of sceneLoaded run after that.
  world_.BeginBatch();
  if (scene.builder) scene.builder(world_);
  world_.EndBatch();
  Trace::Emit("scene", Trace::Fields{{"name", scene.name}});
  sceneLoaded.Invoke(scene.name);
}

}  // namespace mh
