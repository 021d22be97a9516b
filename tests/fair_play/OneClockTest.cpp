// One clock whatever the screen: the same input, played at 30, 60, 120 and 144 frames a second,
// gives every game the same results at the same game times and the same stored progress.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/HubScene.h"
#include "fair_play/GameCards.h"
#include "games/common/SteadyTapBot.h"
#include "support/HubFixture.h"

namespace mhtest {
namespace {

constexpr double kScriptStart = 12;  // real seconds: the hub is up and its advert closed by then
constexpr double kPlaySeconds = 40;

// What happened, as the trace tells it: every result, preference write, log line and panel with
// its game time and step.
std::vector<std::string> Outcome(const HubSession& s) { return s.trace; }

// The card pressed at a fixed time, then a tap at the play point every 0.35 s and a hold of
// 0.8 s every 3 s: one script for every game, whatever it makes of it.
void AddScript(mh::ScriptedPointer& p, mh::GameType type) {
  mh::PointerEvent press;
  press.at = kScriptStart;
  press.kind = mh::PointerEvent::Kind::Press;
  press.target = mh::content::CardButtonName(type);
  p.Add(press);
  auto at = [&p](double t, mh::PointerEvent::Kind kind) {
    mh::PointerEvent e;
    e.at = t;
    e.kind = kind;
    e.position = mh::SteadyTapBot::kTapPoint;
    p.Add(e);
  };
  for (double t = kScriptStart + 3; t < kScriptStart + kPlaySeconds; t += 3) {
    for (int i = 0; i < 6; ++i) at(t + 0.35 * i, mh::PointerEvent::Kind::Tap);
    at(t + 2.1, mh::PointerEvent::Kind::Down);
    at(t + 2.9, mh::PointerEvent::Kind::Up);
  }
}

class OneClock : public ::testing::TestWithParam<mh::content::CardInfo> {};

TEST_P(OneClock, OneScriptPlaysTheSameAtEveryFrameRate) {
  const mh::GameType type = GetParam().type;
  std::vector<std::string> first;
  for (double fps : {60.0, 30.0, 120.0, 144.0}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(fps)) + " fps");
    auto s = std::make_unique<HubSession>();
    s->sim.SetFrameRate(fps);
    s->StartHub(mh::content::ShippedCatalogue());
    ASSERT_LT(s->world.realtime(), kScriptStart);
    AddScript(s->sim.pointer(), type);
    while (s->world.realtime() < kScriptStart + kPlaySeconds) s->sim.Step();
    std::vector<std::string> got = Outcome(*s);
    ASSERT_FALSE(s->Lines("analytics", mh::GameEventName(type, "_start")).empty()) << "the game started";
    if (first.empty()) {
      first = got;
    } else {
      EXPECT_EQ(got, first);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllGames, OneClock, ::testing::ValuesIn(mh::content::Cards()), CardTestName);

}  // namespace
}  // namespace mhtest
