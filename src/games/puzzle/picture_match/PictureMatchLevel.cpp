/*
 * Builds the scene data of the memory game in code, in canvas pixels. Each row of kThemes yields
 * one level prefab and one win picture. A level lays out backdrop, board panel, mismatch counter
 * and cue, and hands the manager on its root the card template, picture names and objects it
 * needs; the manager later fills the card list from that template. Each card's button leads back
 * to its own _Card.
 */
#include "games/puzzle/picture_match/PictureMatchLevel.h"

#include "games/puzzle/picture_match/CardFrame.h"
#include "games/puzzle/picture_match/MemoriseCue.h"
#include "games/puzzle/picture_match/_Card.h"
#include "games/puzzle/picture_match/_CardGameManager.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/UiParticles.h"
#include "platform/ui/Widgets.h"

namespace mh::picture_match {

namespace {

// The board fills the play area between the overlay and the bottom margin.
constexpr Vec2 kBoardCentre{540, 800};
// Board and card share the ratio 4:5, so a card leaves 8% of its cell free both ways. With three
// per row a cell is about 333 x 417 and a card about 307 x 383.
constexpr Vec2 kBoardSize{1000, 1250};
// A card at scale 1 is nearly a whole board; the grid scales it by 1 / cards per row.
constexpr Vec2 kCardSize{920, 1150};
constexpr float kPictureSize = 640;

struct Theme {
  const char* name;
  Color board;
  const char* winPicture;
};

// LevelTemplates and WinPictures both walk this table in order, so level and win picture stay
// matched by index. A new row adds a level and its picture together.
const Theme kThemes[] = {
    {"PictureMatch_Sky", Color::Hex(0xFFFFFF, 0.22f), "emoji:🧠"},
    {"PictureMatch_Mint", Color::Hex(0x55EFC4, 0.30f), "emoji:🏆"},
    {"PictureMatch_Sun", Color::Hex(0xFFEAA7, 0.32f), "emoji:🎉"},
    {"PictureMatch_Rose", Color::Hex(0xFAB1A0, 0.32f), "emoji:🌟"},
};

// The centre is relative to the parent: {0, 0} puts the cue's label in the middle of the cue,
// wherever the cue lies.
GameObject* Child(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
  GameObject* g = parent.world().CreateObject(name, &parent.transform);
  g->transform.SetLocalPosition({centre.x, centre.y, 0});
  g->AddComponent<RectTransform>()->size = size;
  return g;
}

// Built at full size; BuildGrid scales the root, and with it everything below, to fit the cell.
void BuildCard(GameObject& root) {
  root.AddComponent<RectTransform>()->size = kCardSize;
  auto* button = root.AddComponent<Button>();
  auto* card = root.AddComponent<_Card>();
  // A card is face up at 180 degrees: the pictures sit turned by half a turn so that
  // they read the right way round then.
  GameObject* visual = root.world().CreateObject("Visual", &root.transform);
  visual->transform.SetLocalRotation(Quat::AngleAxis(180, Vec3::Up()));
  auto* frame = Child(*visual, "Frame", {0, 0}, kCardSize)->AddComponent<Image>();
  frame->sprite = kCardFace;
  frame->preserveAspect = true;
  // The card's image holds its picture and fade; the frame draws them (see CardFrame).
  auto* picture = Child(*visual, "CardImage", {0, 0}, {kPictureSize, kPictureSize})->AddComponent<Image>();
  picture->SetEnabled(false);
  auto* shown = Child(*visual, "Picture", {0, 0}, {kPictureSize, kPictureSize})->AddComponent<Image>();
  shown->preserveAspect = true;
  shown->raycastTarget = false;
  auto* look = frame->gameObject().AddComponent<CardFrame>();
  look->picture = picture;
  look->shown = shown;
  card->img = picture;
  card->sparkle = MatchSparklePrefab();
  // The listener keeps a Ref and tests it on each click, so a click after the card is gone does
  // nothing.
  Ref<_Card> ref(card);
  button->onClick.AddListener([ref] {
    if (_Card* c = ref.get()) c->CardBtn();
  });
}

Prefab Level(const Theme& theme) {
  // The colour is copied into the lambda, so the prefab does not depend on the Theme reference
  // later.
  return Prefab(theme.name, [board = theme.board](GameObject& root) {
    root.AddComponent<Canvas>()->sortingOrder = 1;
    auto* manager = root.AddComponent<_CardGameManager>();
    auto* backdrop = Child(root, "Backdrop", {540, 960}, {1080, 1920})->AddComponent<Image>();
    backdrop->sprite = kBackdrop;
    backdrop->raycastTarget = false;
    GameObject* panel = Child(root, "Panel", kBoardCentre, kBoardSize);
    auto* back = panel->AddComponent<Image>();
    back->color = board;
    back->cornerRadius = 48;
    back->raycastTarget = false;
    // BuildGrid spreads the cards evenly around this object's origin, so it has to stay at the
    // centre of the panel.
    GameObject* list = root.world().CreateObject("CardList", &panel->transform);
    panel->SetActive(false);  // shown when a game starts
    // The manager sits on the root and not on the hidden panel, so that it can start and then
    // switch the panel on. The panel's size also gives BuildGrid its cell size.
    manager->panel = panel;
    manager->cardList = list;
    manager->cardTemplate = CardTemplate();
    manager->cardBack = kCardBack;
    manager->sprites = FacePictures();
    // The board spans y from 800 - 625 = 175 to 1425. This line covers 70 to 140, just below it,
    // and the cue covers 1442 to 1538, just above.
    auto* count = Child(root, "MismatchCount", {540, 105}, {700, 70})->AddComponent<Text>();
    count->fontSize = 44;
    count->bold = true;
    count->color = Color::White();
    count->raycastTarget = false;
    manager->mismatchText = count;
    auto* cue = Child(root, "Memorise", {540, 1490}, {420, 96})->AddComponent<Image>();
    cue->color = Color::Hex(0xFDCB6E);
    cue->cornerRadius = 48;
    cue->raycastTarget = false;
    auto* word = Child(cue->gameObject(), "Label", {0, 0}, {400, 80})->AddComponent<Text>();
    word->text = "Memorise!";
    word->fontSize = 52;
    word->bold = true;
    word->color = Color::Hex(0x2D3436);
    cue->gameObject().SetActive(false);
    // The component is on the root because the cue object itself starts inactive.
    root.AddComponent<MemoriseCue>()->cue = &cue->gameObject();
  });
}

}  // namespace

// The list is built on the first call and shared afterwards. The largest grid, 8 x 8, deals 64 / 2
// = 32 pairs, which uses each face exactly once; with fewer faces here, some pairs on that grid
// would share a picture.
const std::vector<std::string>& FacePictures() {
  static const std::vector<std::string> faces = [] {
    const char* glyphs[] = {
        // animals
        "🐶",
        "🐱",
        "🐸",
        "🐵",
        "🐷",
        "🐧",
        "🦁",
        "🐙",
        // fruit
        "🍎",
        "🍌",
        "🍇",
        "🍓",
        "🍉",
        "🍍",
        "🥝",
        "🍒",
        // vehicles
        "🚗",
        "🚀",
        "🚲",
        "🚂",
        "🚁",
        "🚜",
        "🚌",
        "⛵",
        // objects
        "⚽",
        "🎸",
        "🔑",
        "💡",
        "⏰",
        "🎁",
        "📷",
        "🔔",
    };
    std::vector<std::string> out;
    for (const char* g : glyphs) out.push_back(std::string("emoji:") + g);
    return out;
  }();
  return faces;
}

Prefab CardTemplate() { return Prefab("Card", BuildCard); }

Prefab MatchSparklePrefab() {
  return Prefab("MatchSparkle", [](GameObject& root) {
    auto* ps = root.AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.4f;
    ps->emission.rateOverTime = 0;
    // With the steady rate at zero these bursts are the only source: 16 particles at once and 8
    // more at 0.15 seconds. The last can live until 0.15 + 0.9 = 1.05 seconds, within the 1.2 of
    // _Card::kSparkleLife; longer lives here need a longer stay there.
    ps->emission.bursts = {{0, 16}, {0.15f, 8}};
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSpeed = {120, 420};  // canvas pixels a second
    ps->startSize = {28, 64};
    ps->startRotation = {0, 90};
    ps->shapeAngle = 180;
    ps->shapeRadius = 90;
    ps->endSize = 0.2f;
    ps->colorOverLifetime = true;
    ps->endColor = Color::Hex(0xFFFFFF, 0);
    ps->startPalette = {Color::Hex(0xFDCB6E), Color::Hex(0xFFEAA7), Color::White(), Color::Hex(0x81ECEC)};
    ps->sprite = Sprite("sparkle");
    root.AddComponent<UiParticles>()->Show(ps);
  });
}

std::vector<Prefab> LevelTemplates() {
  std::vector<Prefab> out;
  for (const Theme& t : kThemes) out.push_back(Level(t));
  return out;
}

std::vector<std::string> WinPictures() {
  std::vector<std::string> out;
  for (const Theme& t : kThemes) out.emplace_back(t.winPicture);
  return out;
}

}  // namespace mh::picture_match
