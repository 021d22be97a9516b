// Keyboard play through the simulator's input: every game's first level played with the keys
// alone, the hub's and the panels' focus, and a session with keys recorded and replayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "ads/TessaroAds.h"
#include "content/Catalogue.h"
#include "content/HubScene.h"
#include "content/ui/UiBuilder.h"
#include "games/common/KeyPlay.h"
#include "hub/GameInitializer.h"
#include "hub/InGamesLoading.h"
#include "platform/input/Input.h"
#include "platform/render/Contrast.h"
#include "platform/render/RenderList.h"
#include "platform/ui/KeyboardFocus.h"
#include "support/HubFixture.h"

namespace mhtest {
namespace {

using mh::GameType;
using mh::Key;

// How a game is played from the keyboard, as a player would go at it without looking closely.
enum class Keys {
  Tap,     // Space now and then
  Hold,    // Space held for a while, let go, again
  Pick,    // an arrow to another choice (round a square), Enter on it
  Stroke,  // Space held while the arrows walk the focus from tile to tile
  Basket,  // Right held, then Left held
  Digits,  // the digit keys in turn
};

struct Row {
  GameType type;
  Keys keys;
};

void PrintTo(const Row& r, std::ostream* os) { *os << mh::GameTypeName(r.type); }

const Row kRows[] = {
    {GameType::SwapCup, Keys::Pick},       {GameType::KniefHit, Keys::Tap},     {GameType::PictureMatch, Keys::Pick},
    {GameType::FindColor, Keys::Pick},     {GameType::DumbbellPres, Keys::Tap}, {GameType::MatchChallenge, Keys::Tap},
    {GameType::CutsInPieces, Keys::Tap},   {GameType::Decrypt, Keys::Digits},   {GameType::NailHammer, Keys::Tap},
    {GameType::FoxJump, Keys::Tap},        {GameType::Catching, Keys::Basket},  {GameType::LengthChallenge, Keys::Hold},
    {GameType::BalloonPuzzle, Keys::Pick}, {GameType::ChickenJump, Keys::Hold}, {GameType::FillBalls, Keys::Pick},
    {GameType::OneLine, Keys::Stroke},     {GameType::BallRun, Keys::Hold},
};

// The keys of tick `n` (ticks of 0.1 s) for a way of playing.
void PressKeys(Keys keys, int n, mh::ScriptedPointer& p) {
  switch (keys) {
    case Keys::Tap:
      if (n % 2 == 0) p.TapKey(Key::Space);
      break;
    case Keys::Hold:
      if (n % 25 == 0) p.HoldKey(Key::Space);
      if (n % 25 == 12) p.ReleaseKey(Key::Space);
      break;
    case Keys::Pick: {
      static const Key kRound[] = {Key::Right, Key::Down, Key::Left, Key::Up};
      if (n % 15 == 0) p.TapKey(kRound[(n / 15) % 4]);
      if (n % 15 == 7) p.TapKey(Key::Enter);
      break;
    }
    case Keys::Stroke: {
      static const Key kWalk[] = {Key::Right, Key::Right, Key::Down, Key::Left, Key::Left};
      const int k = n % 40;
      if (k == 0) p.TapKey(Key::Down);
      if (k == 5) p.HoldKey(Key::Space);
      if (k >= 10 && k < 35 && k % 5 == 0) p.TapKey(kWalk[(k - 10) / 5]);
      if (k == 36) p.ReleaseKey(Key::Space);
      break;
    }
    case Keys::Basket:
      if (n % 20 == 0) p.HoldKey(Key::Right);
      if (n % 20 == 10) {
        p.ReleaseKey(Key::Right);
        p.HoldKey(Key::Left);
      }
      if (n % 20 == 19) p.ReleaseKey(Key::Left);
      break;
    case Keys::Digits:
      if (n % 5 == 0) p.TapKey(mh::DigitKey((n / 5) % 10));
      break;
  }
}

class KeyboardPlay : public HubFixture, public ::testing::WithParamInterface<Row> {};

// Left alone, each game's first level ends by its countdown, or never (a game without one), or
// for fruit catch by what falls on the basket: played from the keyboard alone it is decided by
// what the keys did first.
TEST_P(KeyboardPlay, TheKeysAloneDecideLevelOne) {
  const Row row = GetParam();
  mh::GameEntry entry;
  for (auto& e : mh::content::ShippedCatalogue())
    if (e.type == row.type) entry = e;
  StartHub({entry});
  ASSERT_TRUE(StartGameAtLevel(row.type, 1));
  auto* loading = hub().gamesLoading.get();
  ASSERT_TRUE(
      RunUntil([&] { return !loading->gameObject().activeSelf() && !mh::adsdk::AdSimulation::Get().showing(); }, 10));
  mh::Text* keysLabel = hub().keysText.get();
  ASSERT_NE(keysLabel, nullptr);
  Run(0.2);
  EXPECT_TRUE(keysLabel->gameObject().activeInHierarchy()) << "the hint line names the keys";
  EXPECT_NE(keysLabel->text, "");

  float basketFrom = 0, basketMost = 0;
  mh::GameObject* basket = row.keys == Keys::Basket ? world.Find("Basket") : nullptr;
  if (row.keys == Keys::Basket) {
    ASSERT_NE(basket, nullptr);
    basketFrom = basket->transform.position().x;
  }
  for (int n = 0; n < 900 && Lines("result").empty(); ++n) {
    PressKeys(row.keys, n, sim.pointer());
    Run(0.1);
    if (basket) basketMost = std::max(basketMost, std::fabs(basket->transform.position().x - basketFrom));
  }
  const auto results = Lines("result");
  ASSERT_FALSE(results.empty()) << "the level has a result within 90 s";
  EXPECT_EQ(results.front().find("Time's up!"), std::string::npos) << results.front();
  if (basket) {
    EXPECT_GT(basketMost, 1.0f) << "the arrows carried the basket";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, KeyboardPlay, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(mh::GameTypeName(info.param.type)); });

// In a game played with one button a key is a finger at the playfield's tap point: Space
// pressed (or held) gives the very trace a press of the pointer there gives. (Ball run and
// chicken jump open on a choice, which the focus answers, not a tap in the middle.)
class SpaceIsAFinger : public ::testing::TestWithParam<Row> {};

const Row kOneButton[] = {
    {GameType::KniefHit, Keys::Tap},         {GameType::DumbbellPres, Keys::Tap}, {GameType::MatchChallenge, Keys::Tap},
    {GameType::CutsInPieces, Keys::Tap},     {GameType::NailHammer, Keys::Tap},   {GameType::FoxJump, Keys::Tap},
    {GameType::LengthChallenge, Keys::Hold},
};

TEST_P(SpaceIsAFinger, OnThePlayfield) {
  const Row row = GetParam();
  mh::GameEntry entry;
  for (auto& e : mh::content::ShippedCatalogue())
    if (e.type == row.type) entry = e;
  std::vector<std::string> traces[2];
  for (int byKey = 0; byKey < 2; ++byKey) {
    HubSession s;
    s.StartHub({entry});
    ASSERT_TRUE(s.StartGameAtLevel(row.type, 1));
    s.Run(3);
    // Presses on the playfield only: once the level has a result its panel takes the keys
    // (the focus on its first button), which the pointer's spot on the card does not press.
    auto decided = [&] {
      return std::any_of(s.trace.begin(), s.trace.end(),
                         [](const std::string& l) { return l.find("\"kind\":\"result\"") != std::string::npos; });
    };
    for (int press = 0; press < 4 && !decided(); ++press) {
      if (byKey)
        s.sim.pointer().HoldKey(Key::Space);
      else
        s.sim.pointer().Hold(mh::key_play::kPlayfield);
      s.Run(row.keys == Keys::Hold ? 1.0 : 0.05);
      if (byKey)
        s.sim.pointer().ReleaseKey(Key::Space);
      else
        s.sim.pointer().Release();
      s.Run(0.6);
    }
    s.Run(3);
    traces[byKey] = s.trace;
  }
  EXPECT_EQ(traces[1], traces[0]);
}

INSTANTIATE_TEST_SUITE_P(OneButtonGames, SpaceIsAFinger, ::testing::ValuesIn(kOneButton),
                         [](const auto& info) { return std::string(mh::GameTypeName(info.param.type)); });

class KeyboardHub : public HubFixture {
 protected:
  mh::GameObject* Focused() { return world.System<mh::KeyboardFocus>().focused(); }
  void Tap(Key k) {
    sim.pointer().TapKey(k);
    Run(0.2);
  }
};

// From the hub to a game and on through its win panel with the keys alone; the focus is drawn
// as a ring around the focused button.
TEST_F(KeyboardHub, ArrowsAndEnterStartAGameAndEnterOnTheWinPanelContinues) {
  StartHub(mh::content::ShippedCatalogue());
  EXPECT_EQ(Focused(), nullptr) << "no ring before a key";

  Tap(Key::Down);
  ASSERT_NE(Focused(), nullptr) << "the first key shows the focus";
  const std::string card = mh::content::CardButtonName(GameType::KniefHit);
  // Down from the gear (top right) to the first row of cards, then left to knife hit's, the
  // middle one.
  for (int i = 0; i < 8 && Focused()->name.rfind("Card_", 0) != 0; ++i) Tap(Key::Down);
  while (Focused()->name != card) {
    const std::string before = Focused()->name;
    Tap(Key::Left);
    ASSERT_NE(Focused()->name, before) << "the arrows reach knife hit's card";
  }
  const mh::Rect cardRect = Focused()->GetComponent<mh::RectTransform>()->WorldRect();
  int rings = 0;
  for (const mh::DrawCommand& c : mh::BuildRenderList(world).commands)
    if (c.source == "FocusRing") {
      ++rings;
      EXPECT_TRUE(c.loop);
      EXPECT_LT(c.Bounds().xMin, cardRect.xMin);
      EXPECT_GT(c.Bounds().yMax, cardRect.yMax);
    }
  EXPECT_GT(rings, 0) << "the ring is drawn around the card";

  const std::string start = mh::GameEventName(GameType::KniefHit, "_start");
  Tap(Key::Enter);
  ASSERT_TRUE(RunUntil([&] { return Lines("analytics", start).size() == 1; }, 10)) << "Enter starts the game";
  EXPECT_EQ(Focused(), nullptr) << "no ring in a game played with Space";
  ASSERT_TRUE(RunUntil([&] { return !mh::adsdk::AdSimulation::Get().showing(); }, 10));
  for (int i = 0; i < 40 && Lines("panel", "win").empty(); ++i) Tap(Key::Space);
  ASSERT_EQ(Lines("panel", "win").size(), 1u) << "Space throws the knives of level 1";
  ASSERT_NE(Focused(), nullptr);
  EXPECT_EQ(Focused()->name, mh::content::kNextButton) << "the win panel focuses Next";
  Run(mh::KeyboardFocus::kSettleSeconds);  // a key in the panel's first moments is not for it
  Tap(Key::Enter);
  EXPECT_TRUE(RunUntil([&] { return Lines("analytics", start).size() == 2; }, 15)) << "Enter plays level 2";
}

// The ring is one solid line in whichever text colour reads on what the focused button stands
// on: white on the hub's tint (over a faint shadow, never a second solid ring), dark on the
// settings card and on a result panel's.
TEST_F(KeyboardHub, TheRingReadsOnTheHubAndOnAWhiteCard) {
  StartHub(mh::content::ShippedCatalogue());
  auto ring = [&] {
    std::vector<mh::DrawCommand> rings;
    for (const mh::DrawCommand& c : mh::BuildRenderList(world).commands)
      if (c.source == "FocusRing" && c.color.a > 0.99f) rings.push_back(c);
    return rings;
  };
  Tap(Key::Down);
  ASSERT_NE(Focused(), nullptr);
  auto onHub = ring();
  ASSERT_EQ(onHub.size(), 1u) << "one solid line, no second ring around it";
  EXPECT_GE(mh::ContrastRatio(onHub[0].color, mh::content::palette::kHubTop), 3.0f);

  ASSERT_TRUE(Press(mh::content::kSettingsButton));
  Run(1);
  Tap(Key::Down);
  ASSERT_NE(Focused(), nullptr);
  auto onCard = ring();
  ASSERT_EQ(onCard.size(), 1u);
  EXPECT_GE(mh::ContrastRatio(onCard[0].color, mh::content::palette::kPanel), 3.0f) << Focused()->name;
  // It follows the button's rounded corners: more than the four points of a square frame.
  EXPECT_GT(onCard[0].points.size(), 4u);
}

// The skip button is off the arrows' way: its own key, named on it, skips the level after its
// rewarded video, and the game does not take that key as a tap.
TEST_F(KeyboardHub, TheKeyNamedOnTheSkipButtonSkipsTheLevel) {
  StartHub(mh::content::ShippedCatalogue());
  ASSERT_TRUE(StartGameAtLevel(GameType::KniefHit, 1));
  const std::string start = mh::GameEventName(GameType::KniefHit, "_start");
  ASSERT_TRUE(RunUntil([&] { return Lines("analytics", start).size() == 1; }, 10));
  ASSERT_TRUE(RunUntil([] { return !mh::adsdk::AdSimulation::Get().showing(); }, 10));
  ASSERT_TRUE(RunUntil([] { return TessaroStudio::TessaroAds::Instance()->IsRewardedVideoLoaded(1); }, 10));
  mh::GameObject* skip = world.Find(mh::content::kSkipButton);
  ASSERT_NE(skip, nullptr);
  auto* mark = world.Find("KeyMark");
  ASSERT_NE(mark, nullptr) << "the skip button names its key";
  ASSERT_TRUE(mark->transform.parent() && &mark->transform.parent()->gameObject() == skip);
  const std::optional<Key> shortcut = skip->GetComponent<mh::Button>()->shortcut;
  ASSERT_TRUE(shortcut) << "the skip button has a key";
  const std::string key(mh::KeyName(*shortcut));
  bool named = false;
  for (auto* t : mark->GetComponentsInChildren<mh::Text>()) named |= t->text == key;
  EXPECT_TRUE(named) << "the mark shows \"" << key << "\"";

  Tap(*shortcut);
  EXPECT_EQ(Focused(), nullptr) << "the arrows' ring stays hidden";
  ASSERT_TRUE(RunUntil([&] { return Lines("analytics", start).size() == 2; }, 15)) << "skipped to level 2";
  EXPECT_TRUE(Lines("result").empty()) << "no throw, no result: the key was the button's";
  EXPECT_EQ(mh::PlayerPrefController::GetGameLevel("KniefHit", 0), 2);
}

}  // namespace
}  // namespace mhtest