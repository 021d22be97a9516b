/*
 * Checks which addresses the desktop device agrees to open, and that its offline switch and quit
 * request can be read back.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/device/DesktopDevice.h"

using namespace mh;

TEST(DesktopDevice, OnlyWebAddressesReachTheOpener) {
  EXPECT_TRUE(DesktopDevice::IsOpenableUrl("https://play.example.com/store/apps/details?id=a&b=c"));
  EXPECT_TRUE(DesktopDevice::IsOpenableUrl("http://127.0.0.1/x"));
  // "--help" and the empty string stand for text that is no address at all; the others have a
  // scheme other than http or https.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "--help", "", "ftp://x"})
    EXPECT_FALSE(DesktopDevice::IsOpenableUrl(bad)) << bad;
  LogCapture log;
  DesktopDevice device("com.example", "1.0", false);
  // A refused address is reported by one error line.
  device.OpenURL("--version");
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST(DesktopDevice, OfflineForcesUnreachableAndQuitIsRecorded) {
  DesktopDevice device("com.example", "1.0", true);
  EXPECT_FALSE(device.internetReachable());
  EXPECT_FALSE(device.quitRequested());
  device.Quit();
  EXPECT_TRUE(device.quitRequested());
  EXPECT_EQ(device.packageIdentifier(), "com.example");
}
