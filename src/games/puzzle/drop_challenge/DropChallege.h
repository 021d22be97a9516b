#pragma once
// The drop challenge's carrier: it glides left and right between two limits holding the
// row of numbered objects still to drop (its children, in order), and each tap drops the
// first of them. It decides the level: a wrong contact loses at once, and the level is won
// once every numbered object and target in the scene has met its partner.
#include "platform/core/Component.h"

namespace mh {

class DropChallege : public Component {
 public:
  static DropChallege* Instance() { return instance_.get(); }

  // Settings.
  float moveSpeed = 5;  // world units per second
  float leftLimit = -8;
  float rightLimit = 8;

  // State.
  bool movingRight = true;
  bool isComplete = false;

  void Awake() override;
  void Update() override;

  // The win check, run by the markers after each right contact.
  void Detect();
  // A wrong contact: the first one decides the level.
  void Fail();

 private:
  void ReleaseChild();

  static inline Ref<DropChallege> instance_;
};

}  // namespace mh
