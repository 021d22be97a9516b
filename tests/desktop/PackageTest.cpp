// The Debian packages, built from this build tree and unpacked into a temporary root: the
// installed programs find their own art, the desktop files validate, lintian finds no errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/ScreenshotImage.h"
#include "support/ClosedServer.h"
#include "support/ProgramFiles.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code = -1;
  std::string output;  // stdout and stderr
};

Outcome Shell(const std::string& command, const mhtest::TempDir& tmp) {
  const std::string out = tmp.File("command-output.txt");
  int rc = std::system((command + " >" + out + " 2>&1").c_str());
  Outcome r;
  r.code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  r.output = text.str();
  return r;
}

std::string Version() {
  std::ifstream in(MINIHUB_BINARY_DIR "/CPackConfig.cmake");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("set(CPACK_PACKAGE_VERSION \"", 0) == 0) return line.substr(27, line.find('"', 27) - 27);
  return "?";
}

std::string Architecture() {
  std::string arch;
  FILE* p = popen("dpkg --print-architecture", "r");
  char buf[64] = {};
  if (p && std::fgets(buf, sizeof buf, p)) arch = buf;
  if (p) pclose(p);
  while (!arch.empty() && (arch.back() == '\n' || arch.back() == ' ')) arch.pop_back();
  return arch;
}

// The keys of a desktop entry's [Desktop Entry] group (untranslated ones).
std::map<std::string, std::string> DesktopEntry(const std::string& path) {
  std::map<std::string, std::string> keys;
  std::ifstream in(path);
  std::string line, group;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      group = line;
      continue;
    }
    const auto eq = line.find('=');
    if (group == "[Desktop Entry]" && eq != std::string::npos && line.find('[') > eq)
      keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}

// An Exec line's words with its field codes (%f, %U, %i, ...) dropped, as a launcher that opens
// no file would run it; "%%" is a plain "%". Quoted arguments are not used by our entry.
std::vector<std::string> ExecWords(const std::string& exec) {
  std::vector<std::string> words;
  std::istringstream in(exec);
  std::string word;
  while (in >> word) {
    if (word.size() == 2 && word[0] == '%' && word[1] != '%') continue;
    for (auto at = word.find("%%"); at != std::string::npos; at = word.find("%%", at + 1)) word.erase(at, 1);
    words.push_back(word);
  }
  return words;
}

// Where an icon theme looks for an icon: the hicolor theme's directories (from the theme's
// index, which the icon theme package installs), each with the PNG and SVG forms.
std::vector<fs::path> HicolorCandidates(const fs::path& root, const std::string& icon) {
  std::vector<std::string> dirs;
  std::ifstream index("/usr/share/icons/hicolor/index.theme");
  std::string line;
  while (std::getline(index, line)) {
    if (line.rfind("Directories=", 0) != 0) continue;
    std::istringstream list(line.substr(12));
    for (std::string dir; std::getline(list, dir, ',');) dirs.push_back(dir);
    break;
  }
  if (dirs.empty()) dirs = {"256x256/apps", "scalable/apps"};  // no theme index on this machine
  std::vector<fs::path> files;
  for (const auto& dir : dirs)
    for (const char* ext : {".png", ".svg"}) files.push_back(root / "usr/share/icons/hicolor" / dir / (icon + ext));
  return files;
}

// One packaging run for all the checks (cpack takes a few seconds).
TEST(Package, BuildsUnpacksAndRunsFromATemporaryRoot) {
  mhtest::TempDir tmp;
  const std::string debs = tmp.File("debs"), root = tmp.File("root"), arch = Architecture();
  auto deb = [&](const char* name) { return debs + "/" + name + "_" + Version() + "_" + arch + ".deb"; };
  Outcome built = Shell("timeout -s KILL 600 " + std::string(MINIHUB_CPACK) +
                            " -G DEB --config " MINIHUB_BINARY_DIR "/CPackConfig.cmake -B " + debs,
                        tmp);
  ASSERT_EQ(built.code, 0) << built.output;
  for (const char* name : {"minihub", "minihub-config-server"})
    ASSERT_EQ(Shell("dpkg -x " + deb(name) + " " + root, tmp).code, 0) << name;
  {
    SCOPED_TRACE("the files of both packages");
    for (const char* file :
         {"usr/games/minihub", "usr/games/minihub-sim", "usr/bin/minihub-config-server",
          "usr/share/minihub/art/knife_hit_knife.svg", "usr/share/applications/com.tessarostudio.minihub.desktop",
          "usr/share/metainfo/com.tessarostudio.minihub.metainfo.xml",
          "usr/share/icons/hicolor/scalable/apps/com.tessarostudio.minihub.svg",
          "usr/share/icons/hicolor/256x256/apps/com.tessarostudio.minihub.png", "usr/share/doc/minihub/copyright",
          "usr/share/doc/minihub-config-server/copyright"})
      EXPECT_TRUE(fs::exists(fs::path(root) / file)) << file;
    if (mhtest::HaveProgram("help2man")) {
      for (const char* page : {"man6/minihub.6.gz", "man6/minihub-sim.6.gz", "man1/minihub-config-server.1.gz"})
        EXPECT_TRUE(fs::exists(fs::path(root) / "usr/share/man" / page)) << page;
    }
    if (fs::exists(fs::path(MINIHUB_SOURCE_DIR) / "contrib/minihub-config-server.service")) {
      const std::string unit = mhtest::ReadText(root + "/usr/lib/systemd/system/minihub-config-server.service");
      EXPECT_NE(unit.find("ExecStart=/usr/bin/minihub-config-server "), std::string::npos) << unit;
    }
    mhtest::Shot icon = mhtest::Load(root + "/usr/share/icons/hicolor/256x256/apps/com.tessarostudio.minihub.png");
    EXPECT_EQ(icon.w, 256);
    EXPECT_EQ(icon.h, 256);

    // The game's runtime libraries come from the binaries, never a -dev package.
    Outcome fields = Shell("dpkg-deb -f " + deb("minihub") + " Depends", tmp);
    EXPECT_NE(fields.output.find("libsdl2-2.0-0"), std::string::npos) << fields.output;
    EXPECT_NE(fields.output.find("fonts-noto-color-emoji"), std::string::npos) << fields.output;
    EXPECT_EQ(fields.output.find("-dev"), std::string::npos) << fields.output;
  }
  {
    SCOPED_TRACE("the menu entry starts the unpacked game, which draws the hub with its own art");
    const auto entry = DesktopEntry(root + "/usr/share/applications/com.tessarostudio.minihub.desktop");
    ASSERT_TRUE(entry.count("Exec") && entry.count("TryExec") && entry.count("Icon"));
    const std::vector<std::string> exec = ExecWords(entry.at("Exec"));
    ASSERT_FALSE(exec.empty());
    // A desktop finds both programs on the user's PATH, which holds the games folder.
    const std::string path = "PATH=" + root + "/usr/games:" + root +
                             "/usr/bin:" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    for (const std::string& program : {entry.at("TryExec"), exec[0]}) {
      Outcome found = Shell("env " + path + " sh -c 'command -v " + program + "'", tmp);
      EXPECT_EQ(found.output, root + "/usr/games/minihub\n") << program;
    }
    bool iconFound = false;
    for (const fs::path& file : HicolorCandidates(root, entry.at("Icon"))) iconFound = iconFound || fs::exists(file);
    EXPECT_TRUE(iconFound) << "no hicolor icon named " << entry.at("Icon");

    const std::string png = tmp.File("hub.png");
    const std::string script = tmp.File("hub.jsonl");
    std::ofstream(script) << "{\"at\":6,\"tap\":[972,1812]}\n";  // closes the app-open test advert
    // Run from elsewhere and without MINIHUB_ART_DIR: only the install prefix can lead to the art.
    // The entry's own words, then the test's: off-screen, one picture, no network, own data.
    std::string command;
    for (const std::string& word : exec) command += " " + word;
    Outcome game =
        Shell("cd / && env -u MINIHUB_ART_DIR " + path +
                  " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software timeout -s KILL 60" +
                  command + " --seed 1 --config-server " + mhtest::ClosedServerBase() + " --data-dir " +
                  tmp.File("game-data") + " --script " + script + " --screenshot " + png + " --screenshot-at 8",
              tmp);
    ASSERT_EQ(game.code, 0) << game.output;
    EXPECT_NE(game.output.find("art from " + root + "/usr/share/minihub/art"), std::string::npos) << game.output;
    mhtest::Shot shot = mhtest::Load(png);
    EXPECT_EQ(shot.w, 540);
    EXPECT_GT(shot.colours.size(), 8u) << "not one flat colour";
    EXPECT_EQ(shot.Magenta(), 0) << "a picture is missing";
    // The hub's own backdrop (bg_gradient: #6C5CE7 at the top to #A29BFE at the bottom) at the
    // left edge, a fifth of the way down: the hub, not the advert or a flat clear colour.
    const mh::Color edge = shot.AtCanvas({4, 1500}), expected = mh::Color::Hex(0x786AEC);
    EXPECT_NEAR(edge.r, expected.r, 0.06f);
    EXPECT_NEAR(edge.g, expected.g, 0.06f);
    EXPECT_NEAR(edge.b, expected.b, 0.06f);
  }
  {
    SCOPED_TRACE("the unpacked simulator wins a level; each program names its version");
    Outcome sim = Shell("cd / && env -u MINIHUB_ART_DIR timeout -s KILL 120 " + root +
                            "/usr/games/minihub-sim --quiet --seed 3 --config-server " + mhtest::ClosedServerBase() +
                            " --data-dir " + tmp.File("sim-data") + " --play KniefHit --bot --until win",
                        tmp);
    EXPECT_EQ(sim.code, 0) << sim.output;
    // Each program names its version, and the git description when built from a checkout.
    for (const char* program : {"games/minihub", "games/minihub-sim", "bin/minihub-config-server"}) {
      Outcome version = Shell(root + "/usr/" + program + " --version", tmp);
      EXPECT_EQ(version.code, 0) << program;
      const std::string name = fs::path(program).filename().string();
      EXPECT_EQ(version.output.rfind(name + " " + Version(), 0), 0u) << version.output;
      if (fs::exists(fs::path(MINIHUB_SOURCE_DIR) / ".git")) {
        EXPECT_NE(version.output.find(" (git "), std::string::npos) << version.output;
      }
    }
  }
  {
    SCOPED_TRACE("desktop entry, metainfo and lintian");
    if (mhtest::HaveProgram("desktop-file-validate")) {
      Outcome r =
          Shell("desktop-file-validate " + root + "/usr/share/applications/com.tessarostudio.minihub.desktop", tmp);
      EXPECT_EQ(r.code, 0) << r.output;
    }
    if (mhtest::HaveProgram("appstreamcli")) {
      Outcome r = Shell(
          "appstreamcli validate --no-net " + root + "/usr/share/metainfo/com.tessarostudio.minihub.metainfo.xml", tmp);
      EXPECT_EQ(r.code, 0) << r.output;
    }
    if (!mhtest::HaveProgram("lintian")) GTEST_SKIP() << "lintian is not installed";
    for (const char* name : {"minihub", "minihub-config-server"}) {
      Outcome r = Shell("timeout -s KILL 600 lintian --no-tag-display-limit " + deb(name), tmp);
      EXPECT_EQ(r.output.find("\nE: "), std::string::npos) << r.output;
      EXPECT_NE(r.output.rfind("E: ", 0), 0u) << r.output;
    }
  }
}

}  // namespace
