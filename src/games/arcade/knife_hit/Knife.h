#pragma once
// One knife: waits at the spawn point, flies straight up on a tap, and strikes once. On the
// trunk it sticks, turns with it and becomes an obstacle; on anything else it drops and the
// level is lost.
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace mh {

class Rigidbody2D;
class Collider2D;

class Knife : public Component {
 public:
  float speed = 20;  // units per second, straight up in world space
  Prefab particle;   // hit effect
  Ref<Rigidbody2D> knifeRigid;
  bool moving = false;
  Ref<GameObject> spawn;
  bool scriptEnabled = true;

  // Seconds the hit effect is kept before it is removed.
  static constexpr float kParticleLife = 1.0f;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void StickInto(GameObject& trunk);
  void Drop();
};

}  // namespace mh
