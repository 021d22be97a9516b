#pragma once
// The drop challenge's carrier: it glides left and right between two limits holding the
// row of numbered objects still to drop (its children, in order), and each tap drops the
// first of them. It decides the level: a wrong contact loses at once, so does an object that
// falls past every target unplaced (the level could no longer be won), and the level is won
// once every numbered object and target in the scene has met its partner.
#include <vector>

#include "platform/core/World.h"

namespace mh {

class DropChallege : public Component {
 public:
  static DropChallege* Instance() { return instance_.get(); }

  // Settings.
  float moveSpeed = 5;  // world units per second
  float leftLimit = -8;
  float rightLimit = 8;
  // A dropped object whose centre falls below this height without a partner has missed every
  // target (none lies lower).
  float missBelowY = -1e9f;

  // State.
  bool movingRight = true;
  bool isComplete = false;

  void Awake() override;
  void Update() override;

  // The win check, run by the markers after each right contact.
  void Detect();
  // A wrong contact or a miss: the first one decides the level.
  void Fail(const char* reason = "");

 private:
  void ReleaseChild();
  void CheckMisses();

  std::vector<Ref<GameObject>> dropped_;

  static inline Ref<DropChallege> instance_;
};

}  // namespace mh
