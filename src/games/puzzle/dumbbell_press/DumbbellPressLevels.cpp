#include "games/puzzle/dumbbell_press/DumbbellPressLevels.h"

#include <iterator>

#include "games/common/CameraZoom.h"
#include "games/common/LevelParts.h"
#include "games/puzzle/dumbbell_press/DumbbellPressController.h"

namespace mh::dumbbell_press {

namespace {

using level_parts::Child;
using level_parts::Draw;

struct Weight {
  float decaySpeed;  // fill lost per second between taps
  int platesPerSide;
  Color plate;
};

// With a tap counting 0.1 s of pressing, a steady tapper gains (r/10)·0.5 − (1 − r/10)·decay
// a second at r taps a second: level 1 wants about four taps a second to beat the
// countdown, level 10 about six.
const Weight kWeights[] = {
    {0.18f, 1, Color::Hex(0x0984E3)}, {0.22f, 1, Color::Hex(0x00B894)}, {0.25f, 1, Color::Hex(0xFDCB6E)},
    {0.29f, 2, Color::Hex(0x0984E3)}, {0.32f, 2, Color::Hex(0x00B894)}, {0.36f, 2, Color::Hex(0xFDCB6E)},
    {0.39f, 2, Color::Hex(0xE17055)}, {0.43f, 3, Color::Hex(0x0984E3)}, {0.46f, 3, Color::Hex(0xE17055)},
    {0.50f, 3, Color::Hex(0xD63031)},
};
constexpr int kLevels = static_cast<int>(std::size(kWeights));

constexpr Vec3 kBodyAt{0, -4.2f, 0};  // the lifter's feet
constexpr Vec2 kBodySize{3.2f, 5.0f};
constexpr Vec2 kArmsSize{2.5f, 2.1f};
constexpr float kBarLength = 5.6f;
constexpr Vec2 kPlateSize{0.32f, 1.3f};
constexpr int kBodyOrder = 1, kArmsOrder = 2, kBarOrder = 3, kPlateOrder = 4;

// The dumbbell: the bar, the plates at both ends, and the lifter's arms hanging from it.
// The arms draw in front of the lifter, so he holds the bar at rest as overhead: low on the
// chest they run down his sides, overhead they reach down to his shoulders.
void BuildDumbbell(GameObject& dumbbell, const Weight& w) {
  Draw(dumbbell, "dumbbell_press_bar", {kBarLength, 0.5f}, kBarOrder);
  GameObject& arms = Child(dumbbell, "Arms");
  Draw(arms, "dumbbell_press_arms", kArmsSize, kArmsOrder).sprite.pivot = {0.5f, 1.0f};
  for (int side : {-1, 1})
    for (int i = 0; i < w.platesPerSide; ++i) {
      float x = static_cast<float>(side) * (kBarLength / 2 - 0.55f - 0.36f * static_cast<float>(i));
      Draw(Child(dumbbell, "Plate", {x, 0, 0}), "dumbbell_press_plate", kPlateSize, kPlateOrder, w.plate);
    }
}

Prefab Level(int index) {
  return Prefab("DumbbellPress" + std::to_string(index + 1), [index](GameObject& root) {
    const Weight& w = kWeights[index];
    level_parts::Backdrop(root, "dumbbell_press_bg");
    // A little closer: the bar spans most of the width, the plates overhead stay under the
    // progress bar.
    auto* zoom = root.AddComponent<CameraZoom>();
    zoom->zoom = 1.2f;
    zoom->centre = {0, -1.0f};
    Draw(Child(root, "Floor", {0, -4.9f, 1}), "dumbbell_press_floor", {10.8f, 1.6f}, 0);
    GameObject& body = Child(root, "Body", kBodyAt);
    Draw(body, "dumbbell_press_lifter", kBodySize, kBodyOrder).sprite.pivot = {0.5f, 0.0f};
    GameObject& dumbbell = Child(root, "Dumbbell", {0, kMinY, 0});
    BuildDumbbell(dumbbell, w);

    GameObject& ui = level_parts::UiLayer(root);
    Image& bar = level_parts::UiBar(ui, "ProgressBar", {540, 1440}, {820, 64}, Color::Hex(0xFFFFFF, 0.35f),
                                    Color::Hex(0x00B894));

    auto* game = root.AddComponent<DumbbellPressController>();
    game->dumbbell = &dumbbell;
    game->body = &body;
    game->progressBar = &bar;
    game->moveSpeed = kMoveSpeed;
    game->decaySpeed = w.decaySpeed;
    game->minY = kMinY;
    game->maxY = kMaxY;
  });
}

}  // namespace

std::vector<Prefab> LevelTemplates() { return level_parts::EachLevel(kLevels, Level); }

std::vector<std::string> WinPictures() {
  static const char* const kCheers[] = {"emoji:💪", "emoji:🏋️", "emoji:🏆"};
  return level_parts::EachWinPicture(kLevels, [](int i) { return std::string(kCheers[i % 3]); });
}

}  // namespace mh::dumbbell_press
