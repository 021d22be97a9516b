// Frame time at 540 x 960 through SDL's software renderer, next to the game logic alone:
// the hub (as the app opens it), the knife-hit game, and a busy arcade-like scene (a tinted
// background, thirty pictures of which ten keep turning, a drawn line, a stream of
// particles). "Logic" is the world's frame; "RenderList" adds building the list of draw
// commands; "Frame" adds drawing it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/App.h"
#include "platform/backend/sdl/AdOverlay.h"
#include "platform/backend/sdl/AssetSet.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/backend/sim/SimBackend.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ArtCatalog.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiSystem.h"

namespace {

const std::string kArt = std::string(MINIHUB_SOURCE_DIR) + "/assets/art";

// An off-screen 540 x 960 software renderer with the game's pictures.
struct Screen {
  Screen() {
    mh::ArtCatalog::Install(kArt);
    surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    assets = std::make_unique<mh::sdl::AssetSet>(renderer, kArt);
    draw = std::make_unique<mh::sdl::SdlRenderer>(renderer, *assets);
  }
  ~Screen() {
    draw.reset();
    assets.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  std::unique_ptr<mh::sdl::AssetSet> assets;
  std::unique_ptr<mh::sdl::SdlRenderer> draw;
  mh::sdl::AdOverlay overlay;
};

enum class Part { Logic, RenderList, Frame };

// The app as the player first sees it: the hub after the splash, online (offline, the
// no-network popup would cover it). With a game, its card is pressed and play begins.
struct Hub {
  explicit Hub(const char* card = nullptr) {
    mh::Log::SetStderrLevel(static_cast<int>(mh::LogLevel::Error) + 1);
    dir = std::filesystem::temp_directory_path() / "minihub-bench-render";
    std::filesystem::remove_all(dir);
    mh::content::AppOptions o;
    o.dataDir = dir.string();
    o.configServer = "http://127.0.0.1:9/";  // online, but no configuration server answers
    std::string error;
    mh::content::StartApp(world, o, &error);
    sim = std::make_unique<mh::SimBackend>(world, 60);
    sim->Run(8 * 60);
    if (card) {
      mh::PressButtonNamed(world, card);
      sim->Run(4 * 60);  // the loading transition, then the level is on screen
    }
  }
  ~Hub() {
    mh::PlayerPrefs::SetStore(nullptr);
    std::filesystem::remove_all(dir);
  }
  void Frame() { sim->Step(); }
  std::filesystem::path dir;
  mh::World world{mh::WorldOptions{1}};
  std::unique_ptr<mh::SimBackend> sim;
};

// Knife hit at its first level: the trunk turning, the knife ready, the overlay.
struct KnifeHit : Hub {
  KnifeHit() : Hub("Card_KniefHit") {}
};

// A busy game screen: a tinted background, thirty pictures (ten turning), a line, particles.
struct Arcade {
  Arcade() {
    auto* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetLocalPosition({0, 0, -10});
    cam->AddComponent<mh::Camera>()->orthographicSize = 9.6f;
    auto* bg = world.CreateObject("BG")->AddComponent<mh::SpriteRenderer>();
    bg->sprite = mh::Sprite("bg_game");
    bg->size = {10.8f, 19.2f};
    bg->color = mh::Color::Hex(0xFAB1A0);
    bg->sortingOrder = -100;
    const char* pictures[] = {"emoji:🍎", "emoji:🍌", "emoji:🍇", "emoji:💣", "cup", "gem", "star"};
    for (int i = 0; i < 30; ++i) {
      auto* g = world.CreateObject("Thing");
      g->transform.SetLocalPosition({static_cast<float>(i % 5) * 2 - 4, static_cast<float>(i / 5) * 2.6f - 7, 0});
      auto* sr = g->AddComponent<mh::SpriteRenderer>();
      sr->sprite = mh::Sprite(pictures[i % 7]);
      sr->size = {1.4f, 1.4f};
      if (i % 3 == 0) spin.push_back(&g->transform);
    }
    auto* line = world.CreateObject("Line")->AddComponent<mh::LineRenderer>();
    std::vector<mh::Vec3> pts;
    for (int i = 0; i < 40; ++i)
      pts.push_back({std::sin(static_cast<float>(i) * 0.3f) * 4, static_cast<float>(i) * 0.4f - 8, 0});
    line->SetPositions(pts);
    line->SetWidth(0.15f);
    auto* ps = world.CreateObject("Sparks")->AddComponent<mh::ParticleSystem>();
    ps->emission.rateOverTime = 120;
    ps->startLifetime = {0.5f, 1.5f};
    ps->colorOverLifetime = true;
    ps->endColor = mh::Color{1, 1, 0.5f, 0};
    for (int i = 0; i < 120; ++i) world.Frame(1.0 / 60);
  }
  void Frame() {
    for (auto* t : spin) t->Rotate({0, 0, 2});
    world.Frame(1.0 / 60);
  }
  mh::World world{mh::WorldOptions{1}};
  std::vector<mh::Transform*> spin;
};

template <class SceneT>
void Run(benchmark::State& state, Part part) {
  Screen screen;
  SceneT scene;
  for (auto _ : state) {
    scene.Frame();
    if (part == Part::Logic) continue;
    mh::RenderList list = mh::BuildRenderList(scene.world);
    benchmark::DoNotOptimize(list.commands.data());
    if (part == Part::Frame) {
      screen.overlay.Append(list);
      screen.draw->Draw(list);
    }
  }
}

void BM_HubLogic(benchmark::State& s) { Run<Hub>(s, Part::Logic); }
void BM_HubRenderList(benchmark::State& s) { Run<Hub>(s, Part::RenderList); }
void BM_HubFrame(benchmark::State& s) { Run<Hub>(s, Part::Frame); }
void BM_KnifeHitLogic(benchmark::State& s) { Run<KnifeHit>(s, Part::Logic); }
void BM_KnifeHitRenderList(benchmark::State& s) { Run<KnifeHit>(s, Part::RenderList); }
void BM_KnifeHitFrame(benchmark::State& s) { Run<KnifeHit>(s, Part::Frame); }
void BM_ArcadeLogic(benchmark::State& s) { Run<Arcade>(s, Part::Logic); }
void BM_ArcadeRenderList(benchmark::State& s) { Run<Arcade>(s, Part::RenderList); }
void BM_ArcadeFrame(benchmark::State& s) { Run<Arcade>(s, Part::Frame); }

}  // namespace

BENCHMARK(BM_HubLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HubRenderList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HubFrame)->Unit(benchmark::kMicrosecond);
// Ten seconds of play at most, so the level's countdown never runs out while measuring.
BENCHMARK(BM_KnifeHitLogic)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_KnifeHitRenderList)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_KnifeHitFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_ArcadeLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArcadeRenderList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArcadeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
