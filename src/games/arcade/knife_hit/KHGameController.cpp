/*
 * Sets up a knife level and keeps its count. Awake reads the saved level number and calls
 * SetupLevel, which gives the trunk as much health as there are icons and puts the first knives in
 * the wood. UpdateUIKniefs then puts out one icon per call and reports the win at the last, while
 * the static ReportLoss finds the level through Instance().
 */
#include "games/arcade/knife_hit/KHGameController.h"

#include <algorithm>
#include <cmath>

#include "games/arcade/knife_hit/Knife.h"
#include "games/arcade/knife_hit/KnifeHitLevel.h"
#include "games/arcade/knife_hit/TrunkHealth.h"
#include "games/common/CameraShake.h"
#include "games/common/GameOutcome.h"
#include "hub/GameInitializer.h"
#include "hub/PlayerPrefController.h"
#include "platform/core/Random.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace mh {

int KHGameController::KnivesForLevel(int level) { return level < 5 ? level + 2 : Random::Range(5, 8); }

int KHGameController::StuckKnivesForLevel(int level) { return std::clamp(level - 1, 0, 3); }

void KHGameController::Awake() {
  instance_ = this;
  levelNum = 1;
  if (GameInitializer* game = game_outcome::CurrentGame())
    levelNum = PlayerPrefController::GetGameLevel(GameTypeName(game->gameType), 1);
  SetupLevel();
}

void KHGameController::SetupLevel() {
  // Drawn once and kept: from level 5 on a second call could give another number, and the trunk's
  // health and the icons would disagree.
  int knives = KnivesForLevel(levelNum);
  if (auto* trunk = trunkHealth.get()) trunk->health = knives;
  GameObject* parent = uiKniefParent.get();
  for (int i = 0; i < knives; ++i) {
    GameObject* icon = world().Instantiate(uiKneifTemplate, parent ? &parent->transform : nullptr);
    icon->transform.SetLocalPosition({0, iconSpacing * static_cast<float>(i), 0});
    icon->SetActive(true);
    uiKniefs.emplace_back(icon);
  }
  StickKnives(StuckKnivesForLevel(levelNum));
}

void KHGameController::StickKnives(int count) {
  TrunkHealth* trunk = trunkHealth.get();
  if (!trunk || count <= 0 || !stuckKnife.valid()) return;
  // Spread round the trunk, each at least 50 degrees from the others, at angles the level's
  // seed draws.
  std::vector<float> angles;
  // The cap on tries ends the search even when no free angle turns up; the trunk then gets fewer
  // knives.
  for (int tries = 0; static_cast<int>(angles.size()) < count && tries < 200; ++tries) {
    float a = Random::Range(0.0f, 360.0f);
    bool clear = true;
    // The remainder measures the short way round: 350 and 10 are 20 apart, not 340, so the second
    // is turned down.
    for (float b : angles) clear = clear && std::fabs(std::remainder(a - b, 360.0f)) >= 50;
    if (clear) angles.push_back(a);
  }
  const float reach = knife_hit::kTrunkRadius + knife_hit::kKnifeTip;  // a struck knife's centre
  for (float a : angles) {
    GameObject* knife = world().Instantiate(stuckKnife, &trunk->transform());
    // As a knife that struck from below while the trunk stood turned by this angle.
    Quat turn = Quat::Euler(0, 0, a);
    knife->transform.SetLocalPosition(turn * Vec3{0, -reach, 0});
    knife->transform.SetLocalRotation(turn);
    // The root's collider goes off and the first child's comes on, which makes the knife an
    // obstacle; a kinematic body doesn't fall out of the wood.
    if (auto* flight = knife->GetComponent<Collider2D>()) flight->SetEnabled(false);
    if (auto* body = knife->GetComponent<Rigidbody2D>()) body->SetBodyType(RigidbodyType2D::Kinematic);
    if (knife->transform.childCount() > 0)
      if (auto* obstacle = knife->transform.GetChild(0)->gameObject().GetComponent<Collider2D>())
        obstacle->SetEnabled(true);
    if (auto* script = knife->GetComponent<Knife>()) {
      // With both flags off KnifeHitBot doesn't take this knife for the waiting one, yet still
      // counts it among those in the wood.
      script->scriptEnabled = false;
      script->SetEnabled(false);
    }
  }
}

void KHGameController::UpdateUIKniefs() {
  if (kniefHitted < static_cast<int>(uiKniefs.size()))
    if (GameObject* icon = uiKniefs[static_cast<std::size_t>(kniefHitted)].get())
      if (icon->transform.childCount() > 0) icon->transform.GetChild(0)->gameObject().SetActive(false);
  ++kniefHitted;
  // Equality lets the win go out once: further calls count past the size and report nothing.
  if (kniefHitted == static_cast<int>(uiKniefs.size())) game_outcome::ReportWin();
}

void KHGameController::ReportLoss() {
  if (!game_outcome::Open()) return;
  if (KHGameController* game = Instance())
    if (CameraShake* shake = game->screenShake.get()) shake->Shake();
  game_outcome::ReportLoss("You hit a knife");
}

}  // namespace mh
