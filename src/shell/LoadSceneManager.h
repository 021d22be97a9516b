#pragma once
// The scene loader: one surviving object that shows the loading screen while it loads.
#include <string>

#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

class LoadingScreenController : public Component {
 public:
  Ref<Image> fillImg;  // the loading bar

  // Switches its object on and runs the loading sequence: the bar fills over 5 s, then the
  // scene loads; 0.6 s after the load the screen switches itself off.
  void StartAnimating(const std::string& sceneName);

 private:
  Routine Sequence(std::string sceneName);
};

class LoadSceneManager : public Component {
 public:
  static LoadSceneManager* Instance() { return instance.get(); }
  static inline Ref<LoadSceneManager> instance;

  std::string currentSceneName;
  Ref<LoadingScreenController> loadingScreenController;

  void Awake() override;
  void LoadScene(const std::string& sceneName);
};

}  // namespace mh
