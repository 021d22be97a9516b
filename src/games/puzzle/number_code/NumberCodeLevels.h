#pragma once
// The level templates of the moving number code: bus and scramble levels in turn, the code
// growing from three to six digits, each with its keypad, entry slots and win picture.
#include <string>
#include <vector>

#include "platform/core/Prefab.h"

namespace mh::number_code {

struct CodeLevel {
  const char* name;
  int digits;
  bool bus;            // bus mode; otherwise scramble mode with the jail
  float moveDuration;  // the bus's drive; in scramble mode the sign's summed frame time
  const char* winPicture;
};

const std::vector<CodeLevel>& Levels();
std::vector<Prefab> LevelTemplates();
std::vector<std::string> WinPictures();  // one per template, same order

// Object names of the keypad's keys.
std::string KeyName(int digit);
inline constexpr const char* kBackspaceKey = "KeyBackspace";

}  // namespace mh::number_code
