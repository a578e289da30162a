/*
 * Plugs one device into each of two fake hosts and checks that CombinedUsbHost presents them as
 * one: arrivals and removals reach the same callbacks, and lookups are answered by the source that
 * holds the device.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CombinedUsbHost.h"
#include "FakeTabletTree.h"
#include "FakeUsbHost.h"

TEST(CombinedUsbHost, BothSourcesReportAndEachAnswersForItsOwnDevices) {
  FakeUsbHost hidraw, kernel;
  hidraw.Plug(UsbDeviceInfo{0x01100000, 0x1234, 0x0010, 1}, FakeTabletTree::Build(2, 3, 4, 7));
  KernelTabletFacts facts;
  facts.name = "kernel tablet";
  kernel.PlugKernelTablet(UsbDeviceInfo{0x00000001, 0x1234, 0x0042, 1}, facts, FakeTabletTree::Build(2, 3, 0, 0));
  CombinedUsbHost both(hidraw, kernel);
  std::vector<uint32_t> arrived, removed;
  ASSERT_TRUE(both.Start([&](const UsbDeviceInfo& info) { arrived.push_back(info.locationID); },
                         [&](uint32_t location) { removed.push_back(location); }));
  // Both devices were plugged in before Start, so Start itself has to report them, those of the
  // first host before those of the second.
  EXPECT_EQ(arrived, (std::vector<uint32_t>{0x01100000, 0x00000001}));
  EXPECT_NE(both.CreateDevice(0x01100000), nullptr);
  EXPECT_NE(both.CreateDevice(0x00000001), nullptr);
  EXPECT_EQ(both.CreateDevice(0x00000002), nullptr);
  EXPECT_NE(both.FindHidDevice(0x1234, 0x0042, 0x00000001), nullptr);
  // This device is present, but it came from the hidraw host without kernel facts.
  EXPECT_FALSE(both.KernelTablet(0x01100000));
  ASSERT_TRUE(both.KernelTablet(0x00000001));
  EXPECT_EQ(both.KernelTablet(0x00000001)->name, "kernel tablet");
  kernel.Unplug(0x00000001);
  EXPECT_EQ(removed, (std::vector<uint32_t>{0x00000001}));
  both.Stop();
  EXPECT_FALSE(hidraw.Running());
  EXPECT_FALSE(kernel.Running());
}
