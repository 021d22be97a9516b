/*
 * Runs one memory board from the deal to the win. Start leads to StartCardGame, which sizes the
 * grid, builds the cards, deals the pairs face up and starts the routine that turns them down.
 * After that cardClicked drives the game: one call stores a card, the next judges the two and
 * clears the selection. The cards vector is indexed by card id, and cardLeft falls by two per
 * match until the win is reported.
 */
#include "games/puzzle/picture_match/_CardGameManager.h"

#include "games/common/GameOutcome.h"
#include "games/puzzle/picture_match/_Card.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "shell/PlaySound.h"

namespace mh {

namespace {
// Null without a hub or a current game; StartCardGame then deals the grid of level 1.
GameInitializer* CurrentGame() {
  GameManager* hub = GameManager::Instance();
  return hub ? hub->currentGame.get() : nullptr;
}
}  // namespace

// Each of the four boards grows by a row, so no two levels in a row play alike.
int _CardGameManager::GridSizeFor(int levelNum) {
  // The sizes 3, 4, 5, 6 and 8 give 8, 16, 24, 36 and 64 cards; a number below 1 plays as level 1.
  if (levelNum <= 1) return 3;
  if (levelNum == 2) return 4;
  if (levelNum == 3) return 5;
  if (levelNum <= 8) return 6;
  return 8;
}

// With 8 pairs, up to 8 mismatches earn three stars, 9 to 16 earn two, and 17 or more earn one.
int _CardGameManager::StarsFor(int mismatches, int pairs) {
  if (mismatches <= pairs) return 3;
  if (mismatches <= 2 * pairs) return 2;
  return 1;
}

std::string _CardGameManager::MismatchText(int mismatches, int pairs) {
  std::string line = mismatches == 0   ? "Solved with no mismatches"
                     : mismatches == 1 ? "Solved with 1 mismatch"
                                       : "Solved with " + std::to_string(mismatches) + " mismatches";
  // The wording relies on the three-star limit being the number of pairs, so it has to change
  // together with StarsFor.
  if (StarsFor(mismatches, pairs) == 3) return line + "\nAt most one mismatch a pair: all three stars!";
  return line + "\nThe third star allows " + std::to_string(pairs) + " mismatches at most";
}

void _CardGameManager::ShowMismatches() {
  if (Text* t = mismatchText.get()) t->text = "Mismatches: " + std::to_string(mismatches);
}

const std::string& _CardGameManager::GetSprite(int spriteId) const {
  // Static because a reference to it is returned. An unassigned card's id of -1 ends up here too.
  static const std::string none;
  if (spriteId < 0 || spriteId >= static_cast<int>(sprites.size())) return none;
  return sprites[static_cast<std::size_t>(spriteId)];
}

void _CardGameManager::Awake() { instance_ = this; }

void _CardGameManager::Start() {
  gameStart = false;
  StartCardGame();
}

void _CardGameManager::StartCardGame() {
  // A second call during a game is ignored; a win or GiveUp clears the flag.
  if (gameStart) return;
  GameInitializer* game = CurrentGame();
  gameSize = GridSizeFor(game ? game->levelNum : 1);
  gameStart = true;
  if (GameObject* p = panel.get()) p->SetActive(true);
  // Needs gameSize set above, and fills the cards that cardLeft and the deal below count on.
  BuildGrid();
  spriteSelected = -1;
  cardSelected = -1;
  cardLeft = static_cast<int>(cards.size());
  mismatches = 0;
  ShowMismatches();
  SpriteCardAllocation();
  StartCoroutine(HideFace());
}

_Card* _CardGameManager::CardAt(int index) const {
  if (index < 0 || index >= static_cast<int>(cards.size())) return nullptr;
  return cards[static_cast<std::size_t>(index)].get();
}

void _CardGameManager::BuildGrid() {
  const int s = gameSize;
  Vec2 panelSize{0, 0};
  if (GameObject* p = panel.get())
    if (auto* rect = p->GetComponent<RectTransform>()) panelSize = rect->size;
  const float cw = panelSize.x / static_cast<float>(s), ch = panelSize.y / static_cast<float>(s);
  const int h = s / 2;

  cards.assign(static_cast<std::size_t>(CardCountFor(s)), Ref<_Card>());
  GameObject* list = cardList.get();
  if (!list) return;
  // Cards of an earlier deal are removed first, since every deal instantiates its own.
  for (auto& child : list->transform.children()) world().Destroy(child.get());

  // Position of the first cell, chosen so that the grid is centred on the list. On a board 1000
  // wide, three per row start at -333 and run -333, 0, 333; four start at -500 + 125 = -375 and
  // run -375, -125, 125, 375.
  float x0 = -cw * static_cast<float>(h), y0 = -ch * static_cast<float>(h);
  if (s % 2 == 0) {
    x0 += cw / 2;
    y0 += ch / 2;
  }
  const float scale = 1.0f / static_cast<float>(s);
  for (int r = 0; r < s; ++r) {
    float y = y0 + static_cast<float>(r) * ch;
    for (int c = 0; c < s; ++c) {
      float x = x0 + static_cast<float>(c) * cw;
      _Card* card = nullptr;
      // An odd grid has one card fewer than cells. For 3 x 3 the ids are 0 to 7, so the last cell
      // has no card of its own; card 1 * 4 = 4, already made at the centre, is placed there
      // instead.
      if (s % 2 == 1 && r == s - 1 && c == s - 1) {
        // The centre cell stays empty: its card moves to the last cell.
        card = CardAt(h * (s + 1));
      } else {
        int index = c + r * s;
        GameObject* obj = world().Instantiate(cardTemplate, &list->transform);
        card = obj->GetComponent<_Card>();
        if (!card) continue;
        cards[static_cast<std::size_t>(index)] = card;
        card->SetID(index);
        card->transform().SetLocalScale({scale, scale, 0});
      }
      if (card) card->transform().SetLocalPosition({x, y, 0});
    }
  }
}

void _CardGameManager::SpriteCardAllocation() {
  const int n = static_cast<int>(cards.size());
  const int pairs = n / 2;
  const int pictures = static_cast<int>(sprites.size());
  std::vector<int> chosen(static_cast<std::size_t>(pairs), 0);
  for (int i = 0; i < pairs; ++i) {
    int v = Random::Range(0, pictures - 1);
    // The backward pass steps v past the earlier choices it meets, but one pass can step v
    // onto a choice it has already passed. So the pass is repeated until it moves v no
    // more, while a free picture is left: a deal that one pass leaves free of repeats comes
    // out the same, and no pair shares its picture with another.
    for (bool moved = true; moved;) {
      // With 3 and 4 chosen and 3 drawn, the first pass goes by the 4 and then steps v from 3 to
      // 4; the second steps it to 5; the third finds no clash and ends the loop.
      moved = false;
      for (int j = i - 1; j >= 0; --j)
        if (chosen[static_cast<std::size_t>(j)] == v) {
          v = pictures > 0 ? (v + 1) % pictures : 0;
          moved = true;
        }
      // Once as many pairs as pictures are chosen no free picture remains, and without this test
      // the loop would never end.
      moved = moved && i < pictures;
    }
    chosen[static_cast<std::size_t>(i)] = v;
  }
  for (auto& ref : cards)
    if (_Card* card = ref.get()) {
      card->Active();
      // -1 marks a card as free for the dealing loop below, so all cards are reset before the
      // first is dealt.
      card->spriteID = -1;
      card->flipped = true;
      card->ResetRotation();
    }
  for (int i = 0; i < pairs; ++i)
    for (int twice = 0; twice < 2; ++twice) {
      // Starts at a random card and walks on to the next free one, wrapping at the end: with 8
      // cards, a start at 6 and both 6 and 7 taken, it lands on 0. The card count is even, so the
      // pairs fill the grid exactly.
      int p = Random::Range(0, n - 1);
      for (int tries = 0; tries < n; ++tries) {
        _Card* card = CardAt(p);
        if (card && card->SpriteID() == -1) break;
        p = (p + 1) % n;
      }
      if (_Card* card = CardAt(p)) card->SetSpriteID(chosen[static_cast<std::size_t>(i)]);
    }
}

Routine _CardGameManager::HideFace() {
  co_await Wait(kShowTime);
  for (auto& ref : cards)
    if (_Card* card = ref.get()) card->Flip();
  // As long as the flip itself: two quarter turns of 0.25 seconds.
  co_await Wait(kHideTime);
}

void _CardGameManager::cardClicked(int spriteId, int cardId) {
  // -1 means that no first card is waiting, so this call only stores one.
  if (spriteSelected == -1) {
    spriteSelected = spriteId;
    cardSelected = cardId;
    return;
  }
  PlaySound* sound = PlaySound::Instance();
  if (spriteId == spriteSelected) {
    if (sound) sound->PlaySfx(sound->source2, sound->cardMatch, true);
    if (_Card* first = CardAt(cardSelected)) first->Inactive();
    if (_Card* second = CardAt(cardId)) second->Inactive();
    cardLeft -= 2;
    if (cardLeft == 0) {
      // Makes canClick false before the win is reported.
      gameStart = false;
      const int pairs = static_cast<int>(cards.size()) / 2;
      game_outcome::ReportWin(StarsFor(mismatches, pairs), MismatchText(mismatches, pairs));
    }
  } else {
    ++mismatches;
    ShowMismatches();
    if (_Card* first = CardAt(cardSelected)) first->Flip();
    if (_Card* second = CardAt(cardId)) second->Flip();
    if (sound) sound->PlaySfx(sound->source3, sound->cardShuffle, true);
  }
  // Cleared after a match and a miss alike, but only once cardSelected has been used above, so the
  // next call opens a new pair.
  spriteSelected = -1;
  cardSelected = -1;
}

}  // namespace mh
