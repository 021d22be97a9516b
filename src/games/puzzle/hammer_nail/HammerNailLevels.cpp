#include "games/puzzle/hammer_nail/HammerNailLevels.h"

#include <iterator>

#include "games/common/CameraZoom.h"
#include "games/common/LevelParts.h"
#include "games/puzzle/hammer_nail/HammerAndNailController.h"

namespace mh::hammer_nail {

namespace {

using level_parts::Child;
using level_parts::Draw;

struct Wood {
  Color tint;
  const char* winPicture;
};
const Wood kWoods[] = {
    {Color::White(), "emoji:🔨"},       {Color::Hex(0xF3D9B1), "emoji:🏗️"}, {Color::Hex(0xB07A4F), "emoji:🏠"},
    {Color::Hex(0xE8C39E), "emoji:💪"}, {Color::Hex(0x9C6B43), "emoji:🛠️"},
};
constexpr int kLevels = 10;
constexpr int kWoodCount = static_cast<int>(std::size(kWoods));

constexpr float kNailX = -1.2f;
constexpr Vec2 kNailSize{0.5f, 2.0f};
constexpr Vec2 kHammerSize{1.6f, 3.6f};
// The hammer turns about a point 0.1 above its handle's end; its face (the head's left end
// while raised) is 3.15 up and 0.7 left of it, so at the hitting pose (90 degrees) the face
// comes down 3.15 left of and 0.7 below the pivot: on the nail, half-way down its travel.
constexpr Vec3 kHammerPivot{kNailX + 3.15f, (kNailStartY + kNailDepth) / 2 + 0.7f, 0};
constexpr int kOrderNail = 1, kOrderPlank = 2, kOrderHammer = 3;
// The bench is brought closer: the plank nearly fills the width, the raised hammer stays
// clear of the hint and of the screen's right edge.
constexpr float kZoom = 1.25f;
constexpr Vec2 kViewCentre{0.35f, -1.9f};

Prefab Level(int index) {
  return Prefab("HammerNail" + std::to_string(index + 1), [index](GameObject& root) {
    const Wood& wood = kWoods[index % kWoodCount];
    level_parts::Backdrop(root, "hammer_nail_bg");
    auto* zoom = root.AddComponent<CameraZoom>();
    zoom->zoom = kZoom;
    zoom->centre = kViewCentre;
    // Its top at -2.9, down past the bottom of the closer view.
    Draw(Child(root, "Bench", {0, -5.6f, 1}), "hammer_nail_bench", {10.8f, 5.4f}, 0);
    Draw(Child(root, "Plank", {0, -2.5f, 0}), "plank", {7.0f, 1.4f}, kOrderPlank, wood.tint);
    // The nail's origin is its head's top; the plank hides what is driven in.
    GameObject& nail = Child(root, "Nail", {kNailX, kNailStartY, 0});
    Draw(nail, "nail", kNailSize, kOrderNail).sprite.pivot = {0.5f, 1.0f};

    GameObject& hammer = Child(root, "Hammer", kHammerPivot);
    hammer.transform.SetLocalRotation(Quat::Euler(0, 0, kRestAngle));
    Draw(hammer, "hammer_nail_hammer", kHammerSize, kOrderHammer).sprite.pivot = {0.5f, 10.0f / 360};

    auto* game = hammer.AddComponent<HammerAndNailController>();
    game->nail = &nail;
    game->strikeSpeed = kStrikeSpeed;
    game->resetSpeed = kResetSpeed;
    game->maxNailDepth = kNailDepth;
    // Half a step short of an exact division, so float rounding never asks for an extra
    // hit: the last one is clamped onto the depth.
    float hits = static_cast<float>(HitsOfTemplate(index));
    game->nailMoveDistance = (kNailStartY - kNailDepth) / (hits - 0.5f);
  });
}

}  // namespace

int HitsOfTemplate(int index) { return 14 + 2 * index; }

std::vector<Prefab> LevelTemplates() { return level_parts::EachLevel(kLevels, Level); }

std::vector<std::string> WinPictures() {
  return level_parts::EachWinPicture(kLevels, [](int i) { return std::string(kWoods[i % kWoodCount].winPicture); });
}

}  // namespace mh::hammer_nail
