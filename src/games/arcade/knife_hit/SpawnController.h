#pragma once
// The spawn point "Spawn": makes the waiting knife, at its own position under its parent,
// while the trunk needs more than the knife already in flight.
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace mh {

class SpawnController : public Component {
 public:
  Prefab knife;

  void Start() override;
  void CreateKnife();
};

}  // namespace mh
