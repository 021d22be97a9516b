// A session played in a real window under Xvfb with xdotool (the mouse and the keyboard),
// recorded, then replayed in the simulator: the same results at the same game times and the same stored preferences;
// and the replay itself is the same trace, byte for byte, every time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "content/App.h"
#include "content/HubScene.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/backend/sim/SimBackend.h"
#include "platform/core/Trace.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "support/ClosedServer.h"
#include "support/ProgramFiles.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Waits until the file holds one of the texts past its first `from` bytes (the window's trace
// and session files grow as it plays); returns the text found, empty on a timeout.
std::string WaitForAny(const std::string& path, const std::vector<std::string>& texts, double seconds,
                       std::size_t from = 0) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    const std::string content = mhtest::ReadText(path);
    for (const auto& text : texts)
      if (content.size() > from && content.find(text, from) != std::string::npos) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return {};
}
bool WaitFor(const std::string& path, const std::string& text, double seconds, std::size_t from = 0) {
  return !WaitForAny(path, {text}, seconds, from).empty();
}

std::vector<std::string> Lines(const std::string& path, const std::string& kind) {
  std::vector<std::string> out;
  std::istringstream in(mhtest::ReadText(path));
  for (std::string line; std::getline(in, line);)
    if (line.find("\"kind\":\"" + kind + "\"") != std::string::npos) out.push_back(line);
  return out;
}

std::map<std::string, std::string> Prefs(const std::string& dataDir) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(mh::PrefsPath(dataDir).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return rows;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT * FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int c = 1; c < sqlite3_column_count(st); ++c) {
        const unsigned char* v = sqlite3_column_text(st, c);
        row += std::string(v ? reinterpret_cast<const char*>(v) : "null") + "|";
      }
      rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = row;
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

int Replay(const std::string& session, const std::string& dataDir, const std::string& trace) {
  const std::string cmd = "timeout -s KILL 120 " + std::string(MINIHUB_SIM_PATH) + " --quiet --replay " + session +
                          " --data-dir " + dataDir + " --trace " + trace + " >/dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// The window is 540 x 960: half the canvas, y downwards.
struct WindowPoint {
  int x, y;
};
WindowPoint ToWindow(mh::Vec2 canvas) {
  return {static_cast<int>(canvas.x / 2), static_cast<int>((1920 - canvas.y) / 2)};
}

class Window {
 public:
  explicit Window(const mhtest::TempDir& tmp) : tmp_(tmp) {}
  ~Window() {
    if (pid_ > 0) kill(pid_, SIGKILL);
  }
  bool Start(const std::string& args) {
    const std::string script = tmp_.File("window.sh");
    // xvfb-run gives its display and the key to it to the program it runs; xdotool needs both.
    std::ofstream(script) << "echo \"DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY\" > " << tmp_.File("display")
                          << "\necho $$ > " << tmp_.File("pid")
                          << "\nexec env -u MINIHUB_CONFIG_SERVER SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "
                          << MINIHUB_DESKTOP_PATH << " " << args << " >" << tmp_.File("window.log") << " 2>&1\n";
    std::system(
        ("timeout -s KILL 300 xvfb-run -a -s '-screen 0 1280x1024x24' sh " + script + " >/dev/null 2>&1 &").c_str());
    if (!WaitFor(tmp_.File("pid"), "\n", 30) || !WaitFor(tmp_.File("display"), "\n", 30)) return false;
    pid_ = std::atoi(mhtest::ReadText(tmp_.File("pid")).c_str());
    display_ = mhtest::ReadText(tmp_.File("display"));
    display_.erase(display_.find('\n'));
    window_ = Xdotool("search --sync --onlyvisible --name Minihub");
    window_ = window_.substr(0, window_.find('\n'));
    return !window_.empty() && window_.find_first_not_of("0123456789") == std::string::npos;
  }
  void Click(mh::Vec2 canvas) {
    WindowPoint p = ToWindow(canvas);
    Xdotool("mousemove --window " + window_ + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 1");
  }
  void Hold(mh::Vec2 canvas, double seconds) {
    WindowPoint p = ToWindow(canvas);
    Xdotool("mousemove --window " + window_ + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " mousedown 1");
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    Xdotool("mouseup 1");
  }
  void Key(const std::string& key) { Xdotool("key --window " + window_ + " " + key); }
  void HoldKey(const std::string& key, double seconds) {
    Xdotool("keydown --window " + window_ + " " + key);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    Xdotool("keyup --window " + window_ + " " + key);
  }
  void Stop() {
    if (pid_ > 0) kill(pid_, SIGTERM);
  }

 private:
  std::string Xdotool(const std::string& args) {
    const std::string out = tmp_.File("xdotool.out");
    std::system((display_ + " timeout -s KILL 30 xdotool " + args + " >" + out + " 2>&1").c_str());
    return mhtest::ReadText(out);
  }
  const mhtest::TempDir& tmp_;
  int pid_ = 0;
  std::string display_, window_;
};

// Where the hub's cards are, from the same start headless.
std::map<std::string, mh::Vec2> CardCentres() {
  std::map<std::string, mh::Vec2> centres;
  mhtest::TempDir data;
  mh::World world(mh::WorldOptions{5});
  mh::content::AppOptions o;
  o.dataDir = data.path().string();
  std::string error;
  if (!mh::content::StartApp(world, o, &error)) return centres;
  mh::SimBackend sim(world, 60);
  sim.Run(8 * 60);
  for (mh::GameType type : {mh::GameType::KniefHit, mh::GameType::OneLine}) {
    if (auto* g = world.Find(mh::content::CardButtonName(type)))
      centres[g->name] = g->GetComponent<mh::RectTransform>()->WorldRect().center();
  }
  mh::PlayerPrefs::SetStore(nullptr);
  return centres;
}

TEST(SessionReplay, AWindowSessionReplaysToTheSameResultsAndPreferences) {
  if (!mhtest::HaveProgram("xvfb-run") || !mhtest::HaveProgram("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
  const auto cards = CardCentres();
  ASSERT_EQ(cards.size(), 2u);
  mhtest::TempDir tmp;
  const std::string session = tmp.File("session.jsonl"), trace = tmp.File("window.trace");
  const mh::Vec2 close{972, 1812}, trunk{540, 700};
  {
    Window w(tmp);
    ASSERT_TRUE(w.Start("--window 540x960 --seed 5 --data-dir " + tmp.File("window-data") + " --record " + session +
                        " --trace " + trace))
        << mhtest::ReadText(tmp.File("window.log"));
    auto mark = [&] { return mhtest::ReadText(trace).size(); };
    auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    // The app-open test advert after the splash waits for its close.
    ASSERT_TRUE(WaitFor(trace, "\"call\":\"ShowAppOpenAd\"", 60));
    pause(500);
    w.Click(close);
    // Knife hit, behind the loading transition's interstitial: three throws win level 1, a
    // click and two Space taps.
    pause(1000);
    std::size_t from = mark();
    w.Click(cards.at("Card_KniefHit"));
    ASSERT_TRUE(WaitFor(trace, "\"call\":\"ShowInterstitial\"", 30, from))
        << mhtest::ReadText(session) << mhtest::ReadText(trace);
    pause(500);
    w.Click(close);
    ASSERT_TRUE(WaitFor(trace, "game_kniefhit_start", 30));
    pause(1500);
    w.Click(trunk);
    pause(700);
    for (int i = 0; i < 2; ++i) {
      w.Key("space");
      pause(700);
    }
    ASSERT_TRUE(WaitFor(trace, "\"kind\":\"panel\",\"name\":\"win\"", 30)) << mhtest::ReadText(trace);
    // The win panel's double reward, under Next: Down and Enter play a rewarded advert that
    // pays once it is closed after its countdown.
    pause(1500);
    from = mark();
    w.Key("Down");
    pause(300);
    w.Key("Return");
    ASSERT_TRUE(WaitFor(trace, "\"call\":\"ShowRewardedVideo\"", 30, from)) << mhtest::ReadText(trace);
    pause(6000);
    from = mark();
    w.Click(close);
    ASSERT_TRUE(WaitFor(trace, "\"key\":\"playerGems\"", 30, from)) << mhtest::ReadText(trace);
    // Level 2 comes next, behind an interstitial; the back key leaves it for the hub, and line
    // wrap is next, where the line grows while the pointer is held.
    ASSERT_TRUE(WaitFor(trace, "\"call\":\"ShowInterstitial\"", 30, from)) << mhtest::ReadText(trace);
    pause(500);
    w.Click(close);
    ASSERT_TRUE(WaitFor(trace, "game_kniefhit_start", 30, from)) << mhtest::ReadText(trace);
    pause(1000);
    from = mark();
    w.Key("Escape");
    if (WaitFor(trace, "\"call\":\"ShowInterstitial\"", 5, from)) {  // the way home may show one
      pause(500);
      w.Click(close);
    }
    pause(2500);
    from = mark();
    w.Click(cards.at("Card_OneLine"));
    const std::string first = WaitForAny(trace, {"\"call\":\"ShowInterstitial\"", "game_oneline_start"}, 30, from);
    ASSERT_FALSE(first.empty()) << mhtest::ReadText(session) << mhtest::ReadText(trace);
    if (first != "game_oneline_start") {
      pause(500);
      w.Click(close);
    }
    ASSERT_TRUE(WaitFor(trace, "game_oneline_start", 30)) << mhtest::ReadText(session) << mhtest::ReadText(trace);
    pause(1500);
    w.Hold({540, 900}, 0.8);
    pause(500);
    w.HoldKey("space", 0.8);
    pause(1000);
    w.Stop();
    ASSERT_TRUE(WaitFor(session, "\"end\":true", 30)) << mhtest::ReadText(tmp.File("window.log"));
  }
  // The keys are in the record as the world got them: taps, the panel's keys, a held Space.
  const std::string record = mhtest::ReadText(session);
  for (const char* key : {"Space", "Down", "Enter"})
    EXPECT_NE(record.find(",\"key\":\"" + std::string(key) + "\",\"down\":true}"), std::string::npos) << key;
  std::vector<double> spaceChanges;
  {
    std::istringstream in(record);
    for (std::string line; std::getline(in, line);)
      if (line.find("\"key\":\"Space\"") != std::string::npos)
        spaceChanges.push_back(nlohmann::json::parse(line)["at"]);
  }
  ASSERT_EQ(spaceChanges.size(), 6u) << record;
  EXPECT_GT(spaceChanges[5] - spaceChanges[4], 0.5) << "line wrap's Space was held, not tapped";

  const std::string replayTrace = tmp.File("replay.trace");
  ASSERT_EQ(Replay(session, tmp.File("replay-data"), replayTrace), 0);

  const auto results = Lines(trace, "result");
  ASSERT_GE(results.size(), 1u) << mhtest::ReadText(trace);
  EXPECT_EQ(Lines(replayTrace, "result"), results);
  EXPECT_EQ(Lines(replayTrace, "pref"), Lines(trace, "pref"));
  EXPECT_EQ(Lines(replayTrace, "scene"), Lines(trace, "scene"));
  const auto prefs = Prefs(tmp.File("window-data"));
  EXPECT_FALSE(prefs.empty());
  EXPECT_EQ(Prefs(tmp.File("replay-data")), prefs);

  // The replay again, from a fresh data folder: the same trace to the byte.
  const std::string again = tmp.File("replay-again.trace");
  ASSERT_EQ(Replay(session, tmp.File("replay-again-data"), again), 0);
  EXPECT_EQ(mhtest::ReadText(again), mhtest::ReadText(replayTrace));
}

// Keys go into the record as they reach the world and come out of the replay the same: the
// desktop backend (off-screen, scripted) plays knife hit with Space and passes the win panel
// with Enter; the simulator's replay of its record has the same results at the same times.
TEST(SessionReplay, KeysAreRecordedAndReplayed) {
  mhtest::TempDir tmp;
  const std::string session = tmp.File("session.jsonl");
  const std::string server = mhtest::ClosedServerBase();
  std::ostringstream script;
  for (int i = 0; i < 60; ++i) script << "{\"at\":" << 0.25 + 0.5 * i << ",\"closeAdvert\":true}\n";
  script << "{\"at\":6,\"press\":\"" << mh::content::CardButtonName(mh::GameType::KniefHit) << "\"}\n";
  for (int i = 0; i < 30; ++i) script << "{\"at\":" << 10 + 0.5 * i << ",\"key\":\"Space\"}\n";
  for (double at : {26.0, 27.0}) script << "{\"at\":" << at << ",\"key\":\"Enter\"}\n";
  std::vector<std::string> results;
  {
    const int listener = mh::Trace::AddListener([&](const std::string& line) {
      if (line.find("\"kind\":\"result\"") != std::string::npos) results.push_back(line);
    });
    mh::World world(mh::WorldOptions{5});
    mh::content::AppOptions o;
    o.dataDir = tmp.File("window-data");
    o.configServer = server;
    std::string error;
    ASSERT_TRUE(mh::content::StartApp(world, o, &error)) << error;
    mh::sdl::SdlAppOptions w;
    w.screenshotPath = tmp.File("shot.png");
    w.screenshotAt = 30;
    w.script = script.str();
    w.recordPath = session;
    w.recordHeader = nlohmann::json{{"session", "minihub"}, {"seed", 5}, {"config", server}}.dump();
    mh::sdl::SdlApp app(world, w);
    ASSERT_TRUE(app.Open(&error)) << error;
    EXPECT_EQ(app.Run(), 0);
    mh::Trace::RemoveListener(listener);
    mh::PlayerPrefs::SetStore(nullptr);
  }
  EXPECT_NE(mhtest::ReadText(session).find(",\"key\":\"Space\",\"down\":true}"), std::string::npos)
      << mhtest::ReadText(session);
  ASSERT_GE(results.size(), 2u) << "level 1 won with Space, level 2 reached with Enter";
  const std::string replayTrace = tmp.File("replay.trace");
  ASSERT_EQ(Replay(session, tmp.File("replay-data"), replayTrace), 0);
  EXPECT_EQ(Lines(replayTrace, "result"), results);
}

}  // namespace
