/*
 * Holds the device object the app shares, a headless one until Set replaces it, and gives the
 * headless device its clock.
 */
#include "platform/device/DeviceServices.h"

namespace mh {

std::tm HeadlessDevice::LocalNow() const {
  std::time_t t = fixedNow ? fixedNow : std::time(nullptr);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

namespace {
std::unique_ptr<DeviceServices>& Slot() {
  static std::unique_ptr<DeviceServices> s = std::make_unique<HeadlessDevice>("com.tessarostudio.minihub", "0.0.0");
  return s;
}
}  // namespace

DeviceServices& Device::Get() { return *Slot(); }
void Device::Set(std::unique_ptr<DeviceServices> services) {
  // A null is ignored, so Get has an object to return.
  if (services) Slot() = std::move(services);
}

}  // namespace mh
