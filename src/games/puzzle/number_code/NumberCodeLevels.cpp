/*
 * Builds each number code level from one row of a table and wires its parts into a
 * MovingNumberGame on the level's root. LevelTemplates wraps every row in a Prefab whose builder
 * adds the canvas, backdrop and game, then the bus or the sign and jail, then the entry slots and
 * keypad. The builders hand their objects over through the game's fields, so that component has to
 * exist before they run. The root's layout is 1080 by 1920 with y growing upwards, and children
 * are placed relative to their parent.
 */
#include "games/puzzle/number_code/NumberCodeLevels.h"

#include "games/puzzle/number_code/MovingNumberGame.h"
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh::number_code {

namespace {

const Color kTextDark = Color::Hex(0x2D3436);
const Color kPanel = Color::Hex(0xFFFFFF, 0.96f);

constexpr float kSignY = 1460;
// The 460 px bus starts in full view, from x 470 to 930, and ends with its right edge at -110,
// past the left side of the backdrop.
constexpr Vec2 kBusStart{700, 1330};
constexpr Vec2 kBusEnd{-340, 1330};
constexpr Vec2 kJailCentre{540, 1255};
constexpr Vec2 kJailSize{360, 200};
constexpr float kSlotsY = 1030;
// Keys a finger high (160 px): the pad runs from under the code slots down to 95 px over the banner.
constexpr float kKeyRows[] = {865, 690, 515, 340};
constexpr float kKeyColumns[] = {270, 540, 810};
constexpr Vec2 kKeySize{250, 160};

GameObject* Child(GameObject& parent, const std::string& name, Vec2 at, Vec2 size) {
  GameObject* g = parent.world().CreateObject(name, &parent.transform);
  g->transform.SetLocalPosition({at.x, at.y, 0});
  g->AddComponent<RectTransform>()->size = size;
  return g;
}

// With raycastTarget off, panels do not catch taps meant for the keys; Key makes its own image and
// leaves that flag alone.
Image* Panel(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Color color, float radius) {
  auto* image = Child(parent, name, at, size)->AddComponent<Image>();
  image->color = color;
  image->cornerRadius = radius;
  image->raycastTarget = false;
  return image;
}

Image* Picture(GameObject& parent, const std::string& name, Vec2 at, float side, const char* picture) {
  Image* image = Panel(parent, name, at, {side, side}, Color::White(), 0);
  image->sprite = picture;
  image->preserveAspect = true;
  return image;
}

Text* Label(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, float fontSize) {
  auto* text = Child(parent, name, at, size)->AddComponent<Text>();
  text->fontSize = fontSize;
  text->bold = true;
  text->color = kTextDark;
  return text;
}

// x of digit i of n in a row of boxes `pitch` apart, centred on 0.
float DigitX(int i, int n, float pitch) { return (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * pitch; }

// The plate widens with the code: three digits give 3 x 62 + 36 = 222 px and six give 408, still
// inside the 460 px bus.
void BuildBus(GameObject& root, MovingNumberGame& game, const CodeLevel& level) {
  Panel(root, "Road", {540, 1150}, {1080, 70}, Color::Hex(0x636E72), 0);
  GameObject* bus = Child(root, "Bus", kBusStart, {460, 460});
  auto* body = bus->AddComponent<Image>();
  body->sprite = "emoji:🚌";
  body->preserveAspect = true;
  body->raycastTarget = false;
  const float pitch = 62;
  GameObject& plate =
      Panel(*bus, "Plate", {0, -40}, {pitch * static_cast<float>(level.digits) + 36, 96}, kPanel, 20)->gameObject();
  // Added left to right, so index i in movingDigitTexts is also the i-th place on the plate; four
  // digits sit at -93, -31, 31 and 93. NumberCodeHuman.cpp looks for the name BusDigit, so the two
  // have to stay in step.
  for (int i = 0; i < level.digits; ++i)
    game.movingDigitTexts.emplace_back(
        Label(plate, "BusDigit" + std::to_string(i), {DigitX(i, level.digits, pitch), 0}, {60, 90}, 70));
  game.movingObj = bus;
  game.endPoint = Child(root, "BusEnd", kBusEnd, {10, 10});
}

// A six-digit sign is 6 x 112 + 50 = 722 px wide, so at x 1600 its left edge is at 1239, outside
// the 1080 px backdrop.
void BuildSignAndJail(GameObject& root, MovingNumberGame& game, const CodeLevel& level) {
  const float pitch = 112;
  game.startPoint = Child(root, "SignStart", {1600, kSignY}, {10, 10});
  game.endPoint = Child(root, "SignEnd", {540, kSignY}, {10, 10});
  GameObject& sign =
      Panel(root, "Sign", {1600, kSignY}, {pitch * static_cast<float>(level.digits) + 50, 160}, kPanel, 28)
          ->gameObject();
  for (int i = 0; i < level.digits; ++i) {
    Vec2 at{DigitX(i, level.digits, pitch), 0};
    Panel(sign, "DigitBox" + std::to_string(i), at, {96, 124}, Color::Hex(0xFDCB6E), 18);
    game.movingDigitTexts.emplace_back(Label(sign, "SignDigit" + std::to_string(i), at, {90, 120}, 84));
  }
  // The cell, its prisoner, and the door hinged on the cell's left edge.
  GameObject& cell = Panel(root, "Jail", kJailCentre, kJailSize, Color::Hex(0x2D3436), 24)->gameObject();
  // Made before the door, so that the closed door draws over the prisoner.
  Picture(cell, "Prisoner", {0, -10}, 170, "emoji:🐻");
  GameObject* door = Child(cell, "JailDoor", {-kJailSize.x / 2, 0}, kJailSize);
  auto* doorImage = door->AddComponent<Image>();
  doorImage->color = Color::Hex(0xB2BEC3);
  doorImage->cornerRadius = 24;
  doorImage->raycastTarget = false;
  // The door sits at the cell's left edge, so a pivot in the middle of its own left side makes it
  // cover the cell exactly and turn about that edge. Its children are measured from there too:
  // bars run from x 40 to 340 of 360, with the lock halfway at 180.
  door->GetComponent<RectTransform>()->pivot = {0, 0.5f};
  for (int bar = 0; bar < 5; ++bar)
    Panel(*door, "Bar" + std::to_string(bar), {40 + 75 * static_cast<float>(bar), 0}, {18, kJailSize.y - 30},
          Color::Hex(0x636E72), 9);
  Picture(*door, "Lock", {kJailSize.x / 2, -20}, 110, "emoji:🔒");
  game.jailDoor = door;
}

// Six slots have centres from 165 to 915 and outer edges at 100 and 980, so the longest code still
// fits the width.
void BuildSlots(GameObject& root, MovingNumberGame& game, int digits) {
  const float pitch = 150;
  for (int i = 0; i < digits; ++i) {
    Vec2 at{540 + DigitX(i, digits, pitch), kSlotsY};
    GameObject& box = Panel(root, "Slot" + std::to_string(i), at, {130, 150}, kPanel, 24)->gameObject();
    game.userDigitTexts.emplace_back(Label(box, "SlotDigit", {0, 0}, {120, 140}, 96));
  }
}

Button* Key(GameObject& root, const std::string& name, Vec2 at) {
  GameObject* key = Child(root, name, at, kKeySize);
  auto* image = key->AddComponent<Image>();
  image->color = kPanel;
  image->cornerRadius = 32;
  return key->AddComponent<Button>();
}

void BuildKeypad(GameObject& root, MovingNumberGame& game) {
  // The click listeners outlive this function, so they keep a Ref and test it at each click
  // instead of holding the raw pointer.
  Ref<MovingNumberGame> ref(&game);
  for (int digit = 0; digit <= 9; ++digit) {
    // 1 2 3 / 4 5 6 / 7 8 9 / . 0 <-
    int row = digit == 0 ? 3 : (digit - 1) / 3, col = digit == 0 ? 1 : (digit - 1) % 3;
    // For 7 the row is 2 and the column 0, which puts the key at x 270, y 515; 0 goes to the
    // middle of the fourth row.
    Button* key = Key(root, KeyName(digit), {kKeyColumns[col], kKeyRows[row]});
    Label(key->gameObject(), "Digit", {0, 0}, kKeySize, 72)->text = std::to_string(digit);
    key->onClick.AddListener([ref, digit] {
      if (MovingNumberGame* g = ref.get()) g->OnNumberButtonClicked(digit);
    });
  }
  // Its label is named Icon rather than Digit, which keeps it out of the map of digit keys that
  // the human player builds.
  Button* back = Key(root, kBackspaceKey, {kKeyColumns[2], kKeyRows[3]});
  back->GetComponent<Image>()->color = Color::Hex(0xFAB1A0);
  // Drawn in the keys' own type, as the digits are, not as a colour emoji beside them.
  Label(back->gameObject(), "Icon", {0, 0}, kKeySize, 72)->text = "⌫";
  back->onClick.AddListener([ref] {
    if (MovingNumberGame* g = ref.get()) g->OnBackspaceClicked();
  });
}

void BuildLevel(GameObject& root, const CodeLevel& level) {
  root.AddComponent<Canvas>()->sortingOrder = 1;
  Image* backdrop = Panel(root, "Backdrop", {540, 960}, {1080, 1920}, Color::White(), 0);
  backdrop->sprite = "number_code_bg";
  auto* game = root.AddComponent<MovingNumberGame>();
  // The same flag sets the game's mode and picks the scenery below, so the two cannot disagree.
  game->isObjectMoving = level.bus;
  game->moveDuration = level.moveDuration;
  if (level.bus)
    BuildBus(root, *game, level);
  else
    BuildSignAndJail(root, *game, level);
  BuildSlots(root, *game, level.digits);
  BuildKeypad(root, *game);
}

}  // namespace

std::string KeyName(int digit) { return "Key" + std::to_string(digit); }

const std::vector<CodeLevel>& Levels() {
  // Scramble levels slide for about moveDuration x 0.1 s / frame time (3 s at 60 frames a
  // second); the bus's drive gets longer as its code does.
  static const std::vector<CodeLevel> levels = {
      {"NumberCode_Bus3", 3, true, 4.0f, "emoji:🚌"},  {"NumberCode_Jail3", 3, false, 0.5f, "emoji:🐻"},
      {"NumberCode_Bus4", 4, true, 4.5f, "emoji:🚏"},  {"NumberCode_Jail4", 4, false, 0.5f, "emoji:🔓"},
      {"NumberCode_Bus4b", 4, true, 4.0f, "emoji:🚍"}, {"NumberCode_Jail5", 5, false, 0.6f, "emoji:🗝️"},
      {"NumberCode_Bus5", 5, true, 5.0f, "emoji:🚎"},  {"NumberCode_Jail5b", 5, false, 0.6f, "emoji:🎉"},
      {"NumberCode_Bus6", 6, true, 5.5f, "emoji:🏁"},  {"NumberCode_Jail6", 6, false, 0.7f, "emoji:🏆"},
  };
  return levels;
}

std::vector<Prefab> LevelTemplates() {
  std::vector<Prefab> out;
  // The reference is to a row of the static table in Levels(), so it stays valid when the builder
  // runs after this loop has ended.
  for (const CodeLevel& l : Levels()) out.emplace_back(l.name, [&l](GameObject& root) { BuildLevel(root, l); });
  return out;
}

std::vector<std::string> WinPictures() {
  std::vector<std::string> out;
  for (const CodeLevel& l : Levels()) out.emplace_back(l.winPicture);
  return out;
}

}  // namespace mh::number_code
