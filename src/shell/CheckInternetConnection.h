#pragma once
// Blocks the app with a no-network panel while the device has no network at all; the
// panel offers a retry (which starts the app over from its first scene) and quit.
#include "platform/core/World.h"

namespace mh {

class CheckInternetConnection : public Component {
 public:
  Ref<GameObject> networkNotAvailablePanel;
  bool checkOnUpdate = true;

  void Start() override { Check(); }
  void Update() override {
    if (checkOnUpdate) Check();
  }
  void QuitGame();
  void Retry();

 private:
  void Check();
};

}  // namespace mh
