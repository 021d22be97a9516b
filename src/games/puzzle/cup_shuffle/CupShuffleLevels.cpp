#include "games/puzzle/cup_shuffle/CupShuffleLevels.h"

#include "games/puzzle/cup_shuffle/CupShuffleGame.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace mh {

namespace {

constexpr float kSlotX[] = {-3.2f, 0.0f, 3.2f};
constexpr Vec2 kCupSize{2.2f, 2.6f};
constexpr float kBallSize = 0.9f;
constexpr float kBallY = -2.66f;  // resting on the table, hidden by a lowered cup

SpriteRenderer* Picture(GameObject& obj, const char* image, Vec2 size, int order) {
  auto* r = obj.AddComponent<SpriteRenderer>();
  r->sprite = Sprite(image);
  r->size = size;
  r->sortingOrder = order;
  return r;
}

GameObject* Child(GameObject& parent, std::string name, Vec3 position) {
  GameObject* obj = parent.world().CreateObject(std::move(name), &parent.transform);
  obj->transform.localPosition = position;
  return obj;
}

void BuildLevel(GameObject& root, const char* cupImage) {
  auto* game = root.AddComponent<CupShuffleGame>();
  Picture(*Child(root, "Background", {0, 0, 5}), "cup_shuffle_bg", {10.8f, 19.2f}, -900);
  Picture(*Child(root, "Table", {0, -4.6f, 1}), "cup_shuffle_table", {10.8f, 4.0f}, -10);
  for (int i = 0; i < 3; ++i) {
    std::string n = std::to_string(i + 1);
    Vec3 at{kSlotX[i], CupShuffleGame::kDownY, 0};
    game->cupPositions.emplace_back(Child(root, "Slot" + n, at));
    GameObject* cup = Child(root, "Cup" + n, at);
    Picture(*cup, cupImage, kCupSize, 2);
    cup->AddComponent<BoxCollider2D>()->size = kCupSize;
    game->cups.emplace_back(cup);
  }
  GameObject* ball = Child(root, "Ball", {0, kBallY, 0});
  Picture(*ball, "ball", {kBallSize, kBallSize}, 1);
  game->ball = ball;
}

}  // namespace

std::vector<Prefab> CupShuffleLevels() {
  return {
      Prefab("CupShuffleRed", [](GameObject& root) { BuildLevel(root, "cup"); }),
      Prefab("CupShuffleBlue", [](GameObject& root) { BuildLevel(root, "cup_shuffle_cup_blue"); }),
      Prefab("CupShuffleGreen", [](GameObject& root) { BuildLevel(root, "cup_shuffle_cup_green"); }),
  };
}

std::vector<std::string> CupShuffleWinSprites() { return {"emoji:🥤", "emoji:🎩", "emoji:👀"}; }

}  // namespace mh
