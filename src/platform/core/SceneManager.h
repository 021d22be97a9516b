#pragma once
// Scenes registered by name and build position; loaded asynchronously behind the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace mh {

class World;

struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void(World&)>;

  explicit SceneManager(World& world) : world_(world) {}

  // The build position is the order of registration.
  void Register(const std::string& name, Builder builder);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  bool Has(const std::string& name) const;
  int IndexOf(const std::string& name) const;  // -1 when absent

  // Requests a load that replaces every object not marked to survive loads. It completes
  // at the end of the current frame (isDone is seen from the next frame). An unknown name
  // logs "Scene '<name>' is not in the build" and returns none; the current scene stays.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads at once (used by the app to open its first scene and by tests).
  void LoadSceneNow(const std::string& name);

  const std::string& activeSceneName() const { return active_; }
  int loadCount() const { return loadCount_; }
  Event<const std::string&> sceneLoaded;

  void ProcessPending();  // the world calls this once per frame

 private:
  struct Scene {
    std::string name;
    Builder builder;
  };
  struct Pending {
    int index;
    std::shared_ptr<AsyncOperation> op;
  };
  void DoLoad(int index);

  World& world_;
  std::vector<Scene> scenes_;
  std::vector<Pending> pending_;
  std::string active_;
  int loadCount_ = 0;
};

}  // namespace mh
