#pragma once
// For tests that run programs: a file's whole text, and whether a program is on PATH.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace mhtest {

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline bool HaveProgram(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace mhtest
