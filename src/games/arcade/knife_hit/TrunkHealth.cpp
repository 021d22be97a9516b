/*
 * Counts hits down and takes the trunk apart when the count lands on zero. Damage hands over to
 * Burst, which frees the wood pieces first and the stuck knives second, moving each from the trunk
 * to the trunk's parent. That order relies on the pieces being the trunk's first three children,
 * as the level template creates them.
 */
#include "games/arcade/knife_hit/TrunkHealth.h"

#include "games/arcade/knife_hit/KnifeHitLevel.h"
#include "games/common/FallenOutOfView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics3d/Rigidbody.h"
#include "shell/PlaySound.h"

namespace mh {

namespace {

struct PieceKick {
  Vec3 force, torque;
};
constexpr PieceKick kPieceKicks[3] = {
    {{400, 800, 0}, {100, 100, 100}},
    {{-400, 800, 0}, {-100, 100, 100}},
    {{0, 800, 0}, {-200, 100, -100}},
};

}  // namespace

void TrunkHealth::Damage(int value) {
  health -= value;
  // Equality makes the burst happen once: a further hit takes 0 to -1 and passes by.
  if (health == 0) Burst();
}

void TrunkHealth::Burst() {
  if (auto* circle = GetComponent<CircleCollider2D>()) circle->SetEnabled(false);
  Transform& trunk = transform();
  // What flies off stays in the level, so it goes when the level goes.
  Transform* level = trunk.parent();

  for (const PieceKick& kick : kPieceKicks) {
    if (trunk.childCount() == 0) break;
    // Index 0 on each pass, because the reparenting below takes this child out and the next one
    // moves up.
    GameObject& piece = trunk.GetChild(0)->gameObject();
    if (auto* body = piece.GetComponent<Rigidbody>()) {
      body->SetIsKinematic(false);
      body->AddForce(kick.force);
      body->AddTorque(kick.torque);
    }
    piece.AddComponent<FallenOutOfView>()->reach = knife_hit::kTrunkDrawSize;
    piece.transform.SetParent(level, true);
  }

  // Whatever is left in the trunk are the knives stuck in it.
  while (trunk.childCount() > 0) {
    // The loop ends only because each pass moves this child out of the trunk.
    GameObject& knife = trunk.GetChild(0)->gameObject();
    if (auto* body = knife.GetComponent<Rigidbody2D>()) {
      body->SetBodyType(RigidbodyType2D::Dynamic);
      float fx = Random::Range(-400.0f, 400.0f);
      float fy = Random::Range(400.0f, 800.0f);
      body->AddForce({fx, fy});
      body->AddTorque(static_cast<float>(Random::Range(-400, 400)));
    }
    knife.AddComponent<FallenOutOfView>()->reach = knife_hit::kKnifeLength;
    knife.transform.SetParent(level, true);
  }

  if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->source2, sound->woodCracked, true);
}

}  // namespace mh
