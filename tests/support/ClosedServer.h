#pragma once
// A configuration server address where nothing listens. Every test that starts the app names
// one, so the fetch fails at once, the app's built-in configuration runs, and a live server on
// the machine cannot change what the test sees.
#include <string>

#include "config_server/StubHttpPeer.h"

namespace mhtest {

// The port stays refused until the test program ends, so no other test can start a server on it
// while an app (in this process or a child) still has it as its server.
inline std::string ClosedServerBase() {
  static const RefusingPort port;
  return port.base();
}

}  // namespace mhtest
