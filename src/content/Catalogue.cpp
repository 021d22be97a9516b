/*
 * Holds two lists about the same games: what each hub card shows, and the driver settings that
 * make a game playable. GameType joins them, not position, as the two orders differ. The hub draws
 * a card for each CardInfo and treats it as playable only if the catalogue it is given has an
 * entry of that type.
 */
#include "content/Catalogue.h"

#include "games/arcade/balloon_darts/BalloonDartsEntry.h"
#include "games/arcade/fox_jump/FoxJumpEntry.h"
#include "games/arcade/knife_hit/KnifeHitEntry.h"
#include "games/puzzle/cup_shuffle/CupShuffleEntry.h"
#include "games/puzzle/drop_challenge/DropChallengeEntry.h"
#include "games/puzzle/dumbbell_press/DumbbellPressEntry.h"
#include "games/puzzle/fruit_catching/FruitCatchingEntry.h"
#include "games/puzzle/hammer_nail/HammerNailEntry.h"
#include "games/puzzle/knife_slicer/KnifeSlicerEntry.h"
#include "games/puzzle/line_wrap/LineWrapEntry.h"
#include "games/puzzle/link_objects/LinkObjectsEntry.h"
#include "games/puzzle/number_code/NumberCodeEntry.h"
#include "games/puzzle/odd_colour/OddColourEntry.h"
#include "games/puzzle/picture_match/PictureMatchEntry.h"
#include "games/puzzle/shape_filler/ShapeFillerEntry.h"
#include "games/voice/ball_run/BallRunEntry.h"
#include "games/voice/chicken_jump/ChickenJumpEntry.h"

namespace mh::content {

// Every accent is a saturated hue: grey, slate and navy read as a locked card. A game that draws
// its own character shows that drawing, on an accent it stands out from (the orange fox on the sky).
const std::vector<CardInfo>& Cards() {
  // Built once, on the first call, and never changed, so references and pointers to a card stay
  // valid. The position here is the place in the hub's grid of three columns: Ball Run, at index
  // 4, is the middle card of the second row.
  static const std::vector<CardInfo> cards = {
      {GameType::SwapCup, "Cup Shuffle", "emoji:🥤", Color::Hex(0xE17055)},
      {GameType::KniefHit, "Knife Hit", "emoji:🔪", Color::Hex(0xE84393)},
      {GameType::PictureMatch, "Picture Match", "emoji:🃏", Color::Hex(0x0984E3)},
      {GameType::ChickenJump, "Chicken Jump", "chicken_jump_card", Color::Hex(0xFF9F43)},
      {GameType::BallRun, "Ball Run", "emoji:⚽", Color::Hex(0x00B894)},
      {GameType::FoxJump, "Fox Jump", "fox_jump_fox", Color::Hex(0x54A0FF)},
      {GameType::BalloonPuzzle, "Balloon Darts", "emoji:🎈", Color::Hex(0xD63031)},
      {GameType::CutsInPieces, "Knife Slicer", "emoji:🍉", Color::Hex(0x6AB04C)},
      {GameType::FillBalls, "Shape Filler", "emoji:🔵", Color::Hex(0x4834D4)},
      {GameType::Decrypt, "Number Code", "emoji:🚌", Color::Hex(0xF0932B)},
      {GameType::OneLine, "Link Objects", "emoji:🔗", Color::Hex(0x22A6B3)},
      {GameType::LengthChallenge, "Line Wrap", "emoji:📏", Color::Hex(0xBE2EDD)},
      {GameType::FindColor, "Odd Colour", "emoji:🎨", Color::Hex(0xEB4D4B)},
      {GameType::Catching, "Fruit Catch", "emoji:🍎", Color::Hex(0xFF7979)},
      {GameType::MatchChallenge, "Drop Challenge", "emoji:📦", Color::Hex(0x0097E6)},
      {GameType::DumbbellPres, "Dumbbell Press", "emoji:🏋️", Color::Hex(0x009432)},
      {GameType::NailHammer, "Hammer & Nail", "emoji:🔨", Color::Hex(0x3742FA)},
  };
  return cards;
}

// A linear search by type. The result points into the static list and must not be freed; a type
// without a card gives nullptr, so callers have to test it.
const CardInfo* CardFor(GameType type) {
  for (auto& c : Cards())
    if (c.type == type) return &c;
  return nullptr;
}

// Makes a fresh list on each call, which the caller owns and may change. StartApp moves it into
// the active catalogue, and BuildHubScene creates the drivers in this same order.
std::vector<GameEntry> ShippedCatalogue() {
  // Catalogue order is the random challenge's draw order.
  return {
      CupShuffleEntry(),    KnifeHitEntry(),    PictureMatchEntry(), OddColourEntry(),   DumbbellPressEntry(),
      DropChallengeEntry(), KnifeSlicerEntry(), NumberCodeEntry(),   HammerNailEntry(),  FoxJumpEntry(),
      FruitCatchingEntry(), LineWrapEntry(),    BalloonDartsEntry(), ChickenJumpEntry(), ShapeFillerEntry(),
      LinkObjectsEntry(),   BallRunEntry(),
  };
}

}  // namespace mh::content
