#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/App.h"
#include "content/Catalogue.h"
#include "content/HubScene.h"
#include "desktop/ScreenshotImage.h"
#include "platform/backend/sim/SimBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Widgets.h"
#include "support/ClosedServer.h"

namespace {

namespace fs = std::filesystem;
using mhtest::Load;
using mhtest::Shot;

// Runs the desktop binary off-screen with SDL's dummy drivers and returns its exit code.
int RunMinihub(const std::string& args) {
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software timeout -s KILL 60 " +
                    std::string(MINIHUB_DESKTOP_PATH) + " " + args + " >/dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string OutDir() {
  fs::path dir = fs::path(MINIHUB_BINARY_DIR) / "screenshots";
  fs::create_directories(dir);
  return dir.string();
}

bool Close(mh::Color a, mh::Color b) {
  return std::fabs(a.r - b.r) < 0.06f && std::fabs(a.g - b.g) < 0.06f && std::fabs(a.b - b.b) < 0.06f;
}

// One screen: how to get there, when to take the shot, and a pixel that shows it is there.
struct Screen {
  const char* name;
  const char* window;
  int w, h;
  double at;
  const char* script;  // JSON lines, or ""
  mh::Vec2 probe;
  mh::Color expected;
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class Screens : public ::testing::TestWithParam<Screen> {};

// On the desktop the player closes the test adverts: the app-open one after the splash
// (shown at 5 s) and the interstitial of the loading transition. The close button sits in
// the top-right corner.
#define CLOSE_AD_AT(t) "{\"at\":" #t ",\"tap\":[972,1812]}\n"
constexpr const char* kSettings = CLOSE_AD_AT(6) "{\"at\":7,\"press\":\"SettingsButton\"}\n";
// From the hub into knife hit, then no more taps.
constexpr const char* kKnifeHit = CLOSE_AD_AT(6) "{\"at\":7,\"press\":\"Card_KniefHit\"}\n" CLOSE_AD_AT(9.5);
// The same, and three throws at the trunk.
constexpr const char* kKnifeHitWin = CLOSE_AD_AT(6) "{\"at\":7,\"press\":\"Card_KniefHit\"}\n" CLOSE_AD_AT(
    9.5) "{\"at\":11,\"tap\":[540,700]}\n{\"at\":11.7,\"tap\":[540,700]}\n{\"at\":12.4,\"tap\":[540,700]}\n";
// Into knife hit for the loading overlay.
constexpr const char* kLoading = CLOSE_AD_AT(6) "{\"at\":7,\"press\":\"Card_KniefHit\"}\n";
#undef CLOSE_AD_AT

TEST_P(Screens, AreDrawnOffScreenAtTheWindowSize) {
  const Screen& c = GetParam();
  std::string png = OutDir() + "/" + c.name + ".png";
  fs::remove(png);
  std::string data = OutDir() + "/data-" + c.name;
  fs::remove_all(data);
  std::string args = "--seed 1 --config-server " + mhtest::ClosedServerBase() + " --data-dir " + data + " --window " +
                     c.window + " --screenshot " + png + " --screenshot-at " + std::to_string(c.at);
  if (*c.script) {
    std::string script = OutDir() + "/" + c.name + ".jsonl";
    std::ofstream(script) << c.script;
    args += " --script " + script;
  }
  ASSERT_EQ(RunMinihub(args), 0);
  Shot s = Load(png);
  EXPECT_EQ(s.w, c.w);
  EXPECT_EQ(s.h, c.h);
  EXPECT_GT(s.colours.size(), 8u) << "not one flat colour";
  EXPECT_EQ(s.Magenta(), 0) << "a picture is missing";
  if (c.w * 16 == c.h * 9) {
    EXPECT_TRUE(Close(s.AtCanvas(c.probe), c.expected));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, Screens,
    ::testing::Values(
        // The splash's title on the hub's violet.
        Screen{"splash", "540x960", 540, 960, 1.0, "", {60, 1800}, mh::Color::Hex(0x6C5CE7)},
        // A wide window letterboxes the portrait canvas.
        Screen{"splash-wide", "800x600", 800, 600, 0.5, "", {}, {}},
        // The settings popup's white card (its margin, left of the buttons) over the dimmed hub.
        // The app-open test advert after the splash waits for the player's close.
        Screen{"advert", "540x960", 540, 960, 5.5, "", {540, 1500}, mh::Color::Hex(0x1E272E)},
        Screen{"settings", "540x960", 540, 960, 8.0, kSettings, {130, 1000}, mh::Color::White()},
        // A game: the knife-hit trunk turning in the middle.
        Screen{"game", "540x960", 540, 960, 11.0, kKnifeHit, {670, 1100}, mh::Color::Hex(0xC8925A)},
        // The loading overlay in the game's accent, above the MREC.
        Screen{"loading", "540x960", 540, 960, 8.0, kLoading, {540, 1230}, mh::Color::White()},
        // The win moment before the panel: the toast over the game.
        Screen{"win-burst", "540x960", 540, 960, 14.0, kKnifeHitWin, {200, 1250}, mh::Color::Hex(0x00B894)},
        // Three throws win the first level: the win panel's Next button.
        Screen{"win", "540x960", 540, 960, 17.0, kKnifeHitWin, {700, 635}, mh::Color::Hex(0x00B894)},
        // The countdown ran out: the lose panel's white card.
        Screen{"lose", "540x960", 540, 960, 44.0, kKnifeHit, {200, 1000}, mh::Color::White()}),
    [](const auto& info) {
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), '-', '_');
      return n;
    });

TEST(Screenshot, TheHubShowsTheSeventeenCards) {
  const double at = 8.0;  // past the splash
  // Where the cards are and how they are coloured: the same start, headless.
  struct Card {
    std::string name;
    mh::Rect rect;
    mh::Color color;
  };
  std::vector<Card> cards;
  {
    std::string data = OutDir() + "/data-hub-layout";
    fs::remove_all(data);
    mh::World world(mh::WorldOptions{1});
    mh::content::AppOptions o;
    o.dataDir = data;
    o.configServer = mhtest::ClosedServerBase();  // no network wait, no no-network panel
    std::string error;
    ASSERT_TRUE(mh::content::StartApp(world, o, &error)) << error;
    mh::SimBackend sim(world, 60);
    sim.Run(static_cast<long long>(at * 60));
    ASSERT_EQ(world.scenes().activeSceneName(), mh::content::kHubScene);
    for (const auto& info : mh::content::Cards()) {
      auto* g = world.Find(mh::content::CardButtonName(info.type));
      ASSERT_NE(g, nullptr) << info.title;
      cards.push_back(
          {g->name, g->GetComponent<mh::RectTransform>()->WorldRect(), g->GetComponent<mh::Image>()->color});
    }
    mh::PlayerPrefs::SetStore(nullptr);
  }
  ASSERT_EQ(cards.size(), 17u);

  std::string png = OutDir() + "/hub.png";
  std::string data = OutDir() + "/data-hub";
  fs::remove(png);
  fs::remove_all(data);
  // No script: with nobody to close it, the app-open test advert closes itself.
  ASSERT_EQ(RunMinihub("--seed 1 --config-server " + mhtest::ClosedServerBase() + " --data-dir " + data +
                       " --screenshot " + png + " --screenshot-at " + std::to_string(at)),
            0);
  Shot s = Load(png);
  ASSERT_EQ(s.w, 540);
  EXPECT_EQ(s.Magenta(), 0) << "a picture is missing";
  // Each card shows its accent colour at its left edge, clear of picture, title band and badges.
  for (const Card& c : cards) {
    mh::Vec2 p{c.rect.xMin + c.rect.width() * 0.07f, c.rect.yMax - c.rect.height() * 0.45f};
    EXPECT_TRUE(Close(s.AtCanvas(p), c.color)) << c.name;
  }
}

// Every game of the catalogue, a few seconds into its first level with nobody playing: its
// pictures are all there and it is not one flat colour.
TEST(Screenshot, EveryGameMidPlay) {
  for (const mh::GameEntry& entry : mh::content::ShippedCatalogue()) {
    const std::string name = mh::GameTypeName(entry.type);
    SCOPED_TRACE(name);
    std::string png = OutDir() + "/game-" + name + ".png";
    std::string data = OutDir() + "/data-game-" + name;
    fs::remove(png);
    fs::remove_all(data);
    std::string script = OutDir() + "/game-" + name + ".jsonl";
    std::ofstream(script) << "{\"at\":6,\"tap\":[972,1812]}\n{\"at\":7,\"press\":\"" +
                                 mh::content::CardButtonName(entry.type) + "\"}\n{\"at\":9.5,\"tap\":[972,1812]}\n";
    ASSERT_EQ(RunMinihub("--seed 1 --config-server " + mhtest::ClosedServerBase() + " --data-dir " + data +
                         " --script " + script + " --screenshot " + png + " --screenshot-at 12"),
              0);
    Shot s = Load(png);
    EXPECT_EQ(s.w, 540);
    EXPECT_GT(s.colours.size(), 8u);
    EXPECT_EQ(s.Magenta(), 0) << "a picture is missing";
  }
}

TEST(Screenshot, WithoutADisplayTheWindowedGameSaysWhatToDoInsteadOfRunningUnseen) {
  // Debian's SDL falls back to its off-screen driver when no display is reachable.
  const std::string cmd =
      "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
      "timeout -s KILL 60 " +
      std::string(MINIHUB_DESKTOP_PATH) + " --data-dir " + OutDir() + "/no-display 2>&1";
  std::string out;
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  const int rc = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 1) << out;
  EXPECT_NE(out.find("no display is reachable"), std::string::npos) << out;
  EXPECT_NE(out.find("xvfb-run"), std::string::npos) << out;
  EXPECT_NE(out.find("--screenshot"), std::string::npos) << out;
  EXPECT_NE(out.find("minihub-sim"), std::string::npos) << out;
}

TEST(Screenshot, BadOptionsAreRefused) {
  EXPECT_NE(RunMinihub("--window 12by3 --screenshot " + OutDir() + "/never.png"), 0);
  EXPECT_FALSE(fs::exists(OutDir() + "/never.png"));
  EXPECT_EQ(RunMinihub("--help"), 0);
  EXPECT_EQ(RunMinihub("--seed -5 --screenshot " + OutDir() + "/never.png"), 105) << "CLI11's validation error";
  EXPECT_FALSE(fs::exists(OutDir() + "/never.png"));
}

}  // namespace
