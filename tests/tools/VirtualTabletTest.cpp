#include <gtest/gtest.h>

#include "DeviceXmlManager.h"
#include "HidReportDescriptorParser.h"
#include "VirtualTablet.h"

namespace {

// Every catalogued tablet ships a report descriptor that the hidraw backend reads as the
// agent expects: one input report per catalogued report ID, each its ID, a pad byte and
// seven raw bytes, and a standard pen report the kernel's own driver takes.
TEST(ShippedReportDescriptors, EveryCataloguedTabletHasOneTheAgentReads) {
  const Locations locations = Locations::UnderRoot(SUITE_DATA_DIR);
  DeviceXmlManager catalogue;
  ASSERT_TRUE(catalogue.LoadDeviceXml(locations.DeviceListPath()));
  const int count = catalogue.GetDeviceListXml().GetDeviceCount();
  ASSERT_GE(count, 2);
  for (int i = 0; i < count; ++i) {
    DeviceXml* device = catalogue.GetDeviceListXml().GetDeviceXmlAtIndex(i);
    const auto vendor = static_cast<uint16_t>(device->GetVendorID());
    const auto product = static_cast<uint16_t>(device->GetProductID());
    SCOPED_TRACE(product);
    std::string error;
    std::optional<VirtualTablet> tablet = VirtualTablet::Load(locations, vendor, product, error);
    ASSERT_TRUE(tablet.has_value()) << error;
    EXPECT_EQ(tablet->Identity().vendor, vendor);
    EXPECT_FALSE(tablet->Identity().name.empty());
    const HidReportDescriptor d = HidReportDescriptorParser::Parse(tablet->Descriptor());
    EXPECT_EQ(d.fault, "");
    EXPECT_TRUE(d.usesReportIDs);
    const std::pair<TraceCommand::ReportKind, int32_t> kinds[] = {
        {TraceCommand::ReportKind::Pen, device->GetPenReportID()},
        {TraceCommand::ReportKind::Board, device->GetBoardReportID()},
        {TraceCommand::ReportKind::TMouse, device->GetTMouseReportID()},
        {TraceCommand::ReportKind::Command, device->GetCommandReportID()}};
    const uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7};
    for (const auto& [kind, reportID] : kinds) {
      SCOPED_TRACE(reportID);
      const auto report = tablet->ReportOf(kind, bytes);
      if (reportID == 0) {
        EXPECT_FALSE(report.has_value());
        continue;
      }
      ASSERT_TRUE(report.has_value());
      const HidInputReport* input = d.InputReport(static_cast<uint8_t>(reportID));
      ASSERT_NE(input, nullptr);
      ASSERT_EQ(input->bitLength, (VirtualTablet::kReportBytes - 1) * 8);
      ASSERT_EQ(input->fields.size(), 8u);
      // Element position k carries raw byte k.
      for (size_t k = 1; k < 8; ++k) {
        EXPECT_EQ(input->fields[k].bitOffset, k * 8);
        EXPECT_EQ((*report)[1 + k], bytes[k - 1]);
      }
      EXPECT_EQ((*report)[0], reportID);
    }
    const HidInputReport* standard = d.InputReport(10);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->bitLength, 7u * 8);
  }
}

TEST(VirtualTablet, HexTextSkipsCommentsAndSpace) {
  struct Case {
    const char* text;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"05 0D # Usage Page\n09 01", {0x05, 0x0D, 0x09, 0x01}},
      {"# only a comment 12 34\n", {}},
      {"a1\tC0\r\nff", {0xA1, 0xC0, 0xFF}},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualTablet::ParseHexText(c.text), c.bytes) << c.text;
}

TEST(VirtualTablet, UncataloguedTabletIsRefused) {
  std::string error;
  EXPECT_FALSE(VirtualTablet::Load(Locations::UnderRoot(SUITE_DATA_DIR), 0x1234, 0x0999, error).has_value());
  EXPECT_NE(error.find("no tablet"), std::string::npos);
}

}  // namespace
