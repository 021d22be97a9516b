#include "games/puzzle/cup_shuffle/CupShuffleLevels.h"

#include "games/common/RoundProgress.h"
#include "games/puzzle/cup_shuffle/CupLook.h"
#include "games/puzzle/cup_shuffle/CupShuffleGame.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/KeyboardFocus.h"

namespace mh {

namespace {

// With cups 2.2 wide, centres 3.2 apart leave a gap of 1 between neighbours.
constexpr float kSlotX[] = {-3.2f, 0.0f, 3.2f};
constexpr Vec2 kCupSize{2.2f, 2.6f};
constexpr float kBallSize = 0.9f;
// A lowered cup spans -3.23 to -0.63 and the ball -3.01 to -2.11, so it is covered; a raised cup's
// base at -0.8 clears it.
constexpr float kBallY = -2.56f;  // resting on the table, hidden by a lowered cup down to its rim
constexpr Vec2 kShadowSize{2.1f, 0.34f};
// The cup picture's base and its shadow's centre below the cup's position (the rim's
// shadow sits 14 of the picture's 260 pixels above its bottom edge).
constexpr float kCupBase = kCupSize.y / 2;
// This comes to 1.3 - 0.14 = 1.16.
constexpr float kShadowBelow = kCupBase - kCupSize.y * 14 / 260;

SpriteRenderer* Picture(GameObject& obj, const char* image, Vec2 size, int order) {
  auto* r = obj.AddComponent<SpriteRenderer>();
  r->sprite = Sprite(image);
  r->size = size;
  r->sortingOrder = order;
  return r;
}

GameObject* Child(GameObject& parent, std::string name, Vec3 position) {
  GameObject* obj = parent.world().CreateObject(std::move(name), &parent.transform);
  obj->transform.SetLocalPosition(position);
  return obj;
}

// How hard a level shuffles: longer runs of quicker swaps as the levels rise.
struct Pace {
  float shuffleTime, shuffleSpeed, fastShuffleSpeed;
};
constexpr Pace kLevel1{3, 0.5f, CupShuffleGame::kFastShuffleSpeed};
constexpr Pace kLevel2{4, 0.42f, 0.25f};
constexpr Pace kLevel3{5, 0.36f, 0.21f};

void BuildLevel(GameObject& root, const char* cupImage, Pace pace) {
  auto* game = root.AddComponent<CupShuffleGame>();
  game->shuffleTime = pace.shuffleTime;
  game->shuffleSpeed = pace.shuffleSpeed;
  game->fastShuffleSpeed = pace.fastShuffleSpeed;
  Picture(*Child(root, "Background", {0, 0, 5}), "cup_shuffle_bg", {10.8f, 19.2f}, -900);
  Picture(*Child(root, "Table", {0, -4.6f, 1}), "cup_shuffle_table", {10.8f, 4.0f}, -10);
  for (int i = 0; i < 3; ++i) {
    std::string n = std::to_string(i + 1);
    Vec3 at{kSlotX[i], CupShuffleGame::kDownY, 0};
    game->cupPositions.emplace_back(Child(root, "Slot" + n, at));
    GameObject* cup = Child(root, "Cup" + n, at);
    cup->AddComponent<BoxCollider2D>()->size = kCupSize;
    cup->AddComponent<KeyTarget>()->size = kCupSize;  // the keyboard picks it as a finger does
    auto* look = cup->AddComponent<CupLook>();
    look->picture =
        Picture(*Child(*cup, "Cup" + n + "Picture", {0, -kCupBase, 0}), cupImage, kCupSize, CupLook::kRestOrder);
    look->picture->sprite.pivot = {0.5f, 0};
    look->pictureSize = kCupSize;
    look->baseOffset = kCupBase;
    GameObject* shadow = Child(root, "Shadow" + n, {at.x, at.y - kShadowBelow, 0});
    look->shadow = Picture(*shadow, "cup_shuffle_shadow", kShadowSize, CupLook::kShadowOrder);
    look->shadow->color = {0, 0, 0, CupLook::kShadowAlpha};
    look->shadowSize = kShadowSize;
    look->shadowOffset = kShadowBelow;
    look->restY = CupShuffleGame::kDownY;
    game->cups.emplace_back(cup);
  }
  GameObject* ball = Child(root, "Ball", {0, kBallY, 0});
  Picture(*ball, "ball", {kBallSize, kBallSize}, CupLook::kBallOrder);
  // Lit only to show where the ball was after a wrong guess.
  Picture(*Child(*ball, "Glow", {}), "glow", {kBallSize * 2.2f, kBallSize * 2.2f}, CupLook::kBallOrder)->color =
      Color{1, 1, 1, 0};
  game->ball = ball;
  Ref<CupShuffleGame> counted(game);
  AddRoundProgress(root, game->maxCounter, [counted] { return counted ? counted->counter : 0; });
}

}  // namespace

std::vector<Prefab> CupShuffleLevels() {
  return {
      Prefab("CupShuffleRed", [](GameObject& root) { BuildLevel(root, "cup", kLevel1); }),
      Prefab("CupShuffleBlue", [](GameObject& root) { BuildLevel(root, "cup_shuffle_cup_blue", kLevel2); }),
      Prefab("CupShuffleGreen", [](GameObject& root) { BuildLevel(root, "cup_shuffle_cup_green", kLevel3); }),
  };
}

std::vector<std::string> CupShuffleWinSprites() { return {"emoji:🥤", "emoji:🎩", "emoji:👀"}; }

}  // namespace mh
