#pragma once
// Collect-item fly effect: spawns a number of item icons at a start point, bursts them
// outward, then flies them to the target configured for their item kind. Lives under a
// canvas; positions are canvas coordinates (the transforms of UI objects).
#include <map>
#include <string>

#include "platform/core/World.h"

namespace mh {

class FlyEffect : public Component {
 public:
  struct Kind {
    std::string sprite;      // icon picture
    Ref<GameObject> target;  // where the icons end
    float iconSize = 72;
  };
  std::map<std::string, Kind> kinds;
  float burstRadius = 140;
  float burstTime = 0.3f;
  float flightTime = 0.6f;
  float stagger = 0.05f;  // each icon leaves a little after the one before

  static FlyEffect* Instance() { return instance_.get(); }
  void Awake() override { instance_ = this; }

  // Unknown kinds are an error line and nothing flies.
  void Fly(const std::string& kind, int count, Vec3 start);
  int iconsInFlight() const;

 private:
  static inline Ref<FlyEffect> instance_;
};

}  // namespace mh
