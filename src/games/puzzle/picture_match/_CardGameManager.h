#pragma once
// The memory board: builds a square grid of cards sized by the driver's level, deals the
// face pictures in pairs, shows them for a moment, then judges the turned cards two by two
// and reports the win when every pair is matched.
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

class _Card;

class _CardGameManager : public Component {
 public:
  static _CardGameManager* Instance() { return instance_.get(); }
  // Cards per row and per column of the current grid.
  static inline int gameSize = 3;

  static constexpr float kShowTime = 0.3f;  // faces visible after the deal
  static constexpr float kHideTime = 0.5f;  // the hide flip

  // Settings (scene data).
  Prefab cardTemplate;
  Ref<GameObject> cardList;
  std::string cardBack;
  std::vector<std::string> sprites;
  Ref<GameObject> panel;
  Ref<Text> mismatchText;  // "Mismatches: 2" under the board: the measure a win is rated by

  // State.
  std::vector<Ref<_Card>> cards;
  int spriteSelected = -1;
  int cardSelected = -1;
  int cardLeft = 0;
  bool gameStart = false;
  int mismatches = 0;  // pairs turned that did not match, this board

  // The stars of a win: the board has no countdown, so a win is rated by its mismatched pairs,
  // which the player has seen turn back: 3 up to one per pair, 2 up to two per pair, else 1.
  static int StarsFor(int mismatches, int pairs);
  // What the win panel says of the rating: the mismatches, then what the stars needed.
  static std::string MismatchText(int mismatches, int pairs);

  // Cards per row for a level number (from 1).
  static int GridSizeFor(int levelNum);
  // Cards in a grid of s x s: an odd grid leaves its centre empty.
  static int CardCountFor(int size) { return size * size - size % 2; }

  void StartCardGame();
  void cardClicked(int spriteId, int cardId);
  // The face picture of an id; an empty name for an id outside the pictures.
  const std::string& GetSprite(int spriteId) const;
  const std::string& CardBack() const { return cardBack; }
  bool canClick() const { return gameStart; }
  void GiveUp() { gameStart = false; }

  void Awake() override;
  void Start() override;

 private:
  void BuildGrid();
  void ShowMismatches();
  void SpriteCardAllocation();
  Routine HideFace();
  _Card* CardAt(int index) const;

  static inline Ref<_CardGameManager> instance_;
};

}  // namespace mh
