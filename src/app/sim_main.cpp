// minihub-sim: the app, headless and deterministic.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/CliChecks.h"
#include "content/Catalogue.h"
#include "content/Simulator.h"
#include "minihub_version.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Log.h"

namespace {

// Takes the seed and the start-up settings from a recorded session's first line; the rest of
// the file is the script. The window's player closes full-screen adverts by hand.
bool ReadSessionHeader(const std::string& path, mh::content::SimOptions* o, std::string* error) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  // Exceptions are switched off, so broken JSON gives a discarded value instead. A file that
  // cannot be opened ends the same way, as its line stays empty.
  auto h = nlohmann::json::parse(line, nullptr, false);
  // The order matters: indexing with a key is valid once the value is known to be an object. A
  // missing seed reads as null and a seed of -1 as signed, so both are refused along with text
  // such as "7".
  if (h.is_discarded() || !h.is_object() || !h.contains("session") || !h["seed"].is_number_unsigned()) {
    *error = path + " does not start with a session header";
    return false;
  }
  o->seed = h["seed"].get<std::uint64_t>();
  const std::string config = h.value("config", "embedded");
  // "embedded" is what minihub records when no server was set. Dropping the variable keeps the
  // replaying machine's own setting from taking the place of the recorded one.
  if (config == "embedded")
    unsetenv("MINIHUB_CONFIG_SERVER");
  else
    o->app.configServer = config;
  o->app.offline = h.value("offline", false);
  o->app.developer = h.value("dev", false);
  o->app.adsPolicy = "all:viewer=manual";
  // The same file serves twice: its first line was read here, and the whole of it, header
  // included, is then handed on as the script.
  o->scriptPath = path;
  o->replay = true;
  o->maxSeconds = 1e9;  // the session's end line ends the run
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace mh::content;
  CLI::App app{
      "minihub-sim: runs Minihub headless from its splash, with a fixed frame step, a seeded\n"
      "generator, scripted input or bots, and writes a JSON-lines trace."};
  SimOptions o;
  std::string play, until = "never", replay;
  bool quiet = false;
  using mh::app::AtLeast;
  // Used for the help text and for the check after parsing. --play has no membership check on the
  // option itself, as it also takes a card's title, which is not in this list.
  const std::vector<std::string> playable = mh::app::PlayableGames();
  app.add_option("--seed", o.seed, "Seed of the engine's random generator")
      ->capture_default_str()
      ->check(mh::app::WholeNumber());
  app.add_option("--fps", o.fps,
                 "Displayed frames per second: how often bots and stop conditions look; the game\n"
                 "itself steps 60 times a second at any rate")
      ->capture_default_str()
      ->check(AtLeast(0, true));
  app.add_option("--frames", o.frames, "Stop after this many frames (default: at the goal or --max-seconds)")
      ->check(mh::app::WholeNumber());
  app.add_option("--max-seconds", o.maxSeconds, "Stop after this many game seconds")
      ->capture_default_str()
      ->check(AtLeast(0, true));
  app.add_option("--data-dir", o.app.dataDir, "The player's data folder (default: $XDG_DATA_HOME/minihub)");
  app.add_option("--play", play,
                 "Tap the card of this game once the hub is up: its name below or the title on its card\n"
                 "(\"Knife Hit\"; case and spaces ignored); the playable games are:\n" +
                     mh::app::JoinNames(playable));
  app.add_flag("--random", o.random, "Tap the random challenge once the hub is up");
  app.add_option("--script", o.scriptPath,
                 "JSON-lines input: {\"at\":s,\"tap\":[x,y]}, \"down\", \"up\", \"move\" (canvas pixels,\n"
                 "origin bottom-left), {\"at\":s,\"press\":\"ObjectName\"} clicks the active button of\n"
                 "that name, {\"at\":s,\"key\":\"Space\"} taps a key ({\"down\":true} holds it, false lets\n"
                 "go; Space, Enter, Left, Right, Up, Down, Backspace, Digit0..Digit9, S),\n"
                 "{\"at\":s,\"focus\":false}, {\"at\":s,\"back\":true}");
  // Excludes --script because a replay puts the session's own path into scriptPath and would
  // overwrite the one given.
  app.add_option("--replay", replay,
                 "Play a session recorded by minihub (--record, or the data folder's sessions/): its first\n"
                 "line gives the seed and the configuration; the run ends where the session did")
      ->check(CLI::ExistingFile)
      ->excludes("--script");
  std::string botKind;
  // The value is optional, so an empty botKind can mean --bot alone or no --bot; the option's
  // count tells the two apart later.
  auto* botOption =
      app.add_option("--bot", botKind,
                     "Each started game is played by its bot: the perfect bot, or with\n"
                     "--bot human the human player model (sees only what is drawn, reacts\n"
                     "in about 250 ms, taps at most 6 times a second, misses by about 12 px); blind-centre\n"
                     "and blind-largest tap the centre or the largest object without looking")
          ->expected(0, 1);
  app.add_option("--human-skill", o.humanSkill,
                 "The human player model's skill: 0 slow and sloppy, 0.5 typical, 1 quick and precise")
      ->capture_default_str()
      ->check(CLI::Range(0.0, 1.0));
  bool listLevels = false;
  app.add_flag("--list-levels", listLevels,
               "Print each game's number of authored levels (0: endless), one JSON line a game, and stop");
  app.add_option("--level", o.level, "Start the played game (--play) at this level, as if the ones before were won")
      ->check(CLI::Range(1, 10000));
  app.add_flag("--auto-continue", o.autoContinue, "Press Next on a win panel and Try again on a lose panel");
  app.add_option("--until", until, "Stop at: win, lose, panel, hub or never")->capture_default_str();
  app.add_option("--ads", o.app.adsPolicy,
                 std::string("Simulated ad networks' behaviour:\n") + mh::adsdk::kAdPolicyHelp);
  app.add_flag("--offline", o.app.offline, "The device reports no network");
  app.add_flag("--dev", o.app.developer, "Developer build: the settings panel leads to the ad test console");
  app.add_option("--config-server", o.app.configServer, "Base address of the ad configuration server");
  app.add_option("--mic-file", o.app.micFile, "A WAV file played as the microphone");
  app.add_flag("--voice", o.voice,
               "The microphone is a generated tone that bots set every frame; with --bot, voice games\n"
               "are played by voice (the bot answers their mode panel with voice)")
      ->excludes("--mic-file");
  app.add_option("--trace", o.tracePath, "Write the trace to FILE (- for stdout)");
  app.add_option("--audio-out", o.audioOut, "Write the mixed sound to this WAV file");
  app.add_flag("--quiet", quiet, "No log lines on stderr");
  app.set_version_flag("--version", std::string("minihub-sim ") + mh::build::kVersionText);
  CLI11_PARSE(app, argc, argv);
  // A run commits progress hundreds of times faster than a player: each commit survives a
  // crash of the program without waiting for the disk.
  o.app.syncPrefs = false;
  // Answered before the other options are looked at, so listing needs no game, goal or replay
  // file. The lines go to stdout, where a script can read them.
  if (listLevels) {
    for (const mh::GameEntry& e : mh::content::ShippedCatalogue())
      std::printf("{\"game\":\"%s\",\"levels\":%d}\n", mh::GameTypeName(e.type), e.authoredLevels);
    return 0;
  }
  // A bare --bot and "--bot perfect" leave o.player at its default; "--bot human" also sets it to
  // Human. An unknown word ends the run with code 2 instead of falling back to the perfect bot.
  if (botOption->count() > 0) {
    if (botKind.empty() || botKind == "perfect") {
      o.bot = true;
    } else if (botKind == "human" || botKind == "blind-centre" || botKind == "blind-largest") {
      using P = mh::content::SimOptions::Player;
      o.bot = true;
      o.player = botKind == "human" ? P::Human : botKind == "blind-centre" ? P::BlindCentre : P::BlindLargest;
    } else {
      std::fprintf(stderr,
                   "minihub-sim: --bot: %s is not a bot; give no value (the perfect bot), human, blind-centre or "
                   "blind-largest\n",
                   botKind.c_str());
      return 2;
    }
  }
  // The option accepts 1 to 10000, so 0 stands for not given. A level means nothing until a game
  // is named to start at it.
  if (o.level > 0 && play.empty()) {
    std::fprintf(stderr, "minihub-sim: --level needs --play GAME\n");
    return 2;
  }

  if (!play.empty()) {
    // Turns what was typed, such as the title "Knife Hit", into the name that the type lookup and
    // the playable list use. From here on play holds that name, in the error message too.
    play = mh::app::GameNamed(play);
    o.play = mh::GameTypeFromName(play);
    bool playableName = false;
    for (const auto& n : playable) playableName = playableName || n == play;
    // Two different failures share this branch: a name with no game type "is not a game", while a
    // known type outside the playable list "has no game yet".
    if (!o.play || !playableName) {
      std::fprintf(stderr, "minihub-sim: --play: %s %s; the playable games are: %s\n", play.c_str(),
                   o.play ? "has no game yet" : "is not a game", mh::app::JoinNames(playable).c_str());
      return 2;
    }
  }
  // Runs after parsing, so the session wins over the command line: --seed, --offline, --dev, --ads
  // and --max-seconds are overwritten by the header's values or the replay's fixed ones. Other
  // options, such as --fps, --until and --trace, keep what was given.
  if (!replay.empty()) {
    std::string why;
    if (!ReadSessionHeader(replay, &o, &why)) {
      std::fprintf(stderr, "minihub-sim: --replay: %s\n", why.c_str());
      return 2;
    }
  }
  // An unknown word gives an empty result, which is refused here before the simulator starts.
  auto goal = ParseGoal(until);
  if (!goal) {
    std::fprintf(stderr, "minihub-sim: --until wants win, lose, panel, hub or never\n");
    return 2;
  }
  o.until = *goal;
  // A level one above Error silences the log's stderr output, errors included. Tracing to stdout
  // does the same as --quiet. The seed and the closing summary still appear, because they are
  // printed directly and not through the log.
  if (quiet || o.tracePath == "-") mh::Log::SetStderrLevel(static_cast<int>(mh::LogLevel::Error) + 1);
  std::fprintf(stderr, "minihub-sim: seed %llu\n", static_cast<unsigned long long>(o.seed));
  // Everything that can be refused as bad usage has been by now; what goes wrong in the run itself
  // comes back in the result's message and exit code.
  SimResult r = RunSimulator(o);
  if (!r.message.empty()) std::fprintf(stderr, "minihub-sim: %s\n", r.message.c_str());
  // The last figure is game time over wall time: 120 game seconds in 0.5 s print as 240x. A wall
  // time of zero prints 0x instead of dividing by it.
  std::fprintf(stderr, "minihub-sim: %lld frames, %.1f game seconds in %.3f s (%.0fx real time)\n", r.frames,
               r.simulatedSeconds, r.wallSeconds, r.wallSeconds > 0 ? r.simulatedSeconds / r.wallSeconds : 0.0);
  return r.exitCode;
}
