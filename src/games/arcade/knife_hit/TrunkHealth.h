#pragma once
// The hits the trunk still needs. The hit that brings them to exactly zero bursts it: its
// three pieces (3D bodies) and the knives stuck in it are thrown off.
#include "platform/core/Component.h"

namespace mh {

class TrunkHealth : public Component {
 public:
  int health = 5;

  void Damage(int value);

 private:
  void Burst();
};

}  // namespace mh
