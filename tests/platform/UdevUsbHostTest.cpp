#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DescriptorFixture.h"
#include "FakeFdWatcher.h"
#include "FakeLog.h"
#include "HidReportDescriptorParser.h"
#include "HidrawHidDevice.h"
#include "UdevUsbDevice.h"
#include "UdevUsbHost.h"
#include "UsbLocationID.h"

namespace {

struct LocationCase {
  uint32_t bus;
  const char* devpath;
  uint32_t devnum;
  uint32_t expected;
};

class UsbLocationIDTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(UsbLocationIDTest, PacksBusAndPortPath) {
  const LocationCase& c = GetParam();
  EXPECT_EQ(UsbLocationID(c.bus, c.devpath, c.devnum), c.expected) << c.devpath;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UsbLocationIDTest,
    ::testing::Values(LocationCase{3, "1", 5, 0x03100000}, LocationCase{3, "1.4", 9, 0x03140000},
                      LocationCase{1, "2.3.1.15.2.7", 40, 0x01231F27},
                      // Not packable: device number instead, never equal to a packed path.
                      LocationCase{1, "2.3.1.1.2.7.1", 41, 0x01000029}, LocationCase{2, "16", 7, 0x02000007},
                      LocationCase{2, "0", 1, 0x02000001}, LocationCase{2, "", 3, 0x02000003},
                      LocationCase{2, "1..2", 4, 0x02000004}, LocationCase{2, "1.x", 6, 0x02000006}));

TEST(UsbLocationID, TheSameModelInTwoPortsGetsTwoIDs) {
  EXPECT_NE(UsbLocationID(1, "1", 4), UsbLocationID(1, "2", 4));
  EXPECT_NE(UsbLocationID(1, "1", 4), UsbLocationID(2, "1", 4));
}

TEST(UsbLocationID, KernelTabletsNeverMeetAUsbOrVirtualDevice) {
  // A virtual device's location is its HID instance number on bus 0; kernel tablets count from 1 too.
  for (uint32_t n : {1u, 2u, 3u, 0xFFFFFu}) {
    EXPECT_NE(KernelTabletLocationID(n), UsbLocationID(0, "", n)) << n;
    EXPECT_EQ(KernelTabletLocationID(n) >> 24, 0u) << "a USB bus number: " << n;
    EXPECT_NE(KernelTabletLocationID(n), KernelTabletLocationID(n + 1)) << n;
  }
}

TEST(UdevUsbDevice, FeatureBufferSendsTheDataStageAsTheWireCarriesIt) {
  UsbControlRequest numbered;
  numbered.requestType = 0x21;
  numbered.request = 9;
  numbered.value = 0x0305;
  numbered.data = {0x05, 0x12, 0x14, 0x11, 0x12, 0x00, 0x00, 0x00};
  // The data of a numbered report starts with its ID: no second ID in front.
  EXPECT_EQ(UdevUsbDevice::FeatureBuffer(numbered), numbered.data);

  UsbControlRequest unnumbered = numbered;
  unnumbered.value = 0x0300;
  unnumbered.data = {0x12, 0x14};
  EXPECT_EQ(UdevUsbDevice::FeatureBuffer(unnumbered), (std::vector<uint8_t>{0x00, 0x12, 0x14}));

  UsbControlRequest bare = numbered;
  bare.data = {0x12, 0x14};
  EXPECT_EQ(UdevUsbDevice::FeatureBuffer(bare), (std::vector<uint8_t>{0x05, 0x12, 0x14}));
}

TEST(UdevUsbDevice, WithoutItsNodeItCannotOpenAndSaysSoOnce) {
  FakeLog log;
  UdevUsbDevice device(log, UsbDeviceInfo{0x01140000, 0x1234, 0x0010, 0x0100},
                       {{"/nonexistent/hidraw-tablet", 0}});
  EXPECT_EQ(device.Info().productID, 0x0010);
  EXPECT_FALSE(device.Open());
  EXPECT_FALSE(device.Open());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("/nonexistent/hidraw-tablet"), std::string::npos);
  UsbControlRequest request;
  request.requestType = 0x21;
  request.request = 9;
  request.value = 0x0305;
  request.data = {0x05};
  EXPECT_FALSE(device.ControlRequest(request));  // nothing open
  request.requestType = 0xA1;  // GET_REPORT direction: not carried
  EXPECT_FALSE(device.ControlRequest(request));
}

TEST(HidrawHidDevice, JoinsTheTreesOfItsInterfaces) {
  FakeFdWatcher watcher;
  FakeLog log;
  const std::vector<uint8_t> bytes = LoadDescriptor("tablet-1234-0020.hex");
  auto first = std::make_shared<HidReportDescriptor>(HidReportDescriptorParser::Parse(bytes));
  auto second = std::make_shared<HidReportDescriptor>(HidReportDescriptorParser::Parse(bytes, first->nextCookie));
  HidrawHidDevice device(watcher, log, {{"/nonexistent/hidraw0", 0, first, {}}, {"/nonexistent/hidraw1", 1, second, {}}});
  ASSERT_EQ(device.Elements().size(), 2u);
  EXPECT_EQ(device.Elements()[0].cookie, 1u);
  EXPECT_EQ(device.Elements()[1].cookie, first->nextCookie);
  EXPECT_FALSE(device.Open());
  EXPECT_EQ(log.Lines().size(), 2u);
  auto queue = device.AllocQueue();
  ASSERT_NE(queue, nullptr);
  EXPECT_TRUE(queue->Create(100));
  EXPECT_FALSE(queue->Start());
}

// Whatever the machine has plugged in, the host starts, watches one descriptor at most,
// lets go of it on Stop and knows no made-up location.
TEST(UdevUsbHost, StartsAndStopsOnAnyMachine) {
  FakeFdWatcher watcher;
  FakeLog log;
  UdevUsbHost host(watcher, log);
  std::vector<UsbDeviceInfo> arrived;
  EXPECT_TRUE(host.Start([&](const UsbDeviceInfo& info) { arrived.push_back(info); }, [](uint32_t) {}));
  EXPECT_LE(watcher.Count(), 1u);
  for (const UsbDeviceInfo& info : arrived) EXPECT_NE(info.locationID, 0u);
  if (arrived.empty()) {
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find("hidraw"), std::string::npos);
  }
  EXPECT_EQ(host.CreateDevice(0xFFFFFFFF), nullptr);
  EXPECT_EQ(host.FindHidDevice(0x1234, 0x0010, 0xFFFFFFFF), nullptr);
  host.Stop();
  EXPECT_EQ(watcher.Count(), 0u);
}

}  // namespace
