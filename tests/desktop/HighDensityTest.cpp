// The game on a high-density display: a Wayland compositor (weston, nested in Xvfb) whose output
// has two pixels a point. The window draws every pixel of its drawable, and a click lands on
// the canvas point under it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ProgramFiles.h"
#include "support/TempDir.h"

namespace {

TEST(HighDensity, AWindowAtTwoPixelsAPointDrawsEveryPixelAndMapsTheClick) {
  if (!mhtest::HaveProgram("xvfb-run") || !mhtest::HaveProgram("xdotool") || !mhtest::HaveProgram("weston"))
    GTEST_SKIP() << "needs xvfb-run, xdotool and weston";
  mhtest::TempDir tmp;
  const std::string run = tmp.File("run"), session = tmp.File("session.jsonl"), log = tmp.File("window.log");
  // weston's X11 output of 540 x 960 points at scale 2 is an X window of 1080 x 1920 pixels at
  // the screen's corner (Xvfb has no window manager), so an X pixel is a drawable pixel: the
  // click at X (300, 400) is canvas (300, 1920 - 400). It is repeated until the session has
  // it (the first may come before the window takes input); then the game ends on SIGTERM.
  const std::string script = tmp.File("density.sh");
  std::ofstream(script) << "mkdir -m 700 " << run << "\nexport XDG_RUNTIME_DIR=" << run
                        << "\nweston --backend=x11-backend.so --use-pixman --width=540 --height=960 --scale=2"
                           " --socket=minihub-test --no-config --idle-time=0 --shell=kiosk-shell.so >"
                        << tmp.File("weston.log") << " 2>&1 &\nWESTON=$!\n"
                        << "i=0; while [ ! -S " << run
                        << "/minihub-test ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done\n"
                        << "WAYLAND_DISPLAY=minihub-test SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy "
                        << "env -u SDL_RENDER_DRIVER -u MINIHUB_CONFIG_SERVER " << MINIHUB_DESKTOP_PATH
                        << " --window 540x960 --seed 1 --offline --data-dir " << tmp.File("data") << " --record "
                        << session << " >" << log << " 2>&1 &\nGAME=$!\n"
                        << "i=0; while ! grep -q '\"down\"' " << session << " 2>/dev/null && [ $i -lt 120 ]; do\n"
                        << "  xdotool mousemove 300 400 click 1; sleep 0.5; i=$((i+1))\ndone\n"
                        << "kill -TERM $GAME; wait $GAME; kill -TERM $WESTON; wait $WESTON\n";
  const int rc = std::system(
      ("timeout -s KILL 180 xvfb-run -a -s '-screen 0 1280x2000x24' sh " + script + " >/dev/null 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(rc)) << mhtest::ReadText(log) << mhtest::ReadText(tmp.File("weston.log"));
  const std::string text = mhtest::ReadText(log);
  EXPECT_NE(text.find("window 540x960 points, drawn at 1080x1920 pixels"), std::string::npos) << text;
  const std::string recorded = mhtest::ReadText(session);
  const auto down = recorded.find("\"down\":[");
  ASSERT_NE(down, std::string::npos) << recorded << text;
  EXPECT_EQ(recorded.substr(down, recorded.find(']', down) + 1 - down), "\"down\":[300.0,1520.0]") << recorded;
  EXPECT_NE(recorded.find("\"end\":true"), std::string::npos) << recorded;
}

}  // namespace
