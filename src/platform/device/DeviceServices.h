#pragma once
// What the app asks of the device: open an address, quit, identity, network, screen.
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace mh {

class DeviceServices {
 public:
  virtual ~DeviceServices() = default;
  virtual void OpenURL(const std::string& url) = 0;
  virtual void Quit() = 0;
  virtual std::string packageIdentifier() const = 0;
  virtual std::string appVersion() const = 0;
  virtual bool internetReachable() const = 0;
  // Screen sleep time-out: -1 = never sleep, -2 = the system setting.
  virtual void SetSleepTimeout(int value) = 0;
  virtual int sleepTimeout() const = 0;
  virtual std::tm LocalNow() const = 0;
  virtual bool keyboardVisible() const = 0;
};

// Records every call; reachability and the clock are settable. Used headless and in tests.
class HeadlessDevice : public DeviceServices {
 public:
  HeadlessDevice(std::string packageId, std::string version)
      : packageId_(std::move(packageId)), version_(std::move(version)) {}
  void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
  void Quit() override { quitRequested = true; }
  std::string packageIdentifier() const override { return packageId_; }
  std::string appVersion() const override { return version_; }
  bool internetReachable() const override { return reachable; }
  void SetSleepTimeout(int value) override { sleep_ = value; }
  int sleepTimeout() const override { return sleep_; }
  std::tm LocalNow() const override;
  bool keyboardVisible() const override { return keyboard; }

  std::vector<std::string> openedUrls;
  bool quitRequested = false;
  bool reachable = true;
  bool keyboard = false;
  std::time_t fixedNow = 0;  // 0 = the real clock

 private:
  std::string packageId_, version_;
  int sleep_ = -2;
};

class Device {
 public:
  static DeviceServices& Get();
  static void Set(std::unique_ptr<DeviceServices> services);
};

}  // namespace mh
