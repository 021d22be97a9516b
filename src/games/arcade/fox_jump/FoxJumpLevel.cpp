#include "games/arcade/fox_jump/FoxJumpLevel.h"

#include <string>

#include "games/arcade/fox_jump/BrickMovement.h"
#include "games/arcade/fox_jump/CameraBackdrop.h"
#include "games/arcade/fox_jump/FoxController.h"
#include "games/arcade/fox_jump/FoxJumpManager.h"
#include "games/common/LevelParts.h"
#include "platform/core/World.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Widgets.h"

namespace mh::fox_jump {

namespace {

using level_parts::Child;
using level_parts::Draw;

// FoxJumpManager gives bricks their layer number, counted from 1, as sorting order. The fox's
// large value keeps it in front of a tall tower, and the negative ones keep ground and sky behind
// it.
constexpr int kBackdropOrder = -500, kGroundOrder = -10, kFoxOrder = 100000;
constexpr float kGroundHeight = 8;

GameObject& UiChild(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
  GameObject& g = Child(parent, name, {centre.x, centre.y, 0});
  g.AddComponent<RectTransform>()->size = size;
  return g;
}

// A bold line of text on a rounded pill of its height, neither taking the pointer.
void LabelOnPill(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size, Color pill, Color ink,
                 const std::string& text, float fontSize) {
  auto* back = UiChild(parent, name + "Pill", centre, size).AddComponent<Image>();
  back->color = pill;
  back->cornerRadius = size.y / 2;
  back->raycastTarget = false;
  auto* label = UiChild(parent, name, centre, {size.x - 40, size.y - 16}).AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->bold = true;
  label->color = ink;
  label->raycastTarget = false;
}

// The whole screen is the start control; a label and a pointing hand say so. It sits
// under the overlay, whose buttons keep the pointer first.
GameObject& TapToStart(GameObject& root, FoxJumpManager& manager) {
  GameObject& prompt = Child(root, "TapToStart");
  prompt.AddComponent<Canvas>()->sortingOrder = 1;
  GameObject& area = UiChild(prompt, "StartArea", {540, 960}, {1080, 1920});
  area.AddComponent<Image>()->color = Color::Hex(0xFFFFFF, 0);
  Ref<FoxJumpManager> ref(&manager);
  area.AddComponent<Button>()->onClick.AddListener([ref] {
    if (FoxJumpManager* m = ref.get()) m->StartGame();
  });
  auto* badge = UiChild(prompt, "Badge", {540, 1180}, {620, 150}).AddComponent<Image>();
  badge->color = Color::Hex(0xFFFFFF, 0.92f);
  badge->cornerRadius = 75;
  badge->raycastTarget = false;
  auto* label = UiChild(prompt, "Label", {540, 1180}, {600, 130}).AddComponent<Text>();
  label->text = "Tap to start";
  label->fontSize = 60;
  label->bold = true;
  label->color = Color::Hex(0xE67E22);
  // Fox jump has no levels: say so before the first tap, as the high score above it counts.
  LabelOnPill(prompt, "Endless", {540, 1040}, {800, 76}, Color::Hex(0x2D3436, 0.8f), Color::White(),
              "Endless: stack as high as you can!", 38);
  auto* hand = UiChild(prompt, "Hand", {540, 1340}, {130, 130}).AddComponent<Image>();
  hand->sprite = "emoji:👆";
  hand->preserveAspect = true;
  hand->raycastTarget = false;
  return prompt;
}

// Shown the moment a brick knocks the fox off, so the loss is plain before the lose panel.
GameObject& KnockedOffBanner(GameObject& root) {
  GameObject& banner = Child(root, "KnockedOff");
  banner.AddComponent<Canvas>()->sortingOrder = 1;
  LabelOnPill(banner, "Label", {540, 1250}, {700, 150}, Color::Hex(0xD63031, 0.92f), Color::White(), "Knocked off!",
              72);
  banner.SetActive(false);
  return banner;
}

}  // namespace

Prefab BrickPrefab() {
  return Prefab("Brick", [](GameObject& root) {
    Draw(root, "fox_jump_brick", kBrickSize, 1);
    // Kinematic, so gravity and the fox's weight do not shift the brick; BrickMovement alone sets
    // its position.
    root.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    root.AddComponent<BoxCollider2D>()->size = kBrickSize;
    root.AddComponent<BrickMovement>();
  });
}

Prefab LevelPrefab() {
  return Prefab("FoxJumpLevel", [](GameObject& root) {
    auto* manager = root.AddComponent<FoxJumpManager>();
    manager->brickTemplate = BrickPrefab();

    GameObject& sky = Child(root, "Sky", {0, 0, 8});
    Draw(sky, "fox_jump_bg", {10.8f, 19.2f}, kBackdropOrder);
    sky.AddComponent<CameraBackdrop>();

    // The ground's top is the fox's feet at the origin.
    GameObject& ground = Child(root, "Ground", {0, -kFoxSize.y / 2 - kGroundHeight / 2, 0});
    ground.tag = "Ground";
    Draw(ground, "fox_jump_ground", {10.8f, kGroundHeight}, kGroundOrder);
    ground.AddComponent<BoxCollider2D>()->size = {10.8f, kGroundHeight};

    manager->brickParent = &Child(root, "Bricks");
    manager->leftSpawnPoint = &Child(root, "LeftSpawn", {-kSpawnX, 0, 0});
    manager->rightSpawnPoint = &Child(root, "RightSpawn", {kSpawnX, 0, 0});

    GameObject& fox = Child(root, "Fox");
    Draw(fox, "fox_jump_fox", {1.25f, 1.25f}, kFoxOrder).sprite.pivot = {0.5f, 0.42f};
    auto* body = fox.AddComponent<Rigidbody2D>();
    body->SetGravityScale(kFoxGravityScale);
    fox.AddComponent<BoxCollider2D>()->size = kFoxSize;
    fox.AddComponent<FoxController>();

    manager->tapToStart = &TapToStart(root, *manager);
    manager->knockedOff = &KnockedOffBanner(root);
  });
}

}  // namespace mh::fox_jump
