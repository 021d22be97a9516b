#pragma once
// The hint line over a running level. The driver shows its game's hint when a level opens; a
// level whose controls depend on what it finds (a microphone, the mode the player picked)
// says so in the same line.
#include <string>

namespace mh::level_hint {

void Show(const std::string& text);
// The line as it reads now (empty while it is hidden).
std::string Current();

}  // namespace mh::level_hint
