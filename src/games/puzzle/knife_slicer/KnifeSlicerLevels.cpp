/*
 * Builds the knife slicer's levels as prefabs. A single builder lays out board, food, marks'
 * parent, target, knife and counter for an index, then hands references to the last four and the
 * cut mark to the slicer component on the knife. The index alone picks the food and the number of
 * cuts, and the glide time follows from that number.
 */
#include "games/puzzle/knife_slicer/KnifeSlicerLevels.h"

#include <iterator>

#include "games/common/LevelParts.h"
#include "games/puzzle/knife_slicer/KnifeSlicer.h"

namespace mh::knife_slicer {

namespace {

using level_parts::Child;
using level_parts::Draw;

struct Food {
  Color tint;
  const char* winPicture;
};

// The food is drawn in greys and takes its colour from the tint.
const Food kFoods[] = {
    {Color::Hex(0x6AB04C), "emoji:🥒"}, {Color::Hex(0xF0932B), "emoji:🥕"}, {Color::Hex(0xE17055), "emoji:🌭"},
    {Color::Hex(0xF9CA24), "emoji:🍌"},    {Color::Hex(0x8E44AD), "emoji:🍆"},
};
constexpr int kLevels = 10;
constexpr int kFoodCount = static_cast<int>(std::size(kFoods));
constexpr int kOrderBoard = 0, kOrderFood = 1, kOrderCut = 2, kOrderKnife = 3;

Prefab CutMark() {
  return Prefab("Cut", [](GameObject& root) {
    Draw(root, "knife_slicer_cut", {0.12f, 1.45f}, kOrderCut, Color::Hex(0x2D3436, 0.7f));
  });
}

Prefab Level(int index) {
  // The index is captured by value because the builder can run after this function has returned.
  return Prefab("KnifeSlicer" + std::to_string(index + 1), [index](GameObject& root) {
    const Food& food = kFoods[index % kFoodCount];
    level_parts::Backdrop(root, "knife_slicer_bg");
    Draw(Child(root, "Board", {0, -1.1f, 1}), "knife_slicer_board", {9.8f, 3.6f}, kOrderBoard);
    Draw(Child(root, "Food", {0, -1.0f, 0}), "knife_slicer_food", {kFoodLength, 1.5f}, kOrderFood, food.tint);
    GameObject& cuts = Child(root, "Cuts", kCutsAt);
    GameObject& target = Child(root, "Target", kKnifeTarget);

    GameObject& knife = Child(root, "Knife", kKnifeStart);
    // The pivot at the bottom centre puts the blade's edge at the knife's own position.
    Draw(knife, "knife_slicer_knife", {0.9f, 3.2f}, kOrderKnife).sprite.pivot = {0.5f, 0.0f};

    GameObject& ui = level_parts::UiLayer(root);
    Text& counter = level_parts::UiLabel(ui, "CutsText", {540, 1400}, {800, 160}, 120, Color::White());

    auto* slicer = knife.AddComponent<KnifeSlicer>();
    slicer->targetPosition = &target;
    slicer->cutTemplate = CutMark();
    slicer->cuts = &cuts;
    slicer->cutsText = &counter;
    // The food is centred on x = 0, so its ends are -4 and 4; the glide from -3.6 to 3.6 stays
    // inside them.
    slicer->foodFromX = -kFoodLength / 2;
    slicer->foodToX = kFoodLength / 2;
    slicer->totalCuts = CutsOfTemplate(index);
    // The knife glides only between chops (0.1 s each): at four taps a second, after a
    // second to start, it reaches the far end with the last cut.
    slicer->timeToComplete = 1 + 0.15f * static_cast<float>(slicer->totalCuts);
  });
}

}  // namespace

// Integer division comes last, so the steps alternate between 1 and 2: 20, 21, 23, 24.
int CutsOfTemplate(int index) { return 20 + 3 * index / 2; }

std::vector<Prefab> LevelTemplates() { return level_parts::EachLevel(kLevels, Level); }

std::vector<std::string> WinPictures() {
  // The same modulo as in the level builder keeps each picture matched to its food.
  return level_parts::EachWinPicture(kLevels, [](int i) { return std::string(kFoods[i % kFoodCount].winPicture); });
}

}  // namespace mh::knife_slicer
