#include "games/puzzle/odd_colour/ColorManager.h"

#include <algorithm>

#include "games/common/GameOutcome.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "platform/core/Random.h"
#include "shell/PlaySound.h"

namespace mh {

namespace {

float Offset(float channel, float limit) { return std::clamp(channel + Random::Range(-limit, limit), 0.0f, 1.0f); }

}  // namespace

void ColorManager::OnEnable() { NewRound(); }

void ColorManager::Start() { NewRound(); }

void ColorManager::NewRound() {
  isLose = false;
  isWin = false;
  GenerateGrid();
  counter = 0;
}

void ColorManager::GenerateGrid() {
  changing_ = false;
  if (GameObject* g = grid.get()) tween::Scale(g->transform, {1, 1, 1}, kScaleTime);
  baseColor = Color{Random::Value(), Random::Value(), Random::Value(), 1};
  const int tiles = static_cast<int>(colorButtons.size());
  oddColorIndex = Random::Range(0, tiles);
  for (int i = 0; i < tiles; ++i) {
    Color c = baseColor;
    if (i == oddColorIndex) {
      // Drawn red, green, blue in that order, each within the offset.
      float r = Offset(baseColor.r, colorOffset);
      float g = Offset(baseColor.g, colorOffset);
      float b = Offset(baseColor.b, colorOffset);
      c = Color{r, g, b, 1};
    }
    SetTileColor(i, c);
    if (Button* button = colorButtons[static_cast<std::size_t>(i)].get()) {
      button->onClick.RemoveAllListeners();
      Ref<ColorManager> self(this);
      button->onClick.AddListener([self, i] {
        if (ColorManager* m = self.get()) m->CheckSelection(i);
      });
    }
  }
}

void ColorManager::SetTileColor(int index, Color color) {
  Button* button = colorButtons[static_cast<std::size_t>(index)].get();
  if (Image* image = button ? button->GetComponent<Image>() : nullptr) image->color = color;
}

void ColorManager::CheckSelection(int index) {
  if (isWin || isLose || changing_) return;
  if (index != oddColorIndex) {
    isLose = true;
    game_outcome::ReportLoss();
    return;
  }
  if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->source1, sound->selectColor, true);
  ++counter;
  if (counter >= kWinningTaps) {
    isWin = true;
    game_outcome::ReportWin();
    return;
  }
  colorOffset -= kOffsetStep;
  changing_ = true;
  GameObject* g = grid.get();
  if (!g) {
    GenerateGrid();
    return;
  }
  Ref<ColorManager> self(this);
  tween::Scale(g->transform, {0, 0, 0}, kScaleTime).OnComplete([self] {
    if (ColorManager* m = self.get()) m->GenerateGrid();
  });
}

}  // namespace mh
