#pragma once
// One object of the link puzzle: its group number, and the line drawn when a stroke starts
// on it (its own line renderer, else its first child's).
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"

namespace mh {

class LinkableObject : public Component {
 public:
  // Settings (level data).
  int objectID = 0;
  Ref<LineRenderer> lineRenderer;

  // State.
  bool isLinked = false;

  void Awake() override;
};

}  // namespace mh
