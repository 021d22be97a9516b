// One result per level: play every game by its bot and by plain taps, keep acting across the end
// of the level (a win, a loss, the countdown's expiry), and the level has exactly one result;
// no game reports a point or an outcome after it, a loss writes no stored progress or score, and
// until the lose panel the screen keeps showing the game (never blank for more than 0.5 s).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/HubScene.h"
#include "content/Simulator.h"
#include "fair_play/GameCards.h"
#include "hub/GameInitializer.h"
#include "platform/input/Input.h"
#include "platform/render/RenderList.h"
#include "support/HubFixture.h"

namespace mhtest {
namespace {

constexpr double kScriptStart = 12;  // real seconds: the hub is up and its advert closed by then
constexpr double kMaxPlay = 100;     // longer than every countdown
constexpr double kWatchAfterPanel = 2;

// Taps spread over the play area (clear of the overlay's top bar), one every 0.3 s from `from`
// until `to`, with a 0.8 s hold every 3 s: a player who keeps trying, whatever the game.
void AddTaps(mh::ScriptedPointer& p, double from, double to) {
  static const mh::Vec2 kPoints[] = {{540, 700}, {270, 500}, {810, 900}, {540, 1100}, {270, 1300},
                                     {810, 500}, {540, 300}, {270, 900}, {810, 1300}};
  int i = 0;
  for (double t = from; t < to; t += 3) {
    for (int k = 0; k < 7; ++k, ++i) {
      mh::PointerEvent e;
      e.at = t + 0.3 * k;
      e.kind = mh::PointerEvent::Kind::Tap;
      e.position = kPoints[i % std::size(kPoints)];
      p.Add(e);
    }
    mh::PointerEvent down;
    down.at = t + 2.1;
    down.kind = mh::PointerEvent::Kind::Down;
    down.position = kPoints[i % std::size(kPoints)];
    p.Add(down);
    mh::PointerEvent up = down;
    up.at = t + 2.9;
    up.kind = mh::PointerEvent::Kind::Up;
    p.Add(up);
  }
}

// Draw commands of the level's own objects this frame, leaving out anything that covers most of
// the screen (a backdrop): zero means the screen shows the player nothing of the game.
int LevelContentDrawn(HubSession& s) {
  mh::GameInitializer* game = s.hub().currentGame.get();
  mh::GameObject* level = game ? game->prevLevel.get() : nullptr;
  if (!level) return 0;
  std::set<std::string> names;
  std::vector<mh::Transform*> open{&level->transform};
  while (!open.empty()) {
    mh::Transform* t = open.back();
    open.pop_back();
    names.insert(t->gameObject().name);
    for (int i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
  }
  int n = 0;
  for (const mh::DrawCommand& c : mh::BuildRenderList(s.world).commands) {
    mh::Rect b = c.Bounds();
    if (names.count(c.source) && b.width() * b.height() < 0.8f * mh::kScreenWidth * mh::kScreenHeight) ++n;
  }
  return n;
}

struct Case {
  const char* what;
  bool bot;  // the game's bot plays until the result, then the taps go on; else taps only
};

class OneResult : public ::testing::TestWithParam<mh::content::CardInfo> {};

TEST_P(OneResult, ALevelKeepsItsFirstResult) {
  const mh::GameType type = GetParam().type;
  const std::string key = mh::GameTypeName(type);
  for (const Case& c : {Case{"bot, then taps", true}, Case{"taps", false}}) {
    SCOPED_TRACE(c.what);
    auto s = std::make_unique<HubSession>();
    s->StartHub(mh::content::ShippedCatalogue());
    ASSERT_LT(s->world.realtime(), kScriptStart);
    mh::PointerEvent press;
    press.at = kScriptStart;
    press.kind = mh::PointerEvent::Kind::Press;
    press.target = mh::content::CardButtonName(type);
    s->sim.pointer().Add(press);
    if (!c.bot) AddTaps(s->sim.pointer(), kScriptStart + 3, kScriptStart + kMaxPlay);
    mh::content::BotDriver bots;

    std::size_t resultAt = 0;  // index in the trace just after the first result
    bool tapping = !c.bot;
    int scoreAtResult = 0;
    double panelAt = -1;
    double blankSince = -1, longestBlank = 0;  // after a loss, until the panel
    const double end = kScriptStart + kMaxPlay;
    while (s->world.realtime() < end && (panelAt < 0 || s->world.realtime() < panelAt + kWatchAfterPanel)) {
      if (c.bot) bots.Update(s->world, s->sim);
      s->sim.Step();
      if (!resultAt && !s->Lines("result").empty()) {
        for (resultAt = 0; s->trace[resultAt].find("\"kind\":\"result\"") == std::string::npos; ++resultAt) {
        }
        ++resultAt;
        if (mh::GameInitializer* game = s->hub().currentGame.get()) scoreAtResult = game->score;
        if (!tapping) AddTaps(s->sim.pointer(), s->world.realtime() + 0.05, end);
        tapping = true;
      }
      if (resultAt && panelAt < 0 && s->trace[resultAt - 1].find("\"outcome\":\"lose\"") != std::string::npos) {
        if (LevelContentDrawn(*s) > 0) {
          blankSince = -1;
        } else {
          if (blankSince < 0) blankSince = s->world.time();
          longestBlank = std::max(longestBlank, s->world.time() - blankSince);
        }
      }
      if (panelAt < 0 && !s->Lines("panel").empty()) {
        panelAt = s->world.realtime();
        s->sim.pointer() = mh::ScriptedPointer();  // no taps on the panel's buttons
      }
    }
    ASSERT_EQ(s->Lines("analytics", mh::GameEventName(type, "_start")).size(), 1u) << "one level was played";
    const bool timed = s->hub().currentGame && s->hub().currentGame->haveGameTimer;
    if (timed) {
      ASSERT_NE(resultAt, 0u) << "the level ended";
    }
    if (!resultAt) continue;
    EXPECT_EQ(s->Lines("result").size(), 1u);
    EXPECT_EQ(s->Lines("log", "Ignored").size(), 0u) << "no game object reports after the result";
    const bool won = s->trace[resultAt - 1].find("\"outcome\":\"win\"") != std::string::npos;
    std::vector<std::string> writes;
    for (std::size_t i = resultAt; i < s->trace.size(); ++i)
      if (s->trace[i].find("\"kind\":\"pref\"") != std::string::npos &&
          s->trace[i].find("\"key\":\"" + key + "\"") != std::string::npos)
        writes.push_back(s->trace[i]);
    if (won) {
      EXPECT_LE(writes.size(), 1u) << "a win stores the next level once";
    } else {
      EXPECT_LE(longestBlank, 0.5) << "the screen shows the game until the lose panel";
      EXPECT_TRUE(writes.empty()) << "a loss stores nothing: " << (writes.empty() ? "" : writes.front());
      if (mh::GameInitializer* game = s->hub().currentGame.get()) {
        EXPECT_EQ(game->score, scoreAtResult);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllGames, OneResult, ::testing::ValuesIn(mh::content::Cards()), CardTestName);

}  // namespace
}  // namespace mhtest
