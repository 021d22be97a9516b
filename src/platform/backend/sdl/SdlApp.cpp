#include "platform/backend/sdl/SdlApp.h"

#include <SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <filesystem>

#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Log.h"
#include "platform/render/ArtCatalog.h"
#include "platform/render/RenderList.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace mh::sdl {

using adsdk::AdSimulation;

namespace {
// Without a GPU device node, SDL's accelerated renderer would run on Mesa's software OpenGL, which
// maps about 95 MB (its LLVM and driver) to draw no faster than SDL's own software renderer does
// for this 2D canvas. There the window takes the software renderer and a plain framebuffer, unless
// the player chose a render driver.
void PreferSoftwareRenderingWithoutGpu() {
#ifdef __linux__
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return;
  std::error_code ec;
  // With an error code the iterator does not throw: a missing folder yields no entries, and the
  // software renderer is chosen.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return;
  // These hints have to be set before the window and renderer are created, which is why Open calls
  // this first.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#endif
}
}  // namespace

SdlApp::SdlApp(World& world, SdlAppOptions options) : world_(world), options_(std::move(options)) {
  // Fixed for the object's life, because the destructor must quit the same SDL subsystems that
  // Open started.
  offscreen_ = !options_.screenshotPath.empty();
}

SdlApp::~SdlApp() {
  if (window_ && !options_.placementPath.empty()) {
    KeepPlacement();
    placement_.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    placement_.Save(options_.placementPath);
  }
  Dropdown::showList = nullptr;
  draw_.reset();
  assets_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(offscreen_ ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlApp::Open(std::string* error) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (options_.width < 64 || options_.height < 64) {
    *error = "window too small";
    return false;
  }
  if (SDL_InitSubSystem(offscreen_ ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *error = SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  if (!offscreen_ && options_.requireDisplay) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name.empty() || name == "offscreen" || name == "dummy") {
      *error = "no display is reachable (SDL's video driver is '" + name + "')";
      return false;
    }
  }
  if (offscreen_) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  } else {
    PreferSoftwareRenderingWithoutGpu();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    WindowPlacement place;
    place.width = options_.width;
    place.height = options_.height;
    if (options_.fitToDisplay) {
      SDL_Rect usable;
      if (auto kept = WindowPlacement::Load(options_.placementPath))
        place = *kept;
      else if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        place = WindowPlacement::Fit(usable.w, usable.h);
    }
    if (options_.fullscreen || place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int x = place.placed ? place.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = place.placed ? place.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow(options_.title.c_str(), x, y, place.width, place.height, flags);
    placement_ = place;
    if (window_) {
      SDL_SetWindowMinimumSize(window_, 180, 320);
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!renderer_) {
    *error = SDL_GetError();
    return false;
  }
#ifndef __EMSCRIPTEN__
  world_.SetKeyboardPresent(true);  // the browser build is the touch build: no screen names a key
#endif
  if (!options_.script.empty()) {
    if (!script_.Parse(options_.script, error)) return false;
    scripted_ = true;
  }
  if (!options_.recordPath.empty() && !recorder_.Open(options_.recordPath, options_.recordHeader, error)) return false;
  std::string art = options_.artDir;
  if (art.empty() && !ArtCatalog::LocateArtDir(&art, error)) return false;
  if (ArtCatalog::artDir() != art) ArtCatalog::Install(art);
  assets_ = std::make_unique<AssetSet>(renderer_, art);
  draw_ = std::make_unique<SdlRenderer>(renderer_, *assets_);
  Dropdown::showList = [this](Dropdown& d) { dropdownList_.Open(d); };
  return true;
}

namespace {
// The keys the game reads, from SDL's key codes (the keypad's digits and Enter as the row's).
std::optional<Key> GameKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_s:
      return Key::S;
    case SDLK_KP_0:
      return Key::Digit0;
    default:
      break;
  }
  if (code >= SDLK_0 && code <= SDLK_9) return DigitKey(code - SDLK_0);
  if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return DigitKey(code - SDLK_KP_1 + 1);
  return std::nullopt;
}
}  // namespace

std::string SdlApp::Describe() const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  return "window " + std::to_string(ww) + "x" + std::to_string(wh) + " points, drawn at " + std::to_string(ow) + "x" +
         std::to_string(oh) + " pixels by SDL's " + (info.name ? info.name : "?") + " renderer on " +
         (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");
}

Vec2 SdlApp::ToCanvas(int windowX, int windowY) const {
  // Mouse positions come in window points; the drawing is in output pixels.
  int ww = 0, wh = 0;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  return draw_->view().PointToCanvas({static_cast<float>(windowX), static_cast<float>(windowY)}, ww, wh);
}

InputField* SdlApp::FocusedField() const {
  for (auto* f : world_.FindObjectsOfType<InputField>())
    if (f->focused && f->isActiveAndEnabled() && f->interactable) return f;
  return nullptr;
}

// Handles only the editing keys. Other keys return false, and their characters arrive separately
// as SDL_TEXTINPUT events.
bool SdlApp::Type(InputField& field, SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE: {
      std::string t = field.text;
      while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();  // UTF-8 tail
      // Removes the lead byte after the loop took the continuation bytes: for "é", stored as C3
      // A9, the loop drops A9 and this line drops C3.
      if (!t.empty()) t.pop_back();
      field.SetText(t);
      return true;
    }
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    // Returning true here keeps an Esc that ends editing from also counting as the back action in
    // Poll.
    case SDLK_ESCAPE:
      field.focused = false;
      field.onEndEdit.Invoke(field.text);
      return true;
    default:
      return false;
  }
}

void SdlApp::KeepPlacement() {
  // Full screen is kept as a flag; the size and place are the window's out of it.
  if (!window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED))) return;
  SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
  SDL_GetWindowSize(window_, &placement_.width, &placement_.height);
  placement_.placed = true;
}

void SdlApp::ToggleFullscreen() {
  if (!window_) return;
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlApp::Poll(FrameInput& in) {
  bool running = true;
  if (returnNextStep_) {
    returnNextStep_ = false;
    in.focus = true;
  }
  bool down = pressed_ && !releaseNextFrame_;
  if (releaseNextFrame_) {
    releaseNextFrame_ = false;
    down = false;
  }
  bool wentDown = false;
  keys_ &= ~std::exchange(keysReleaseNextStep_, 0);
  KeyMask keysWentDown = 0;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        running = false;
        break;
      case SDL_KEYDOWN:
        if (InputField* field = FocusedField()) {
          if (Type(*field, e.key.keysym.sym)) break;
        }
        if (e.key.repeat) break;
        // The back key closes a full-screen advert whose close button shows, as on a phone; while
        // one covers the game, the game does not get the key.
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
          if (!overlay_.CloseByBackKey()) in.backPressed = true;
        }
        if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
        if (auto key = GameKey(e.key.keysym.sym); key && !overlay_.covering() && !FocusedField()) {
          keys_ |= KeyBit(*key);
          keysWentDown |= KeyBit(*key);
        }
        break;
      case SDL_KEYUP:
        if (auto key = GameKey(e.key.keysym.sym)) {
          if (keysWentDown & KeyBit(*key))
            keysReleaseNextStep_ |= KeyBit(*key);  // keep a quick press visible for one step
          else
            keys_ &= ~KeyBit(*key);
        }
        break;
      case SDL_TEXTINPUT:
        if (InputField* field = FocusedField()) field->SetText(field->text + e.text.text);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_MINIMIZED:
            SetHidden(true, in);
            break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            SetHidden(false, in);
            break;
          case SDL_WINDOWEVENT_MOVED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            KeepPlacement();
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEMOTION:
        pointer_ = ToCanvas(e.motion.x, e.motion.y);
        break;
      // Touch arrives here too: SDL turns the first finger into mouse events.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        pointer_ = ToCanvas(e.button.x, e.button.y);
        if (overlay_.PointerDown(pointer_) || dropdownList_.PointerDown(pointer_)) break;
        down = true;
        wentDown = true;
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        pointer_ = ToCanvas(e.button.x, e.button.y);
        if (wentDown)
          releaseNextFrame_ = true;  // keep a quick tap visible for one frame
        else
          down = false;
        break;
      default:
        break;
    }
  }
  if (hidden_ && !away_ && now_ - hiddenSince_ >= kAwaySeconds) {
    away_ = true;
    in.focus = false;
  }
  if (overlay_.covering()) {
    down = false;
    releaseNextFrame_ = false;
  }
  bool typing = FocusedField() != nullptr;
  if (typing != SDL_IsTextInputActive()) typing ? SDL_StartTextInput() : SDL_StopTextInput();
  if (overlay_.covering()) keys_ = keysReleaseNextStep_ = 0;
  pressed_ = down;
  in.pointerPressed = down;
  in.pointerPosition = pointer_;
  in.keys = keys_;
  if (scripted_ && !script_.finished()) {
    FrameInput s = script_.Next(now_);
    // A scripted press that an overlay takes is not seen by the world while it is held.
    bool wentDown = s.pointerPressed && !scriptHeld_;
    scriptHeld_ = s.pointerPressed;
    if (wentDown)
      scriptSwallowed_ = overlay_.PointerDown(s.pointerPosition) || dropdownList_.PointerDown(s.pointerPosition);
    if (scriptSwallowed_) s.pointerPressed = false;
    if (!scriptHeld_) scriptSwallowed_ = false;
    if (s.pointerPressed || !down) {
      in.pointerPressed = s.pointerPressed;
      in.pointerPosition = s.pointerPosition;
    }
    in.backPressed = in.backPressed || s.backPressed;
    in.keys |= s.keys;
    if (s.focus) in.focus = s.focus;
  }
  return running;
}

// Later commands paint over earlier ones: the world, then the drop-down list, then the advert.
// Presenting is left to the caller.
void SdlApp::Draw() {
  RenderList list = BuildRenderList(world_);
  dropdownList_.Append(list);
  overlay_.Append(list);
  draw_->Draw(list);
}

bool SdlApp::SaveScreenshot(const std::string& path) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Reads back what the renderer has drawn, so it has to follow Draw and come before any present.
  // The chain stops at the first step that fails.
  bool ok = shot &&
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) Log::Error("Screenshot failed: " + path + " (" + SDL_GetError() + ")");
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

int SdlApp::Finish(int code) {
  recorder_.End(ranUntil_);
  return code;
}

bool SdlApp::Stop(int code) {
  exitCode_ = Finish(code);
  return false;
}

// A phone's app loses the focus when it goes to the background and gets it back on return (the
// app-open advert shows then). A desktop window's focus moves between windows many times a
// minute, so that focus is not the app's: the app goes to the background once its window has
// been minimised or hidden for kAwaySeconds, and comes back when the window shows again.
void SdlApp::SetHidden(bool hidden, FrameInput& in) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
#ifdef __EMSCRIPTEN__
  // A hidden page gets no frames, so its time away is read off the wall clock when it shows
  // again: after kAwaySeconds the app loses the focus for this step and gets it back on the next.
  if (hidden) {
    hiddenSinceMs_ = SDL_GetTicks64();
  } else if (SDL_GetTicks64() - hiddenSinceMs_ >= static_cast<Uint64>(kAwaySeconds * 1000)) {
    in.focus = false;
    returnNextStep_ = true;
  }
#else
  if (hidden) {
    hiddenSince_ = now_;
  } else if (away_) {
    away_ = false;
    in.focus = true;
  }
#endif
}

#ifndef __EMSCRIPTEN__
namespace {
// How long a hidden window sleeps without events: the longest stall the logic clock makes up.
// (A hidden page gets no frames from the browser at all.)
constexpr Uint32 kHiddenWakeMs = static_cast<Uint32>(LogicClock::kMaxFrame * 1000);
}  // namespace
#endif

int SdlApp::Run() {
  // After the app's start-up (which starts the simulated networks afresh): on the desktop
  // the player closes the test adverts, unless nobody is there to do it.
  if (options_.closeAdvertsUnwatched)
    AdOverlay::CloseUnwatched();
  else
    AdOverlay::HandOverToPlayer();
  last_ = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
  // The browser calls each frame (at the display's refresh); this call does not return, and what
  // main holds stays alive for the page's life.
  emscripten_set_main_loop_arg(
      [](void* app) {
        if (!static_cast<SdlApp*>(app)->RunFrame()) emscripten_cancel_main_loop();
      },
      this, 0, 1);
  return 0;
#else
  while (RunFrame()) {
  }
  return exitCode_;
#endif
}

bool SdlApp::RunFrame() {
  const double step = LogicClock::kStep;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  // The world advances in whole logic steps, as many as real time owes; off-screen, one a frame.
  int steps = 1;
  if (!offscreen_) {
    Uint64 now = SDL_GetPerformanceCounter();
    steps = clock_.Advance(static_cast<double>(now - last_) / freq);
    last_ = now;
  }
  // Input waits in SDL's queue for the next logic step, so a frame that owes no step reads none.
  for (int i = 0; i < steps; ++i) {
    now_ += step;
    if (beforeFrame) beforeFrame();
    FrameInput in;
    if (!Poll(in) || quitRequested_) return Stop(0);
    if (overlay_.TakeClosed()) recorder_.AdvertClosed(now_);
    if (scripted_) {
      for (const auto& name : script_.PressDueButtons(world_, now_)) recorder_.Press(now_, name);
      for (int n = script_.TakeAdvertCloses(); n > 0; --n) {
        AdSimulation::Get().CloseByViewer();
        recorder_.AdvertClosed(now_);
      }
    }
    recorder_.Step(now_, in);
    overlay_.Advance(step);
    world_.Frame(step, in);
    ranUntil_ = now_;
    if (afterFrame) afterFrame(step);
  }
  if (offscreen_) {
    if (world_.realtime() + 1e-9 < options_.screenshotAt) return true;
    Draw();
    return Stop(SaveScreenshot(options_.screenshotPath) ? 0 : 1);
  }
  if (quitRequested_) return Stop(0);
#ifndef __EMSCRIPTEN__
  if (hidden_) {
    // Nothing to draw: sleep until an event comes (showing the window again is one), waking
    // now and then so the world keeps up with its clock meanwhile.
    // An event that came meanwhile is read by the next logic step, not spun on until then.
    if (SDL_WaitEventTimeout(nullptr, kHiddenWakeMs) == 1) SDL_Delay(static_cast<Uint32>(step * 1000));
    return true;
  }
#endif
  Draw();
  SDL_RenderPresent(renderer_);
  if (options_.quitAfterFrames > 0 && ++framesShown_ >= options_.quitAfterFrames) return Stop(0);
#ifndef __EMSCRIPTEN__
  // Without vsync, keep to about 60 frames a second.
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - last_) / freq;
  if (spent < step - 0.001) SDL_Delay(static_cast<Uint32>((step - spent) * 1000));
#endif
  return true;
}

}  // namespace mh::sdl
