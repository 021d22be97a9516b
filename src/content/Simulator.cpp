/*
 * Runs the whole game without a window, one fixed step at a time, and reports how the run ended.
 * RunSimulator opens the trace, builds the world and its simulated backend, starts the app, and
 * then loops: input first, one step, then the checks for the goal and the limits. AutoPlay
 * supplies the input by pressing a card once the hub is ready, and passes each frame to BotDriver,
 * which plays the current level through the pointer. Win, lose and panel goals are recognised from
 * the trace lines the game writes, so the trace is also the loop's source of results.
 */
#include "content/Simulator.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "content/HubScene.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "hub/InGamesLoading.h"
#include "hub/LosePanel.h"
#include "hub/PlayerPrefController.h"
#include "hub/WinPanel.h"
#include "hub/human/BlindPlayers.h"
#include "hub/human/HumanBot.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSink.h"
#include "platform/audio/GeneratedMicrophone.h"
#include "platform/audio/Microphone.h"
#include "platform/audio/WavFileMicrophone.h"
#include "platform/backend/sim/SimBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/ui/UiSystem.h"
#include "shell/LoadSceneManager.h"

namespace mh::content {

// Returns nullopt for an unknown word, which keeps a mistyped goal apart from "never", a real
// goal. The match is exact, including case.
std::optional<SimGoal> ParseGoal(const std::string& text) {
  if (text == "never") return SimGoal::Never;
  if (text == "win") return SimGoal::Win;
  if (text == "lose") return SimGoal::Lose;
  if (text == "panel") return SimGoal::Panel;
  if (text == "hub") return SimGoal::Hub;
  return std::nullopt;
}

namespace {
// Allowance of world.realtime() on top of maxSeconds, for adverts that stop game time. With
// maxSeconds at 600, the run ends once realtime reaches 1200, even if game time is still short of
// 600.
constexpr double kMaxAdvertSeconds = 600;

bool Active(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }

// The hub screen is up and nothing covers it.
bool HubReady(World& world) {
  if (world.scenes().activeSceneName() != kHubScene) return false;
  GameManager* gm = GameManager::Instance();
  if (!gm || !Active(gm->selectionUI)) return false;
  // The loading covers are tested only where they exist, so a hub without them can still count as
  // ready.
  if (gm->gamesLoading && gm->gamesLoading->gameObject().activeInHierarchy()) return false;
  if (auto* loader = LoadSceneManager::Instance())
    if (loader->loadingScreenController && loader->loadingScreenController->gameObject().activeInHierarchy())
      return false;
  // A full-screen advert (the app-open one after the splash) covers the hub until it closes.
  return !adsdk::AdSimulation::Get().showing().has_value();
}

// A panel is fully shown (its fade is done).
bool PanelShown(const GameObject* panel) {
  if (!panel || !panel->activeInHierarchy()) return false;
  auto* group = panel->GetComponent<CanvasGroup>();
  // A panel without a CanvasGroup has no fade to wait for, so it counts as shown as soon as it is
  // active.
  return !group || group->alpha >= 1;
}

}  // namespace

BotDriver::BotDriver() = default;
BotDriver::~BotDriver() = default;

void BotDriver::Update(World& world, SimBackend& sim) { Update(world, sim.pointer()); }

// Finds the running level, gives it a bot if it is new, then lets that bot act on the pointer.
// While the level is hidden or loading covers it, the method returns without touching level_ or
// bot_, so the same bot carries on if the same level comes back.
void BotDriver::Update(World& world, ScriptedPointer& pointer) {
  GameManager* gm = GameManager::Instance();
  GameInitializer* game = gm ? gm->currentGame.get() : nullptr;
  GameObject* level = game ? game->prevLevel.get() : nullptr;
  bool playing = game && level && level->activeInHierarchy() && Active(gm->gameplayUI) &&
                 !(gm->gamesLoading && gm->gamesLoading->gameObject().activeInHierarchy());
  if (!playing) return;
  // A new level object, not a change of game, is what asks for a new bot. The old bot is dropped
  // first, so a game that offers none leaves bot_ null and nothing plays it.
  if (level != level_.get()) {
    level_ = level;
    bot_.reset();
    const GameEntry* entry = ActiveEntry(game->gameType);
    ++levelsSeen_;
    if (human_) {
      // Every level gets a player of its own, drawn from the run's seed, so a retried level is
      // played with fresh noise and a run repeats exactly.
      std::unique_ptr<human::HumanStrategy> strategy;
      // The two blind players do not come from the game's entry, so they also work for a game that
      // has no human model.
      if (human_->player == SimOptions::Player::BlindCentre)
        strategy = human::BlindCentre();
      else if (human_->player == SimOptions::Player::BlindLargest)
        strategy = human::BlindLargest();
      else if (entry && entry->human)
        strategy = entry->human();
      else
        Log::Warning(std::string("Simulator: no human player model for ") + GameTypeName(game->gameType));
      // The seed differs for each level: with run seed 1 the first level gets 1000004 and the
      // second 1000005, while run seed 2 starts at 2000007.
      bot_ = std::make_unique<human::HumanBot>(std::move(strategy), human::HumanParams::Scaled(human_->skill),
                                               human_->seed * 1000003u + levelsSeen_);
    } else if (entry && entry->bot) {
      bot_ = entry->bot();
    }
  }
  if (!bot_) return;
  // The callbacks capture the pointer by reference, so a bot must not call them after the pointer
  // is gone.
  BotContext ctx{world, *game, [&pointer](Vec2 p) { pointer.Tap(p); }, [&pointer](Vec2 p) { pointer.Hold(p); },
                 [&pointer] { pointer.Release(); }};
  bot_->Update(ctx);
}

void AutoPlay::Update(World& world, ScriptedPointer& pointer) {
  if (!started_) {
    // A check that finds the hub not ready sets the count back to 0. If the hub is ready from
    // frame 2 on, that check makes the count 1 and the next makes it 2, which presses the card.
    hubReadyChecks_ = HubReady(world) && world.frameCount() > 1 ? hubReadyChecks_ + 1 : 0;
    if (hubReadyChecks_ >= 2) {
      // play_ holds a value whenever random_ is false here, because the constructor sets started_
      // when neither was asked for.
      std::string target = random_ ? kRandomButton : CardButtonName(*play_);
      if (!PressButtonNamed(world, target)) Log::Warning("Simulator: no button " + target);
      // Set even when the button was not found, so the warning comes once and the press is not
      // tried again.
      started_ = true;
    }
  }
  // Does not depend on started_, so the bots also play a game opened some other way, such as by a
  // script.
  if (bot_) bots_.Update(world, pointer);
}

// Setup errors set exitCode to 2, and later steps test it before they start the app or report an
// error of their own. The message returned is therefore that of the first failure.
SimResult RunSimulator(const SimOptions& o) {
  SimResult result;
  auto wallStart = std::chrono::steady_clock::now();
  // Opened before the world is built, so start-up can be traced too. A failure returns before the
  // listener is added, leaving nothing to undo.
  if (!o.tracePath.empty() && !Trace::Open(o.tracePath)) {
    result.exitCode = 2;
    result.message = "cannot open trace " + o.tracePath;
    return result;
  }
  bool won = false, lost = false, panel = false;
  // The flags look for exact text such as "kind":"result", so a change in the trace's spacing or
  // key names would stop goals from being reached. Once raised, a flag stays raised for the rest
  // of the run.
  int listener = Trace::AddListener([&](const std::string& line) {
    if (line.find("\"kind\":\"result\"") != std::string::npos) {
      if (line.find("\"outcome\":\"win\"") != std::string::npos) won = true;
      if (line.find("\"outcome\":\"lose\"") != std::string::npos) lost = true;
    }
    if (line.find("\"kind\":\"panel\"") != std::string::npos) panel = true;
  });

  {
    // The world and its backend live in this block so that they are destroyed while the trace is
    // still open and the listener still attached.
    World world(WorldOptions{o.seed});
    SimBackend sim(world, o.fps);
    if (!o.scriptPath.empty()) {
      std::ifstream in(o.scriptPath);
      std::stringstream text;
      text << in.rdbuf();
      std::string why;
      if (!in || !sim.pointer().Parse(text.str(), &why)) {
        result.exitCode = 2;
        result.message = in ? why : "cannot read script " + o.scriptPath;
      }
    }
    // The microphone is a generated tone (for voice bots), the given WAV file, or none; the
    // mix goes to a WAV file on request.
    if (o.voice)
      Microphone::SetBackend(std::make_unique<GeneratedMicrophone>());
    else
      Microphone::SetBackend(MakeMicrophoneBackend(o.app.micFile));
    if (!o.audioOut.empty()) {
      // A path that cannot be written is refused before the run, not found out after it.
      if (std::FILE* probe = std::fopen(o.audioOut.c_str(), "wb")) {
        std::fclose(probe);
        world.System<AudioMixer>().SetSink(std::make_unique<WavFileSink>(o.audioOut));
      } else if (result.exitCode == 0) {
        result.exitCode = 2;
        result.message = "--audio-out: cannot write " + o.audioOut + ": " + std::strerror(errno);
      }
    }
    std::string why;
    if (result.exitCode == 0 && !StartApp(world, o.app, &why)) {
      result.exitCode = 2;
      result.message = why;
    }
    if (result.exitCode == 0) {
      bool reached = false;
      AutoPlay autoPlay(o.play, o.random, o.bot);
      // This only chooses the player model; without o.bot, AutoPlay does not run the driver at
      // all.
      if (o.player != SimOptions::Player::Perfect) autoPlay.bots().PlayAsHuman({o.player, o.humanSkill, o.seed});
      // Stored before the loop, so the level is in place by the time the card is pressed.
      if (o.play && o.level > 0) PlayerPrefController::SetGameLevel(GameTypeName(*o.play), o.level);
      // A shown panel is pressed once, as a player would, not again every frame.
      bool winPressed = false, losePressed = false;
      for (;;) {
        if (o.frames >= 0 && sim.displayFrames() >= o.frames) break;
        // The bots and the panel presses below act before sim.Step(), so their input is there for
        // the frame about to run.
        autoPlay.Update(world, sim.pointer());
        if (o.autoContinue) {
          if (GameManager* gm = GameManager::Instance()) {
            bool winShown = gm->winPanel && PanelShown(&gm->winPanel->gameObject());
            bool loseShown = gm->losePanel && PanelShown(&gm->losePanel->gameObject());
            if (winShown && !winPressed) PressButtonNamed(world, kNextButton);
            if (loseShown && !losePressed) PressButtonNamed(world, kTryAgainButton);
            // These keep the last frame's state, so a press comes on the change from hidden to
            // shown: hidden, shown, shown gives one press. When the panel hides they fall back to
            // false, and its next showing is pressed again.
            winPressed = winShown;
            losePressed = loseShown;
          }
        }
        sim.Step();
        switch (o.until) {
          case SimGoal::Never:
            break;
          case SimGoal::Win:
            reached = won;
            break;
          case SimGoal::Lose:
            reached = lost;
            break;
          case SimGoal::Panel:
            reached = panel;
            break;
          case SimGoal::Hub:
            reached = HubReady(world) && world.frameCount() > 1;
            break;
        }
        if (reached) break;
        if (o.replay && sim.now() >= sim.pointer().endTime()) break;
        // Game time stands still behind a full-screen advert; one the viewer never closes
        // (viewer=manual) must not hold the run for ever.
        if (world.time() >= o.maxSeconds || world.realtime() >= o.maxSeconds + kMaxAdvertSeconds) break;
      }
      // Whatever ended the loop, be it the frame limit, the end of a replay or the time limit, a
      // named goal that was not reached gives 3.
      if (o.until != SimGoal::Never && !reached) {
        result.exitCode = 3;
        result.message = "the goal was not reached in " + std::to_string(o.maxSeconds) + " game seconds";
      }
      result.simulatedSeconds = world.time();
      result.frames = sim.displayFrames();
    }
  }
  // The microphone backend is set globally, so it is removed once the world is gone. The listener
  // must go before this function returns, because it writes to local flags.
  Microphone::SetBackend(nullptr);
  Trace::RemoveListener(listener);
  Trace::Close();
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return result;
}

}  // namespace mh::content
