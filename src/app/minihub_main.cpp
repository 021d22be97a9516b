// minihub: the game in a desktop window.
#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "app/CliChecks.h"
#include "build_settings.h"
#include "content/App.h"
#include "content/Simulator.h"
#include "minihub_version.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/Microphone.h"
#include "platform/audio/WavFileMicrophone.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/backend/sdl/SdlAudioSink.h"
#include "platform/backend/sdl/SdlMicrophones.h"
#ifdef __EMSCRIPTEN__
#include "platform/backend/web/BrowserMicrophones.h"
#include "platform/backend/web/WebPage.h"
#endif
#include "platform/core/FileRotation.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/device/DesktopDevice.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ArtCatalog.h"

namespace {

// A signal handler may portably do little more than set a flag of this type. RequestStop sets it,
// and the afterFrame hook in main reads it and asks the window to quit from ordinary code.
volatile std::sig_atomic_t g_stopRequested = 0;
void RequestStop(int) { g_stopRequested = 1; }

// Where the session goes: the given file, else the newest of the three kept in the data folder.
std::string SessionPath(const std::string& recordPath, const std::string& dataDir) {
  // A path given with --record is used as it stands: no folder is made and no older file is
  // rotated away.
  if (!recordPath.empty()) return recordPath;
  const std::filesystem::path dir =
      std::filesystem::path(dataDir.empty() ? mh::DefaultDataDir() : dataDir) / "sessions";
  std::error_code ec;
  // With ec passed, a folder that cannot be made raises no exception here, and one that already
  // exists counts as success.
  std::filesystem::create_directories(dir, ec);
  const std::string path = (dir / "session.jsonl").string();
  // Must come before the new session is written: it moves the last session.jsonl out of the way,
  // and the two older files kept plus the new one make the three.
  mh::RotateFiles(path, 2);
  return path;
}

// Reads "540x960" as 540 and 960. Five digits at most keep each side below 100000, so stoi cannot
// overflow. The sizes are written before the minimum is checked: "50x960" matches the pattern,
// sets both values and still returns false, so callers must go by the result.
bool ParseWindow(const std::string& text, int* w, int* h) {
  std::smatch m;
  static const std::regex re("^([0-9]{2,5})x([0-9]{2,5})$");
  if (!std::regex_match(text, m, re)) return false;
  *w = std::stoi(m[1].str());
  *h = std::stoi(m[2].str());
  return *w >= 64 && *h >= 64;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"minihub: the Minihub game in a desktop window"};
  std::uint64_t seed = 0;
  bool developer = false;
  std::string dataDir, window = "540x960", micFile, configServer, screenshot, scriptPath, recordPath, tracePath;
  bool fullscreen = false, offline = false;
  double screenshotAt = 3.0;
  int quitAfterFrames = 0;
  app.add_option("--data-dir", dataDir, "The player's data folder (default: $XDG_DATA_HOME/minihub)");
  app.add_option("--seed", seed, "Seed of the engine's random generator (default: from the clock)")
      ->check(mh::app::WholeNumber());
  app.add_option("--window", window,
                 "Window size WxH in pixels (default: the size last used, else a 9:16 window of 90 % of\n"
                 "the display's usable height)");
  app.add_flag("--fullscreen", fullscreen, "Start in fullscreen (F11 switches)");
  app.add_option("--mic-file", micFile, "A WAV file offered as a microphone")->check(CLI::ExistingFile);
  app.add_option("--config-server", configServer, "Base address of the ad configuration server");
  app.add_flag("--offline", offline, "Start without reaching the network");
  app.add_flag("--dev", developer, "Developer build: the settings panel leads to the ad test console");
  app.add_option("--screenshot", screenshot,
                 "Draw off-screen, write this PNG and exit; without --script the test adverts close\n"
                 "themselves after two seconds, as nobody is there to close them");
  app.add_option("--screenshot-at", screenshotAt, "Seconds of play before the screenshot")
      ->capture_default_str()
      ->check(mh::app::AtLeast(0));
  app.add_option("--quit-after-frames", quitAfterFrames, "Quit once this many frames are drawn (for timing the start)")
      ->check(mh::app::WholeNumber());
  app.add_option("--script", scriptPath, "Scripted taps and button presses (JSON lines, as minihub-sim reads them)")
      ->check(CLI::ExistingFile);
  std::string play;
  bool bot = false;
  const std::vector<std::string> playable = mh::app::PlayableGames();
  app.add_option("--play", play, "Tap the card of this game once the hub is up (as minihub-sim --play)")
      ->check(CLI::IsMember(playable));
  app.add_flag("--bot", bot, "Each started game is played by its bot");
  app.add_option("--record", recordPath,
                 "Write the session to FILE for minihub-sim --replay (default: the last three sessions are\n"
                 "kept in the data folder's sessions/)");
  app.add_option("--trace", tracePath, "Write the JSON-lines trace (as minihub-sim writes it) to FILE");
  app.set_version_flag("--version", std::string("minihub ") + mh::build::kVersionText);
  // The macro returns from main by itself on a bad option, --help or --version, so the code below
  // sees options that passed their checks.
  CLI11_PARSE(app, argc, argv);

  mh::sdl::SdlAppOptions opts;
  if (!ParseWindow(window, &opts.width, &opts.height)) {
    std::fprintf(stderr, "minihub: --window wants WxH, e.g. 540x960 (got '%s')\n", window.c_str());
    return 2;
  }
  opts.fullscreen = fullscreen;
  opts.quitAfterFrames = quitAfterFrames;
  opts.screenshotPath = screenshot;
  opts.screenshotAt = screenshotAt;
  // A screenshot is drawn off-screen and can do without a display; a normal run cannot.
  opts.requireDisplay = screenshot.empty();
  // When a script is given, closing the adverts is left to its taps, so the automatic closing
  // applies just to a screenshot without one.
  opts.closeAdvertsUnwatched = !screenshot.empty() && scriptPath.empty();
  // The test is whether the option was given, not whether seed is 0, because 0 is a valid seed to
  // ask for. The remainder keeps a clock seed below 1000000007.
  if (!app.count("--seed"))
    seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000007ULL;
  std::string error;
  if (!mh::ArtCatalog::LocateArtDir(&opts.artDir, &error)) {
    std::fprintf(stderr, "minihub: %s\n", error.c_str());
    return 1;
  }
  // A seed taken from the clock is known nowhere else on the screen; passing the printed number to
  // --seed starts the generator the same way again.
  std::fprintf(stderr, "minihub: seed %llu, art from %s\n", static_cast<unsigned long long>(seed), opts.artDir.c_str());

  if (!scriptPath.empty()) {
    std::ifstream in(scriptPath);
    std::stringstream text;
    text << in.rdbuf();
    opts.script = text.str();
  }
#ifdef __EMSCRIPTEN__
  // The page's durable folder, copied to the browser's storage after each commit.
  if (dataDir.empty()) dataDir = mh::web::kDataDir;
  mh::web::PersistDataAfterEachCommit();
#endif
  // A screenshot run skips this block, so it sets no record path and no file for the window's
  // placement.
  if (screenshot.empty()) {
    // The header carries what the replay needs to start the same app.
    const char* envServer = std::getenv("MINIHUB_CONFIG_SERVER");
    // The option wins over the environment variable, and that over the address built in. A
    // variable that is set but empty counts as unset. The result goes into the header; the app
    // itself is handed just the option further down.
    const std::string server = !configServer.empty()     ? configServer
                               : envServer && *envServer ? envServer
                                                         : mh::build::kConfigServer;
    // ReadSessionHeader in minihub-sim reads back session, seed, config, offline and dev, so
    // renaming one of these keys breaks replay. The seed has to stay an unsigned number, or the
    // header is refused there. "embedded" is the agreed word for no server at all.
    nlohmann::ordered_json header{{"session", "minihub"}, {"version", mh::build::kVersionText},
                                  {"seed", seed},         {"config", server.empty() ? "embedded" : server},
                                  {"offline", offline},   {"dev", developer},
                                  {"window", window}};
    opts.recordPath = SessionPath(recordPath, dataDir);
    // The text "540x960" may be the default or the player's own wish, so the option's count
    // decides: a size asked for is not fitted to the display.
    opts.fitToDisplay = !app.count("--window");
    opts.placementPath =
        (std::filesystem::path(dataDir.empty() ? mh::DefaultDataDir() : dataDir) / "window.json").string();
    opts.recordHeader = header.dump();
  }
  mh::content::AppOptions appOptions;
  appOptions.dataDir = dataDir;
  appOptions.offline = offline;
  appOptions.configServer = configServer;
  appOptions.micFile = micFile;
  appOptions.developer = developer;
  appOptions.desktop = screenshot.empty();  // screenshots are made the same way on any machine
  // Microphones: the WAV file first (when given), then the sound card's capture devices.
  auto microphones = std::make_unique<mh::sdl::MicrophoneList>();
  // Added first because the list's order is the order of preference described above; the capture
  // devices follow it.
  microphones->Add(mh::MakeMicrophoneBackend(micFile));
#ifdef __EMSCRIPTEN__
  microphones->Add(std::make_unique<mh::web::BrowserMicrophones>());
#else
  // With --screenshot the sound card's capture devices stay out of the list, so they cannot make
  // the picture differ between machines.
  if (screenshot.empty()) microphones->Add(std::make_unique<mh::sdl::SdlMicrophones>());
#endif
  // The list's ownership passes to Microphone here, before the world exists, and is given up again
  // by the null backend at the end of main.
  mh::Microphone::SetBackend(std::move(microphones));

  // Opened before the world is created, so that what start-up traces is written too. Without
  // --trace nothing is opened and the run goes on.
  if (!tracePath.empty() && !mh::Trace::Open(tracePath, true)) {
    std::fprintf(stderr, "minihub: cannot write the trace to %s\n", tracePath.c_str());
    return 2;
  }
  int code = 0;
  {
    // SdlApp holds on to this world, so the world is created first and, as locals go in reverse
    // order, destroyed last. Both are on the heap so that the browser build can let them outlive
    // main's scope.
    auto worldOwner = std::make_unique<mh::World>(mh::WorldOptions{seed});
    auto sdlOwner = std::make_unique<mh::sdl::SdlApp>(*worldOwner, opts);
    // The code below works through these references because they stay good after release() has
    // emptied the two owners in the browser build.
    mh::World& world = *worldOwner;
    mh::sdl::SdlApp& sdl = *sdlOwner;
    // The window comes before the sound and the app: if it cannot open, main leaves before
    // StartApp has run.
    if (!sdl.Open(&error)) {
      std::fprintf(stderr,
                   "minihub: cannot open the window: %s\n"
                   "Without a display: run it on a virtual one (xvfb-run ./scripts/play), draw one picture\n"
                   "off-screen with --screenshot FILE.png, or play headless with build/release/src/app/minihub-sim.\n",
                   error.c_str());
      return 1;
    }
    if (screenshot.empty()) {
      std::fprintf(stderr, "minihub: %s\n", sdl.Describe().c_str());
      auto& mixer = world.System<mh::AudioMixer>();
      // The sink is opened at the mixer's own sample rate and channel count. A failure here is not
      // fatal: the reason is printed and the game plays on without sound.
      if (auto sink = mh::sdl::SdlAudioSink::Open(mixer.outputSampleRate(), mh::AudioMixer::kChannels, &error))
        mixer.SetSink(std::move(sink));
      else
        std::fprintf(stderr, "minihub: no sound output: %s\n", error.c_str());
    }
    if (!mh::content::StartApp(world, appOptions, &error)) {
      std::fprintf(stderr, "minihub: %s\n", error.c_str());
      return 2;
    }
    std::shared_ptr<mh::content::AutoPlay> autoPlay;
    // One helper serves both options: --play names the card to tap, --bot has started games
    // played. With neither, the pointer stays null and the frame hook skips it.
    if (!play.empty() || bot)
      autoPlay = std::make_shared<mh::content::AutoPlay>(mh::GameTypeFromName(play), false, bot);
    // The hook shares ownership of autoPlay, which keeps it alive after main's scope is left in
    // the browser. The bot acts through the window's own bot pointer.
    sdl.beforeFrame = [autoPlay, &world, &sdl] {
#ifdef __EMSCRIPTEN__
      mh::web::DeliverBackGesture();
#endif
      if (autoPlay) autoPlay->Update(world, sdl.botPointer());
    };
    // Each level's result goes to the log as the trace's JSON line (the browser's console).
    mh::Trace::AddListener([](const std::string& line) {
      // This is a plain text search, so it relies on the trace writing its JSON without a space
      // after the colon.
      if (line.find("\"kind\":\"result\"") != std::string::npos) mh::Log::Info(line);
    });
    // The no-network panel's Quit asks the device, and SIGTERM or SIGINT ask too; the window's
    // loop ends on the next frame, closing the session's record.
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGINT, RequestStop);
    sdl.afterFrame = [&](double) {
      // The cast gives null when the current device is of another type; then the signal flag alone
      // can end the run.
      auto* d = dynamic_cast<mh::DesktopDevice*>(&mh::Device::Get());
      if ((d && d->quitRequested()) || g_stopRequested) sdl.RequestQuit();
    };
#ifdef __EMSCRIPTEN__
    // In the browser Run() hands the frames to the page and main's scope is left at once: the
    // world and the window live as long as the page.
    (void)worldOwner.release();
    (void)sdlOwner.release();
#endif
    // On the desktop this returns once the loop has ended, and its value becomes the exit code.
    code = sdl.Run();
  }
  // The world and window are gone by now, so nothing of theirs still uses the backend or the
  // store. The trace closes last, which lets lines written while they were torn down reach the
  // file.
  mh::Microphone::SetBackend(nullptr);
  mh::PlayerPrefs::SetStore(nullptr);
  mh::Trace::Close();
  return code;
}
