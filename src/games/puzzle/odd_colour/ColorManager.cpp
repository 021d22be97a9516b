/*
 * Runs the odd-colour rounds: it deals colours to the tiles, judges each tap and shows the answer
 * after a wrong one. GenerateGrid gives every tile a listener that leads to CheckSelection, which
 * either ends the game or shrinks the grid and has GenerateGrid deal again. The flags isWin,
 * isLose and changing_ decide whether a tap is judged at all, and each is set before the report or
 * animation it belongs to.
 */
#include "games/puzzle/odd_colour/ColorManager.h"

#include <algorithm>

#include "games/common/GameOutcome.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "platform/core/ColorDifference.h"
#include "platform/core/Random.h"
#include "shell/PlaySound.h"

namespace mh {

namespace {

// Clamping can cut a change short: a channel at 0.95 moved by +0.1 ends at 1.0, a change of only
// 0.05.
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
  // Taps count again from here, while the new grid is still growing in.
  changing_ = false;
  if (GameObject* g = grid.get()) tween::Scale(g->transform, {1, 1, 1}, kScaleTime);
  baseColor = Color{Random::Value(), Random::Value(), Random::Value(), 1};
  const int tiles = static_cast<int>(colorButtons.size());
  oddColorIndex = Random::Range(0, tiles);
  for (int i = 0; i < tiles; ++i) {
    // Starting from the shared colour makes the difference 0, so the odd tile goes through at
    // least one draw below.
    Color c = baseColor;
    if (i == oddColorIndex) {
      // Drawn red, green, blue in that order, each within the offset.
      // A draw too close to the others for a person to see is drawn again.
      for (int tries = 0; tries < 50 && ColorDifference(c, baseColor) < kMinimumDifference; ++tries) {
        float r = Offset(baseColor.r, colorOffset);
        float g = Offset(baseColor.g, colorOffset);
        float b = Offset(baseColor.b, colorOffset);
        c = Color{r, g, b, 1};
      }
    }
    SetTileColor(i, c);
    if (Button* button = colorButtons[static_cast<std::size_t>(i)].get()) {
      // The same buttons serve every deal, so the last deal's listener goes first and one tap
      // makes one CheckSelection call.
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
  if (isWin || isLose || changing_ || !game_outcome::Open()) return;
  if (index != oddColorIndex) {
    isLose = true;
    game_outcome::ReportLoss("Not the odd one: the ring shows it");
    StartCoroutine(ShowAnswer(index));
    return;
  }
  if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->source1, sound->selectColor, true);
  ++counter;
  if (counter >= kWinningTaps) {
    isWin = true;
    game_outcome::ReportWin();
    return;
  }
  // The winning tap has returned by now, so a game lowers this twice at most: 0.16 gives rounds at
  // 0.16, 0.13 and 0.10.
  colorOffset -= kOffsetStep;
  changing_ = true;
  GameObject* g = grid.get();
  if (!g) {
    GenerateGrid();
    return;
  }
  Ref<ColorManager> self(this);
  // The new colours are dealt only once the grid has shrunk to nothing, so the player does not see
  // them change.
  tween::Scale(g->transform, {0, 0, 0}, kScaleTime).OnComplete([self] {
    if (ColorManager* m = self.get()) m->GenerateGrid();
  });
}

RectTransform* ColorManager::Tile(int index) const {
  if (index < 0 || index >= static_cast<int>(colorButtons.size())) return nullptr;
  Button* button = colorButtons[static_cast<std::size_t>(index)].get();
  return button ? button->GetComponent<RectTransform>() : nullptr;
}

Routine ColorManager::ShowAnswer(int wrongIndex) {
  if (RectTransform* wrong = Tile(wrongIndex)) {
    GameObject* mark = world().CreateObject("WrongMark", &wrong->transform());
    mark->AddComponent<RectTransform>()->size = wrong->size * 0.55f;
    auto* cross = mark->AddComponent<Image>();
    cross->sprite = "emoji:❌";
    cross->raycastTarget = false;
  }
  co_await Wait(kAnswerDelay);
  RectTransform* odd = Tile(oddColorIndex);
  if (!odd) co_return;
  // A white ring: a larger rounded plate just under the odd tile, so its colour stays as it was.
  Transform* parent = odd->transform().parent();
  GameObject* ring = world().CreateObject("AnswerRing", parent);
  ring->transform.SetLocalPosition(odd->transform().localPosition());
  ring->transform.SetSiblingIndex(odd->transform().GetSiblingIndex());
  // Tiles fill 0.9 of a cell, so the ring spans 0.9 x 1.22 = 1.098 cells and stops just short of
  // the neighbours. The tile grows to 1.008 cells below, which still leaves a rim of white;
  // raising either factor needs both checked.
  ring->AddComponent<RectTransform>()->size = odd->size * 1.22f;
  auto* plate = ring->AddComponent<Image>();
  plate->color = Color::White();
  if (auto* tile = odd->GetComponent<Image>()) plate->cornerRadius = tile->cornerRadius * 1.22f;
  plate->raycastTarget = false;
  tween::Scale(odd->transform(), {1.12f, 1.12f, 1}, 0.2f);
}

}  // namespace mh
