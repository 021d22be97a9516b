#pragma once
// The device services of a desktop computer: addresses open in the user's browser,
// reachability from the network interfaces, quitting through a flag the front-end polls.
#include "platform/device/DeviceServices.h"

namespace mh {

class DesktopDevice : public DeviceServices {
 public:
  DesktopDevice(std::string packageId, std::string version, bool forceOffline)
      : packageId_(std::move(packageId)), version_(std::move(version)), forceOffline_(forceOffline) {}

  // Runs the desktop's opener ("xdg-open") with the address as its one argument (no shell).
  void OpenURL(const std::string& url) override;
  void Quit() override { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  std::string packageIdentifier() const override { return packageId_; }
  std::string appVersion() const override { return version_; }
  // Reachable when some interface other than loopback is up with an address.
  bool internetReachable() const override;
  void SetSleepTimeout(int value) override { sleep_ = value; }
  int sleepTimeout() const override { return sleep_; }
  std::tm LocalNow() const override;
  bool keyboardVisible() const override { return false; }

  // Only http and https addresses are handed to the opener.
  static bool IsOpenableUrl(const std::string& url);

 private:
  std::string packageId_, version_;
  bool forceOffline_;
  bool quitRequested_ = false;
  int sleep_ = -2;
};

}  // namespace mh
