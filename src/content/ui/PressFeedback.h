#pragma once
// What every button of the screens does the moment it is pressed, before any click: a
// darker colour while held, the scale punch of the art direction (1 -> 1.1 -> 1 over 0.15 s,
// real time) and the hub's click sound. Buttons whose click already plays a sound of its own
// leave the sound out.
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh::content {

class PressFeedback : public Component {
 public:
  bool sound = true;
  void Awake() override;
  void Update() override;
  void OnDisable() override;  // a button hidden while held comes back as it was

 private:
  void Release();
  Ref<Button> button_;
  bool wasPressed_ = false;
  Color released_{};
};

// A short shake about the object's centre, on real time: "this does nothing yet".
void Shake(Transform& t);

}  // namespace mh::content
