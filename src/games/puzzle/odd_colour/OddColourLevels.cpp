/*
 * Turns each row of a grid table into a level: a backdrop, a white board and a square grid of
 * coloured buttons, run by a ColorManager on the root. The builder only places and shapes the
 * tiles and passes them to the manager with the starting colour offset; the manager colours them
 * and attaches their listeners when it deals.
 */
#include "games/puzzle/odd_colour/OddColourLevels.h"

#include "games/common/RoundProgress.h"
#include "games/puzzle/odd_colour/ColorManager.h"
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh::odd_colour {

namespace {

// The grid fills a square of the play area between the overlay and the bottom margin.
constexpr Vec2 kGridCentre{540, 840};
constexpr float kGridSide = 920;
// In the 2 x 2 grid a cell is 460 px, so a tile is 414 and the gap 46; at 7 x 7 a tile is about
// 118.
constexpr float kGap = 0.1f;  // space between tiles, as a share of a cell

GameObject* Child(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
  GameObject* g = parent.world().CreateObject(name, &parent.transform);
  g->transform.SetLocalPosition({centre.x, centre.y, 0});
  g->AddComponent<RectTransform>()->size = size;
  return g;
}

void BuildLevel(GameObject& root, const GridSpec& look) {
  root.AddComponent<Canvas>()->sortingOrder = 1;
  auto* backdrop = Child(root, "Backdrop", {540, 960}, {1080, 1920})->AddComponent<Image>();
  backdrop->sprite = "odd_colour_bg";
  backdrop->raycastTarget = false;
  auto* board = Child(root, "Board", kGridCentre, {kGridSide + 60, kGridSide + 60})->AddComponent<Image>();
  board->color = Color::Hex(0xFFFFFF, 0.9f);
  board->cornerRadius = 48;
  board->raycastTarget = false;

  GameObject* grid = Child(root, "Grid", kGridCentre, {kGridSide, kGridSide});
  grid->transform.SetLocalScale({0, 0, 0});  // grows in when the game starts
  auto* manager = root.AddComponent<ColorManager>();
  manager->grid = grid;
  // The progress display reads the counter through a Ref and shows 0 once the manager is gone.
  Ref<ColorManager> counted(manager);
  AddRoundProgress(root, ColorManager::kWinningTaps, [counted] { return counted ? counted->counter : 0; });
  manager->colorOffset = look.colorOffset;
  const float cell = kGridSide / static_cast<float>(look.size);
  const float tile = cell * (1 - kGap);
  // Centre of the first column, measured from the grid's middle: -460 + 230 = -230 for 2 x 2. Rows
  // use the opposite sign, so tile 0 is at the top left, (-230, 230).
  const float first = -kGridSide / 2 + cell / 2;
  for (int row = 0; row < look.size; ++row)
    for (int col = 0; col < look.size; ++col) {
      Vec2 at{first + cell * static_cast<float>(col), -first - cell * static_cast<float>(row)};
      // The number matches the tile's index in colorButtons, as both go row by row: row 1, column
      // 2 of a 3 x 3 grid is 5.
      GameObject* t = Child(*grid, "Tile" + std::to_string(row * look.size + col), at, {tile, tile});
      auto* image = t->AddComponent<Image>();
      image->cornerRadius = look.roundTiles ? tile / 2 : tile * 0.18f;
      manager->colorButtons.emplace_back(t->AddComponent<Button>());
    }
}

}  // namespace

// Every offset has to stay above 0.06, two steps of ColorManager::kOffsetStep, or the third round
// has no room left for a change; the smallest here, 0.10, ends at 0.04.
const std::vector<GridSpec>& Grids() {
  static const std::vector<GridSpec> grids = {
      {"OddColour_2x2", 2, 0.16f, false, "emoji:🎨"},        {"OddColour_3x3", 3, 0.15f, true, "emoji:🌈"},
      {"OddColour_3x3b", 3, 0.13f, false, "emoji:🖌️"}, {"OddColour_4x4", 4, 0.13f, true, "emoji:👀"},
      {"OddColour_4x4b", 4, 0.12f, false, "emoji:🔍"},       {"OddColour_5x5", 5, 0.12f, true, "emoji:💎"},
      {"OddColour_5x5b", 5, 0.11f, false, "emoji:🦄"},    {"OddColour_6x6", 6, 0.11f, true, "emoji:🏆"},
      {"OddColour_6x6b", 6, 0.10f, false, "emoji:🌟"},       {"OddColour_7x7", 7, 0.10f, true, "emoji:👑"},
  };
  return grids;
}

std::vector<Prefab> LevelTemplates() {
  std::vector<Prefab> out;
  // Each builder refers to its row in place, which works because the table is static and is not
  // changed after it is built.
  for (const GridSpec& g : Grids()) out.emplace_back(g.name, [&g](GameObject& root) { BuildLevel(root, g); });
  return out;
}

std::vector<std::string> WinPictures() {
  std::vector<std::string> out;
  for (const GridSpec& g : Grids()) out.emplace_back(g.winPicture);
  return out;
}

}  // namespace mh::odd_colour
