#include "games/puzzle/odd_colour/OddColourBot.h"

#include "games/puzzle/odd_colour/ColorManager.h"
#include "hub/GameInitializer.h"

namespace mh {

namespace {

const Image* TileImage(const ColorManager& game, int i) {
  const Button* b = game.colorButtons[static_cast<std::size_t>(i)].get();
  return b ? b->GetComponent<Image>() : nullptr;
}

bool GridShown(const ColorManager& game) {
  const GameObject* grid = game.grid.get();
  return grid && grid->transform.localScale().x >= 0.999f;
}

}  // namespace

int OddColourBot::OddTileByColour(const ColorManager& game) {
  const int n = static_cast<int>(game.colorButtons.size());
  for (int i = 0; i < n; ++i) {
    const Image* mine = TileImage(game, i);
    if (!mine) continue;
    int same = 0;
    for (int j = 0; j < n; ++j)
      if (const Image* other = TileImage(game, j); j != i && other && other->color == mine->color) ++same;
    if (same == 0 && n > 2) return i;
  }
  return -1;
}

void OddColourBot::Update(BotContext& context) {
  GameObject* level = context.driver.prevLevel.get();
  ColorManager* game = level ? level->GetComponent<ColorManager>() : nullptr;
  if (!game || game->isWin || game->isLose || game->isChanging() || !GridShown(*game)) {
    readyAt_ = -1;
    return;
  }
  double now = context.world.time();
  if (readyAt_ < 0) readyAt_ = now + kLookSeconds;
  if (now < readyAt_) return;
  int odd = OddTileByColour(*game);
  // A clamped channel can leave the odd tile with the shared colour; the bot, reading the
  // game, still knows which tile it is.
  if (odd < 0) odd = game->oddColorIndex;
  if (odd < 0 || odd >= static_cast<int>(game->colorButtons.size())) return;
  if (Button* tile = game->colorButtons[static_cast<std::size_t>(odd)].get())
    if (auto* rect = tile->GetComponent<RectTransform>()) context.tapScreen(rect->WorldRect().center());
  readyAt_ = now + kLookSeconds;  // once the tap is taken the grid starts changing
}

}  // namespace mh
