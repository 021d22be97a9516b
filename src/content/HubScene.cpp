/*
 * Builds the whole hub scene in one pass: camera and background, the GameManager, one switched-off
 * driver for each catalogue entry, then the canvases for selection, gameplay, results, loading and
 * flying rewards. The builders share the GameManager and fill its fields as they create the
 * objects, so it has to exist first, and the win panel has to exist before the fly effect.
 * Canvases stack by their number: selection 0, teaching hand 4, gameplay 5, results 10, win
 * effects 11, loading 20, fly effect 30.
 */
#include "content/HubScene.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/BackAction.h"
#include "content/PanelEffects.h"
#include "content/SettingsPanel.h"
#include "content/ShellWidgets.h"
#include "content/ui/CardLook.h"
#include "content/ui/OverlayLook.h"
#include "content/ui/PressFeedback.h"
#include "content/ui/TeachingHand.h"
#include "content/ui/UiBuilder.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "hub/InGamesLoading.h"
#include "hub/LosePanel.h"
#include "hub/PlayerPrefController.h"
#include "hub/Timer.h"
#include "hub/WinPanel.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/FlyEffect.h"
#include "platform/ui/ModalCover.h"

namespace mh::content {

namespace {
using namespace palette;

constexpr float kCardTitleSize = 33;

// Lays out the grid from Cards(), so a game without a driver still gets a card, in a duller colour
// and with a lock. Positions are the centres of the cards in canvas pixels, with y growing
// upwards.
void BuildCards(GameObject& selection, const std::vector<GameEntry>& catalogue) {
  const auto& cards = Cards();
  // Three columns inside the 48 px margins; a short last row is centred.
  const Vec2 cardSize{312, 200};
  // The pitch is 200 + 16 = 216 px from one row to the next. The first row's top edge is at 1490 +
  // 100 = 1590, which is 20 px under the random challenge button (1680 - 70 = 1610).
  const float gap = 24, pitch = cardSize.y + 16, top = 1490;
  // One toast serves all the cards without a game. It is made before the loop because those cards
  // keep a pointer to it, and it stays hidden until it is needed.
  Image* toast = Panel(selection, "SoonToast", {540, 320}, {700, 110}, Color::Hex(0x2D3436, 0.92f), 55);
  toast->raycastTarget = false;
  Label(toast->gameObject(), "Label", {0, 0}, {660, 90}, "Coming soon!", 44, kTextLight, true);
  toast->gameObject().SetActive(false);
  // Rounds up, so a part-filled row counts: 17 cards give 19 / 3 = 6 rows.
  const std::size_t rows = (cards.size() + 2) / 3;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const CardInfo& info = cards[i];
    // Full rows hold three, the last one whatever remains: with 17 cards, row 5 holds 17 - 15 = 2.
    // If the count divides by three, the last row comes out as three as well.
    const std::size_t row = i / 3, inRow = row + 1 < rows ? 3 : cards.size() - row * 3;
    const float rowWidth = static_cast<float>(inRow) * cardSize.x + static_cast<float>(inRow - 1) * gap;
    // Centres the row on x 540. A full row is 3 * 312 + 2 * 24 = 984 px wide, so its cards sit at
    // 204, 540 and 876. A last row of two is 648 px wide, with cards at 372 and 708.
    const float x = 540 - rowWidth / 2 + cardSize.x / 2 + static_cast<float>(i % 3) * (cardSize.x + gap);
    const float y = top - static_cast<float>(row) * pitch;
    // A game counts as built when the given catalogue has its type, so a catalogue passed in by a
    // test changes which cards can be played.
    const bool built = std::any_of(catalogue.begin(), catalogue.end(), [&](auto& e) { return e.type == info.type; });
    const Color accent = built ? info.accent : Desaturated(info.accent);
    Image* bg = Panel(selection, CardButtonName(info.type), {x, y}, cardSize, accent, 28);
    GameObject& card = bg->gameObject();
    card.AddComponent<Button>();
    card.AddComponent<PressFeedback>()->sound = !built;  // a built card's click plays the hub's own
    Picture(card, "Picture", {0, 40}, {96, 96}, info.picture)->color = built ? Color::White() : Color{1, 1, 1, 0.55f};
    // The band's lower edge is at -58 - 42 = -100, exactly the card's own, and it has the card's
    // corner radius of 28, so the two outlines coincide at the bottom.
    Image* band = Panel(card, "TitleBand", {0, -58}, {cardSize.x, 84}, TitleBand(accent), 28);
    band->raycastTarget = false;
    // One size for every title, fitted once to the longest ("Dumbbell Press") in the card's width.
    Label(card, "Title", {0, -42}, {304, 46}, info.title, kCardTitleSize, kTextLight, true)->raycastTarget = false;
    auto* sub = card.AddComponent<CardSubtitle>();
    sub->type = info.type;
    sub->label = Label(card, "Subtitle", {0, -80}, {292, 30}, "", 28, kTextLight);
    // A playable card is finished here. Everything after the continue dresses only the cards that
    // have no driver.
    if (built) {
      card.AddComponent<GameCard>()->gameType = info.type;
      continue;
    }
    card.AddComponent<ComingSoonCard>()->toast = &toast->gameObject();
    Image* badge = Panel(card, "LockBadge", {118, 62}, {60, 60}, Color::Hex(0x2D3436, 0.85f), 30);
    badge->raycastTarget = false;
    Picture(badge->gameObject(), "Lock", {0, 0}, {34, 40}, "lock");
    Image* ribbon = Panel(card, "SoonRibbon", {-104, 74}, {104, 40}, kStars, 20);
    ribbon->raycastTarget = false;
    Label(ribbon->gameObject(), "Label", {0, 0}, {100, 36}, "Soon", 26, kTextDark, true);
  }
}

// Creates the in-game display and hands its parts to the GameManager. Every piece is wired while
// the canvas is being built; the canvas is switched off at the very end.
void BuildOverlay(World& world, GameManager& gm) {
  GameObject* canvas = Canvas(world, "GameplayUI", 5);
  gm.gameplayUI = canvas;
  Button* home = MakeButton(*canvas, kHomeButton, {80, 1840}, {110, 110}, kSecondary, "");
  Picture(home->gameObject(), "Icon", {0, 0}, {64, 64}, "home");
  // The manager is looked up at the moment of the click instead of being captured, so the listener
  // holds no pointer that could go stale, and without a manager the click does nothing.
  home->onClick.AddListener([] {
    if (auto* m = GameManager::Instance()) m->Home();
  });
  home->keyFocus = false;  // the keyboard's home is Esc: arrows and Space stay with the game
  Button* skip = MakeButton(*canvas, kSkipButton, {1000, 1840}, {110, 110}, kPrimary, "");
  Picture(skip->gameObject(), "Icon", {0, 0}, {64, 64}, "skip");
  // Skipping plays a rewarded video: the button says so, as every advert the player chooses is marked.
  Image* video = Panel(skip->gameObject(), "VideoMark", {-42, -42}, {62, 62}, kStars, 31);
  video->raycastTarget = false;
  Picture(video->gameObject(), "Icon", {0, 0}, {42, 42}, "emoji:🎬");
  skip->onClick.AddListener([] {
    if (auto* m = GameManager::Instance()) m->SkipGame();
  });
  // Kept off the arrows' way (they stay with the game); its own key is named on it.
  skip->keyFocus = false;
  skip->shortcut = Key::S;
  // Only the mark depends on a keyboard being there; the shortcut itself is set in either case.
  if (world.keyboardPresent()) {
    Image* key = Panel(skip->gameObject(), "KeyMark", {42, 42}, {48, 48}, Color::Hex(0x2D3436, 0.85f), 12);
    key->raycastTarget = false;
    Label(key->gameObject(), "Label", {0, 0}, {44, 44}, "S", 32, kTextLight, true)->raycastTarget = false;
  }

  Image* levelBox = Panel(*canvas, "LevelBase", {330, 1840}, {300, 96}, kPanel, 28);
  gm.levelBaseUI = &levelBox->gameObject();
  gm.levelText = Label(levelBox->gameObject(), "LevelText", {0, 0}, {280, 80}, "Level 1", 44, kTextDark, true);

  Image* timerBox = Panel(*canvas, "TimerBase", {750, 1840}, {300, 96}, kPanel, 28);
  gm.timerBaseUI = &timerBox->gameObject();
  auto* timer = timerBox->gameObject().AddComponent<Timer>();
  timer->timeText = Label(timerBox->gameObject(), "TimeText", {0, 12}, {280, 60}, "00:10", 44, kTextDark, true);
  timer->timerBar = Bar(timerBox->gameObject(), "TimerBar", {0, -30}, {250, 16}, Color::Hex(0xDFE6E9), kPrimary);
  gm.timer = timer;
  timerBox->gameObject().AddComponent<CountdownLook>()->timer = timer;

  Image* scoreBox = Panel(*canvas, "ScoreBase", {540, 1722}, {620, 96}, kPanel, 28);
  gm.scoreBaseUI = &scoreBox->gameObject();
  gm.currentScoreText =
      Label(scoreBox->gameObject(), "ScoreText", {-150, 0}, {300, 80}, "Your Score: 0", 36, kTextDark, true);
  gm.HighScoreText =
      Label(scoreBox->gameObject(), "HighScoreText", {150, 0}, {300, 80}, "High Score: 0", 36, kTextDark);

  Image* pill = Panel(*canvas, "DescriptionPill", {540, 1620}, {1000, 76}, Color::Hex(0x2D3436, 0.8f), 38);
  pill->raycastTarget = false;
  gm.descriptionText = Label(*canvas, "Description", {540, 1620}, {960, 70}, "", 36, kTextLight, true);
  gm.descriptionText->raycastTarget = false;
  // The keys beside or under the hint (a desktop's keyboard): small capitals in the stars' yellow,
  // on the same pill.
  gm.keysText = Label(*canvas, "HintKeys", {540, 1620}, {300, 70}, "", 28, kStars, true);
  gm.keysText->raycastTarget = false;
  // The component sits on the description's object and is handed the pill and the key label, which
  // are its siblings on the canvas and not its children.
  auto* hintPill = gm.descriptionText->gameObject().AddComponent<HintPill>();
  hintPill->pill = pill;
  hintPill->keys = gm.keysText;
  // The highest the pill may reach is 8 px under the score box: 1722 - 96 / 2 - 8 = 1666. It is
  // worked out from the box itself, so moving or resizing the box moves the limit along.
  hintPill->topMost = scoreBox->transform().position().y - scoreBox->GetComponent<RectTransform>()->size.y / 2 - 8;
  // Over the playfield, under the HUD's panels: the first level's hand.
  GameObject* teach = Canvas(world, "FirstLevelHand", 4);
  // The lesson sits on the canvas object, which stays active. Only the ring and the hand are
  // switched off below, so the component is not switched off with them.
  auto* lesson = teach->AddComponent<TeachingHand>();
  lesson->ring = Panel(*teach, "PressRing", {540, 960}, {110, 110}, Color{1, 1, 1, 0}, 55);
  lesson->ring->raycastTarget = false;
  lesson->hand = Picture(*teach, "Hand", {540, 960}, {150, 150}, "emoji:👆");
  lesson->ring->gameObject().SetActive(false);
  lesson->hand->gameObject().SetActive(false);
  // The three boxes are hidden one by one as well as with the canvas, so showing the canvas alone
  // does not bring them up. Each has to be switched on for a game that uses it.
  for (GameObject* box : {gm.levelBaseUI.get(), gm.timerBaseUI.get(), gm.scoreBaseUI.get()}) box->SetActive(false);
  gm.descriptionText->gameObject().SetActive(false);
  canvas->SetActive(false);
}

// An opaque card with a soft shadow under it: rings of faint shade, each a little larger, so the
// shadow darkens towards the card and fades out at its edge instead of ending in a hard band.
GameObject& Card(GameObject& root, Vec2 center, Vec2 size) {
  constexpr int kRings = 4;
  // Runs from the largest ring to the smallest, and all of them before the card, which then covers
  // their middle. Ring 4 is 40 px larger than the card, so it sticks out 20 px at each side, and
  // 34 px below because of the shift of 14. The corner radius grows by the same 20 px, to 68,
  // which keeps the corners parallel. Where all four rings overlap, the shade adds up to about 25
  // % (1 - 0.93^4).
  for (int i = kRings; i >= 1; --i) {
    const float grow = 10.0f * static_cast<float>(i);
    Panel(root, "Shadow" + std::to_string(i), center + Vec2{0, -14}, size + Vec2{grow, grow},
          Color::Hex(0x000000, 0.07f), 48 + grow / 2)
        ->raycastTarget = false;
  }
  return Panel(root, "Card", center, size, Color::White(), 48)->gameObject();
}

// Builds the result panel for a win. Its dimmed backdrop is the root, so one SetActive shows or
// hides the panel, and positions inside the card count from the card's centre. The card's top edge
// is at 960 - 45 + 631 = 1546, 36 px below the hint pill's lower edge at 1582.
void BuildWinPanel(GameObject& panels, GameManager& gm) {
  Image* dim = Panel(panels, "WinPanel", {540, 960}, {1080, 1920}, kDim);
  GameObject& root = dim->gameObject();
  auto* win = root.AddComponent<WinPanel>();
  root.AddComponent<CanvasGroup>();
  root.AddComponent<ModalCover>();
  // The card fits its content with the same margin over the title as under "Home".
  // Under the hint pill, so no text of the HUD is cut by its edge.
  GameObject& c = Card(root, {0, -45}, {900, 1262});
  auto* pop = root.AddComponent<PopIn>();
  pop->card = &c;
  // The card waits 2 seconds, which leaves the screen to the toast and the confetti.
  // WinCelebration times its toast and stars by its own panelDelay, so a change to one needs a
  // matching change to the other.
  pop->delay = 2;
  // The title's top edge is at 526 + 45 = 571 and the Home button's lower edge at -529 - 42 =
  // -571. Both are 60 px inside the card's half height of 631, so adding a row means resizing the
  // card too.
  win->lvlText = Label(c, "LevelTitle", {0, 526}, {800, 90}, "Level 1", 72, kTextDark, true);
  Label(c, "Complete", {0, 459}, {800, 56}, "complete!", 44, kPrimary, true)->raycastTarget = false;
  Picture(c, "WinGlow", {0, 301}, {340, 340}, "glow");
  win->winImage = Picture(c, "WinImage", {0, 301}, {240, 240}, "emoji:🏆");
  // Keeps the win picture inside a 240 px square even if its rectangle is given another size
  // later.
  win->winImage->gameObject().AddComponent<FitInBox>()->box = {240, 240};
  auto* show = root.AddComponent<WinCelebration>();
  show->panel = win;
  // The stars sit at x -130, 0 and 130. The middle one is 120 px instead of 100 and 15 px higher.
  // They start empty, and WinCelebration swaps their sprites as it lights them.
  for (int i = 0; i < 3; ++i)
    show->stars[static_cast<std::size_t>(i)] =
        Picture(c, "Star" + std::to_string(i), {static_cast<float>(i - 1) * 130, i == 1 ? 146.0f : 131.0f},
                {i == 1 ? 120.0f : 100.0f, i == 1 ? 120.0f : 100.0f}, "star_empty");
  root.AddComponent<StarsEarned>()->label =
      Label(c, "StarsEarned", {0, 36}, {820, 84}, "", 30, Color::Hex(0x636E72), false);
  // This win's reward, "+2" beside each icon, and what the player has, counting up as it is paid.
  win->gemFlySP = &Picture(c, "RewardGemIcon", {-250, -64}, {80, 80}, "emoji:💎")->gameObject();
  // The plus is a label of its own because the counting animation overwrites the reward label with
  // bare digits.
  Label(c, "RewardGemsPlus", {-180, -64}, {50, 80}, "+", 56, kTextDark, true);
  // Aligned left, so the number grows away from the plus: its box starts at -95 - 60 = -155,
  // exactly where the box of the plus ends (-180 + 25).
  win->rewardGemText = Label(c, "RewardGems", {-95, -64}, {120, 80}, "0", 56, kTextDark, true, TextAnchor::MiddleLeft);
  win->starFlySP = &Picture(c, "RewardStarIcon", {90, -64}, {80, 80}, "emoji:⭐")->gameObject();
  Label(c, "RewardStarsPlus", {160, -64}, {50, 80}, "+", 56, kTextDark, true);
  win->rewardStarText =
      Label(c, "RewardStars", {245, -64}, {120, 80}, "0", 56, kTextDark, true, TextAnchor::MiddleLeft);
  Panel(c, "TotalsPill", {0, -159}, {800, 76}, Color::Hex(0xF1F2F6), 38)->raycastTarget = false;
  Label(c, "TotalsCaption", {-300, -159}, {160, 56}, "You have", 30, Color::Hex(0x636E72));
  auto totals = [&](const char* name, float x, const char* icon, Ref<Text> coming) {
    Picture(c, std::string(name) + "Icon", {x, -159}, {56, 56}, icon);
    // The panel writes the stored total into an unseen label; the one drawn counts up to it,
    // and until the reward is paid it reads "now → after".
    Text* stored = Label(c, name, {x + 140, -159}, {210, 56}, "0", 40, Color{0, 0, 0, 0}, true, TextAnchor::MiddleLeft);
    Text* drawn = Label(c, std::string(name) + "Shown", {x + 140, -159}, {210, 56}, "0", 40, kTextDark, true,
                        TextAnchor::MiddleLeft);
    // The drawn label follows the unseen one by reading its text. Code that wants to change the
    // total therefore has to write to the stored label; text put into the drawn one is
    // overwritten.
    auto* counting = drawn->gameObject().AddComponent<CountingNumber>();
    counting->source = stored;
    counting->coming = coming;
    return stored;
  };
  // Has to come after the reward labels are made, since they are passed in as the amounts still to
  // be paid. The WinPanel receives the unseen labels, not the drawn ones.
  win->gemsText = totals("TotalGems", -170, "emoji:💎", win->rewardGemText);
  win->starsText = totals("TotalStars", 110, "emoji:⭐", win->rewardStarText);
  // The listeners keep a Ref and test it on each click, so a button pressed when the panel no
  // longer exists does nothing.
  Ref<WinPanel> w(win);
  MakeButton(c, kNextButton, {0, -284}, {600, 116}, kPrimary, "Next")->onClick.AddListener([w] {
    if (w) w->Next();
  });
  Button* dbl = MakeButton(c, kDoubleButton, {0, -414}, {600, 116}, kSecondary, "Double reward");
  Picture(dbl->gameObject(), "Video", {-240, 0}, {60, 60}, "emoji:🎬");
  dbl->onClick.AddListener([w] {
    if (w) w->DoubleReward();
  });
  MakeButton(c, kWinHomeButton, {0, -529}, {300, 84}, kNeutral, "Home", 36)->onClick.AddListener([w] {
    if (w) w->Home();
  });
  // Above the panels and outside their fade: the confetti and the toast of the win moment.
  GameObject* fx = Canvas(root.world(), "WinEffects", 11);
  win->winParticles = BuildConfetti(*fx, {540, 700});
  // Being on another canvas, the toast is not hidden when the panel is switched off.
  // WinCelebration does that in its OnDisable.
  Image* toast = Panel(*fx, "WinToast", {540, 1250}, {760, 150}, kPrimary, 75);
  toast->raycastTarget = false;
  Label(toast->gameObject(), "Label", {0, 0}, {720, 120}, "Level complete!", 64, kTextLight, true);
  toast->gameObject().SetActive(false);
  show->toast = &toast->gameObject();
  gm.winPanel = win;
  // Switched off only after everything is wired. The effects on this object start from OnEnable,
  // so each later opening of the panel plays them afresh.
  root.SetActive(false);
}

// Follows the plan of the win panel, but its PopIn is given no delay here. The title's top edge is
// at 390 and the Home button's lower edge at -390, both 65 px inside the card's half height of
// 455.
void BuildLosePanel(GameObject& panels, GameManager& gm) {
  Image* dim = Panel(panels, "LosePanel", {540, 960}, {1080, 1920}, kDim);
  GameObject& root = dim->gameObject();
  auto* lose = root.AddComponent<LosePanel>();
  root.AddComponent<CanvasGroup>();
  root.AddComponent<ModalCover>();
  // The card fits its content: the same margin over the title as under "Home".
  GameObject& c = Card(root, {0, 0}, {860, 910});
  root.AddComponent<PopIn>()->card = &c;
  Label(c, "Title", {0, 345}, {800, 90}, "Oops!", 72, kTextDark, true);
  Picture(c, "Sad", {0, 145}, {240, 240}, "emoji:😢");
  // The label starts empty because the text depends on the game just lost; LoseReason fills it in
  // each time the panel opens.
  root.AddComponent<LoseReason>()->label = Label(c, "Reason", {0, -25}, {780, 70}, "", 44, kDanger, true);
  Ref<LosePanel> l(lose);
  MakeButton(c, kTryAgainButton, {0, -195}, {600, 120}, kPrimary, "Try again")->onClick.AddListener([l] {
    if (l) l->TryAgain();
  });
  MakeButton(c, kLoseHomeButton, {0, -345}, {300, 90}, kNeutral, "Home", 36)->onClick.AddListener([l] {
    if (l) l->Home();
  });
  gm.losePanel = lose;
  root.SetActive(false);
}

// The cover shown between screens. At 20 it lies over the gameplay, the results and the win
// effects, and its backdrop fills the whole 1080 x 1920 canvas.
void BuildLoading(World& world, GameManager& gm) {
  GameObject* canvas = Canvas(world, "InGamesLoading", 20);
  Image* backdrop = Panel(*canvas, "Backdrop", {540, 960}, {1080, 1920}, kHubTop, 0, "loading_gradient");
  auto* loading = canvas->AddComponent<InGamesLoading>();
  loading->loadingDuration = 1.5f;
  auto* look = canvas->AddComponent<LoadingLook>();
  look->backdrop = backdrop;
  look->picture = Picture(*canvas, "LPicture", {540, 1480}, {300, 300}, "home");
  Text* title = Label(*canvas, "LTitle", {540, 1230}, {1000, 140}, "Minihub", 110, kTextLight, true);
  look->title = title;
  look->level = Label(*canvas, "LLevel", {540, 1110}, {600, 70}, "", 52, Color{1, 1, 1, 0.9f}, true);
  Transform* t = &title->transform();
  // The small scale has to be set before the tween is made, as the tween grows the title from
  // there to full size. With its delay it ends after 0.7 seconds, well within the loading time of
  // 1.5. Auto-kill is off, so the tween is kept under its id after it has finished.
  t->SetLocalScale({0.6f, 0.6f, 1});
  tween::Scale(*t, {1, 1, 1}, 0.6f).SetEase(Ease::OutBack).SetDelay(0.1f).SetId("LTitle").SetAutoKill(false);
  loading->loadingImg = Bar(*canvas, "LoadingBar", {540, 990}, {700, 40}, Color{1, 1, 1, 0.35f}, kPrimary);
  gm.gamesLoading = loading;
  canvas->SetActive(false);
}

void BuildFlyEffect(World& world, GameManager& gm) {
  GameObject* canvas = Canvas(world, "FlyEffect", 30);
  auto* fly = canvas->AddComponent<FlyEffect>();
  // Used without a null test, so BuildWinPanel must have run before this.
  WinPanel* win = gm.winPanel.get();
  // The targets are the unseen total labels. They lie at the same place as the drawn ones, so the
  // icons still head for the visible number.
  fly->kinds["gemFly"] = {"emoji:💎", Ref<GameObject>(&win->gemsText->gameObject()), 72};
  fly->kinds["starFly"] = {"emoji:⭐", Ref<GameObject>(&win->starsText->gameObject()), 72};
}
}  // namespace

// Built from the type's name and not from the card's title: the card titled "Cup Shuffle" is
// "Card_SwapCup". Renaming a title therefore leaves the object names alone.
std::string CardButtonName(GameType type) { return std::string("Card_") + GameTypeName(type); }

void BuildHubScene(World& world, const std::vector<GameEntry>& catalogue, bool developer) {
  GameObject* camObj = world.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographic = true;
  // This is half the visible height: 2 * 9.6 = 19.2 units, which matches the canvas height of 1920
  // px.
  cam->orthographicSize = 9.6f;  // one world unit = 100 canvas pixels
  camObj->transform.SetLocalPosition({0, 0, -12});

  GameObject* bg = world.CreateObject("BG");
  auto* bgSprite = bg->AddComponent<SpriteRenderer>();
  bgSprite->sprite = Sprite("bg_gradient");
  // Exactly the camera's view on a 1080 x 1920 screen. The very low sorting order keeps it behind
  // the sprites of the games.
  bgSprite->size = {10.8f, 19.2f};
  bgSprite->sortingOrder = -1000;
  bg->transform.SetLocalPosition({0, 0, 10});

  GameObject* hub = world.CreateObject("GameManager");
  auto* gm = hub->AddComponent<GameManager>();
  gm->mainCamera = cam;
  gm->BG = bg;

  // The drivers: switched off until their game is played.
  GameObject* drivers = world.CreateObject("Games");
  for (const GameEntry& entry : catalogue) {
    GameObject* d = world.CreateObject(std::string("Game_") + GameTypeName(entry.type), &drivers->transform);
    auto* driver = d->AddComponent<GameInitializer>();
    // The type is set before configure runs, so configure finds it in place. An entry without a
    // configure function keeps the driver's defaults.
    driver->gameType = entry.type;
    if (entry.configure) entry.configure(*driver);
    d->SetActive(false);
    // Keeps the catalogue's order, so changing that order changes the order of the drivers here
    // too.
    gm->gamesInitializers.emplace_back(driver);
  }

  GameObject* selection = Canvas(world, "SelectionUI", 0);
  gm->selectionUI = selection;
  // The totals: each icon and its number centred together in a pill of its own.
  auto total = [&](const char* name, float x, const char* icon) {
    Image* pill = Panel(*selection, std::string(name) + "Pill", {x, 1840}, {360, 110}, Color{0, 0, 0, 0.22f}, 55);
    pill->raycastTarget = false;
    Picture(pill->gameObject(), std::string(name) + "Icon", {-70, 0}, {80, 80}, icon);
    return Label(pill->gameObject(), std::string(name) + "Text", {45, 0}, {150, 90}, "0", 56, kTextLight, true);
  };
  gm->gemsText = total("Gems", 230, "emoji:💎");
  gm->starsText = total("Stars", 620, "emoji:⭐");
  // The spaces in front of the title shift the centred text to the right, away from the dice at
  // the left.
  Button* random = MakeButton(*selection, kRandomButton, {540, 1680}, {984, 140}, kPrimary, "   Random challenge", 56);
  random->GetComponent<PressFeedback>()->sound = false;  // its click plays the challenge sound
  Picture(random->gameObject(), "Dice", {-330, 0}, {100, 100}, "emoji:🎲");
  random->onClick.AddListener([] {
    if (auto* m = GameManager::Instance()) m->RandomChallengeFunc();
  });
  BuildCards(*selection, catalogue);

  BuildOverlay(world, *gm);
  GameObject* panels = Canvas(world, "ResultPanels", 10);
  BuildWinPanel(*panels, *gm);
  BuildLosePanel(*panels, *gm);
  BuildLoading(world, *gm);
  // Must stay after BuildWinPanel, whose total labels it takes as targets.
  BuildFlyEffect(world, *gm);
  BuildSettings(world, *selection, kSettingsButton, developer);
  BuildCrossPromotion(*selection, 225);  // 20 px clear of the banner's 150
  BuildClickEffect(world);
  BuildNetworkCheck(world);
  hub->AddComponent<BackAction>();
}

}  // namespace mh::content
