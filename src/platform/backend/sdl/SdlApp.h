#pragma once
// The desktop front of the engine: a portrait window letterboxed to the reference canvas
// (F11 fullscreen, high-DPI aware), mouse and touch as the primary pointer, Esc as the
// back action, window focus, the ad overlay and a frame loop at the display's refresh
// (60 fps without vsync) that steps the world by the fixed logic clock. In screenshot mode it
// draws off-screen through SDL's software renderer, one logic step a frame, and writes one PNG.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/backend/sdl/AdOverlay.h"
#include "platform/backend/sdl/AssetSet.h"
#include "platform/backend/sdl/DropdownList.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/backend/sdl/WindowPlacement.h"
#include "platform/core/LogicClock.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/input/SessionRecorder.h"

namespace mh {
class InputField;
}

namespace mh::sdl {

struct SdlAppOptions {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  std::string title = "Minihub";
  std::string artDir;          // empty: the default art folder
  std::string screenshotPath;  // set: off-screen, write this PNG and stop
  double screenshotAt = 3.0;   // seconds of play before the shot
  // Scripted pointer events and button presses (JSON lines, as the simulator reads them);
  // while one is due it takes the place of the mouse.
  std::string script;
  // Without a size from the player the window fits the display (WindowPlacement) or takes the
  // place kept in placementPath, where it is kept again at the end.
  bool fitToDisplay = false;
  std::string placementPath;
  // Set: the session is written here as the world receives it, headed by recordHeader (one
  // JSON object), for the simulator to replay.
  std::string recordPath;
  std::string recordHeader;
  // A window someone must see: refuse SDL's stand-ins for a missing display ("offscreen",
  // "dummy"), on which a windowed game would run invisibly.
  bool requireDisplay = false;
  // Nobody plays (an off-screen picture without a script): each full-screen test advert closes
  // itself after the viewer's usual time, instead of waiting for its close button.
  bool closeAdvertsUnwatched = false;
  // Above 0: Run() ends once this many frames are drawn and shown (timing the start).
  int quitAfterFrames = 0;
};

class SdlApp {
 public:
  SdlApp(World& world, SdlAppOptions options);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // Opens the window (or the off-screen surface). False with a reason.
  bool Open(std::string* error);
  // Runs frames until the window closes (or the screenshot is written). Returns the exit code.
  // In the browser the page drives the frames and this never returns.
  int Run();
  // One frame of Run(); false when the loop ends.
  bool RunFrame();

  // Pieces of a frame, for tests and benchmarks.
  void Draw();
  bool SaveScreenshot(const std::string& path);
  // The window's size in points and its drawable's in pixels, and who draws (for the log).
  std::string Describe() const;
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  AssetSet& assets() { return *assets_; }
  AdOverlay& overlay() { return overlay_; }
  DropdownList& dropdownList() { return dropdownList_; }

  // Runs before each logic step's input is read (bots act here, through botPointer()).
  std::function<void()> beforeFrame;
  // Runs after each logic step of the world (the audio output hooks in here).
  std::function<void(double dt)> afterFrame;
  // A pointer that a program drives (a bot); while it has input due it takes the mouse's place.
  ScriptedPointer& botPointer() {
    scripted_ = true;
    return script_;
  }
  // Ends Run() before the next frame (the app asked to quit).
  void RequestQuit() { quitRequested_ = true; }

 private:
  bool quitRequested_ = false;
  // The window is minimised or hidden: nothing is drawn and the loop waits on events.
  bool hidden_ = false;
  static constexpr double kAwaySeconds = 30;
  double hiddenSince_ = 0;       // logic time the window was minimised or hidden
  bool away_ = false;            // hidden for kAwaySeconds: the app is in the background
  Uint64 hiddenSinceMs_ = 0;     // in the browser: wall-clock time the page was hidden
  bool returnNextStep_ = false;  // in the browser: the app comes back in the next logic step
  int framesShown_ = 0;
  void SetHidden(bool hidden, FrameInput& in);
  int Finish(int code);       // ends the recorded session
  bool Stop(int code);        // Finish(code) as the exit code of Run(); false
  bool Poll(FrameInput& in);  // false when the player closed the window
  Vec2 ToCanvas(int windowX, int windowY) const;
  void ToggleFullscreen();
  // Keyboard typing goes to the focused input field; true when a key was used for it.
  InputField* FocusedField() const;
  static bool Type(InputField& field, SDL_Keycode key);

  World& world_;
  SdlAppOptions options_;
  bool offscreen_ = false;
  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<AssetSet> assets_;
  std::unique_ptr<SdlRenderer> draw_;
  AdOverlay overlay_;
  DropdownList dropdownList_;
  bool pressed_ = false;           // the pointer as the world last saw it
  bool releaseNextFrame_ = false;  // a press and release inside one frame
  KeyMask keys_ = 0;               // the game's keys held down
  KeyMask keysReleaseNextStep_ = 0;
  Vec2 pointer_{};
  ScriptedPointer script_;
  SessionRecorder recorder_;
  WindowPlacement placement_;  // the window's last place and size out of full screen
  void KeepPlacement();
  bool scripted_ = false;
  bool scriptHeld_ = false;
  bool scriptSwallowed_ = false;
  double now_ = 0;       // real seconds of the logic steps run
  double ranUntil_ = 0;  // the end of the last logic step the world ran
  LogicClock clock_;
  Uint64 last_ = 0;  // performance counter at the last frame
  int exitCode_ = 0;
};

}  // namespace mh::sdl
