#include "shell/CheckInternetConnection.h"

#include "platform/device/DeviceServices.h"

namespace mh {

void CheckInternetConnection::Check() {
  // The check only ever shows the panel; getting the network back does not hide it.
  if (!Device::Get().internetReachable())
    if (auto* panel = networkNotAvailablePanel.get()) panel->SetActive(true);
}

void CheckInternetConnection::QuitGame() { Device::Get().Quit(); }

void CheckInternetConnection::Retry() {
  if (Device::Get().internetReachable()) world().scenes().LoadSceneAsync(0);
}

}  // namespace mh
