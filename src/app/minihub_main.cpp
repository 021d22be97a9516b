// minihub: the game in a desktop window.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "platform/audio/Microphone.h"
#include "platform/audio/WavFileMicrophone.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Widgets.h"

namespace {

// A small scene that shows the drawing works until the game's own scenes are registered.
void BuildDemoScene(mh::World& world) {
  using namespace mh;
  auto* cam = world.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = {0, 0, -10};
  cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x6C5CE7);
  auto* cup = world.CreateObject("Cup");
  cup->transform.localPosition = {0, -1, 0};
  cup->AddComponent<SpriteRenderer>()->sprite = Sprite("cup", 100);
  auto* sparks = world.CreateObject("Sparks");
  sparks->transform.localPosition = {0, 1.5f, 0};
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->startColor = Color::Hex(0xFDCB6E);
  ps->colorOverLifetime = true;
  ps->endColor = Color::Hex(0xFDCB6E, 0);
  ps->emission.rateOverTime = 20;
  ps->startSpeed = {1, 3};
  ps->shapeAngle = 60;

  auto* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>()->size = {1080, 1920};
  canvas->AddComponent<Canvas>();
  auto add = [&](const char* name, Vec2 at, Vec2 size) {
    auto* g = world.CreateObject(name, &canvas->transform);
    g->transform.localPosition = {at.x, at.y, 0};
    g->AddComponent<RectTransform>()->size = size;
    return g;
  };
  auto* title = add("Title", {540, 1700}, {1000, 120})->AddComponent<Text>();
  title->text = "Minihub";
  title->bold = true;
  title->fontSize = 72;
  const char* faces[] = {"emoji:🦊", "emoji:🐥", "emoji:🔪"};
  const unsigned colours[] = {0xE17055, 0xFDCB6E, 0x00B894};
  for (int i = 0; i < 3; ++i) {
    auto* card = add("Card", {220.0f + 320.0f * static_cast<float>(i), 1350}, {280, 280})->AddComponent<Image>();
    card->color = Color::Hex(colours[i]);
    card->cornerRadius = 32;
    auto* face = add("Face", {220.0f + 320.0f * static_cast<float>(i), 1370}, {160, 160})->AddComponent<Image>();
    face->sprite = faces[i];
  }
  auto* button = add("PlayButton", {540, 300}, {520, 150});
  button->AddComponent<Image>()->sprite = "button";
  button->GetComponent<Image>()->color = Color::Hex(0x00B894);
  button->AddComponent<Button>();
  auto* label = add("PlayLabel", {540, 310}, {520, 150})->AddComponent<Text>();
  label->text = "Play";
  label->bold = true;
  label->fontSize = 56;
}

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
  std::string dataDir, window = "540x960", micFile, configServer, screenshot;
  bool fullscreen = false, offline = false;
  double screenshotAt = 3.0;
  app.add_option("--data-dir", dataDir, "The player's data folder (default: $XDG_DATA_HOME/minihub)");
  app.add_option("--seed", seed, "Seed of the engine's random generator (default: from the clock)");
  app.add_option("--window", window, "Window size WxH in pixels")->capture_default_str();
  app.add_flag("--fullscreen", fullscreen, "Start in fullscreen (F11 switches)");
  app.add_option("--mic-file", micFile, "A WAV file offered as a microphone")->check(CLI::ExistingFile);
  app.add_option("--config-server", configServer, "Base address of the ad configuration server");
  app.add_flag("--offline", offline, "Start without reaching the network");
  app.add_option("--screenshot", screenshot, "Draw off-screen, write this PNG and exit");
  app.add_option("--screenshot-at", screenshotAt, "Seconds of play before the screenshot")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  CLI11_PARSE(app, argc, argv);

  mh::sdl::SdlAppOptions opts;
  if (!ParseWindow(window, &opts.width, &opts.height)) {
    std::fprintf(stderr, "minihub: --window wants WxH, e.g. 540x960 (got '%s')\n", window.c_str());
    return 2;
  }
  opts.fullscreen = fullscreen;
  opts.screenshotPath = screenshot;
  opts.screenshotAt = screenshotAt;
  if (!app.count("--seed"))
    seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000007ULL;
  std::fprintf(stderr, "minihub: seed %llu\n", static_cast<unsigned long long>(seed));

  if (dataDir.empty()) dataDir = mh::DefaultDataDir();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  mh::PlayerPrefs::SetStore(mh::SqlitePrefs::Open(mh::PrefsPath(dataDir)));
  mh::Microphone::SetBackend(mh::MakeMicrophoneBackend(micFile));
  (void)offline;
  (void)configServer;

  int code = 0;
  {
    mh::World world(mh::WorldOptions{seed});
    mh::sdl::SdlApp sdl(world, opts);
    std::string error;
    if (!sdl.Open(&error)) {
      std::fprintf(stderr, "minihub: cannot open the window: %s\n", error.c_str());
      return 1;
    }
    world.scenes().Register("Demo", BuildDemoScene);
    world.scenes().LoadSceneNow("Demo");
    code = sdl.Run();
  }
  mh::PlayerPrefs::SetStore(nullptr);
  return code;
}
