#include "platform/device/DesktopDevice.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

#include "platform/core/Log.h"

namespace mh {

bool DesktopDevice::IsOpenableUrl(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

void DesktopDevice::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Error("Not opening an address that is not http or https: " + url);
    return;
  }
#ifdef __EMSCRIPTEN__
  // In the browser a store page opens in a new tab; the address goes over as a string value.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
#else
  // The address is one argument of the opener, never shell text.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log::Error("Cannot open " + url + ": no xdg-open");
    return;
  }
  // Reap it without waiting for the browser: xdg-open returns once it has handed over.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
#endif
}

bool DesktopDevice::internetReachable() const {
  if (forceOffline_) return false;
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#else
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next)
    up = i->ifa_addr && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK);
  freeifaddrs(list);
  return up;
#endif
}

std::tm DesktopDevice::LocalNow() const {
  std::time_t t = std::time(nullptr);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

}  // namespace mh
