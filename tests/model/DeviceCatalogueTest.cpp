#include <gtest/gtest.h>

#include "DeviceXmlManager.h"
#include "TestFolder.h"

namespace {
std::string Entry(const std::string& body) { return "<dict>" + body + "</dict>"; }
std::string Catalogue(const std::string& entries) {
  return PlistText("<dict><key>DeviceList</key><array>" + entries + "</array></dict>");
}
}  // namespace

TEST(DeviceCatalogue, MissingFileServesNoDevice) {
  TestFolder dir;
  DeviceXmlManager manager;
  EXPECT_FALSE(manager.LoadDeviceXml(dir.File("DeviceList.xml")));
  EXPECT_FALSE(manager.HaveDevice(0x1234, 0x10));
  EXPECT_EQ(manager.GetPenReportID(0x1234, 0x10), 0);
  EXPECT_EQ(manager.GetDeviceListXml().GetDeviceCount(), 0);
}

TEST(DeviceCatalogue, LookupsAnswerFromTheFirstEntry) {
  TestFolder dir;
  DeviceXmlManager manager;
  std::string path = dir.Write(
      "DeviceList.xml",
      Catalogue(Entry("<key>VendorID</key><string>4660</string><key>ProductID</key><integer>16</integer>"
                      "<key>BoardReportID</key><integer>3</integer><key>CommandRawDataPos</key><integer>4</integer>"
                      "<key>Colour</key><string>blue</string>") +
                Entry("<key>VendorID</key><integer>4660</integer><key>ProductID</key><integer>16</integer>"
                      "<key>PenReportID</key><integer>9</integer>") +
                Entry("<key>VendorID</key><string>beef</string><key>ProductID</key><integer>32</integer>") +
                "<string>not an entry</string>"));
  ASSERT_TRUE(manager.LoadDeviceXml(path));
  EXPECT_TRUE(manager.HaveDevice(4660, 16));
  EXPECT_EQ(manager.GetPenReportID(4660, 16), 0);  // the first entry has none
  EXPECT_EQ(manager.GetBoardReportID(4660, 16), 3);
  EXPECT_EQ(manager.GetCommandRawDataPos(4660, 16), 4);
  EXPECT_TRUE(manager.HaveDevice(0, 32));  // a non-numeric ID reads as 0
  EXPECT_EQ(manager.GetDeviceListXml().GetDeviceCount(), 4);
  EXPECT_EQ(manager.GetDeviceListXml().GetDeviceXmlAtIndex(4), nullptr);
  EXPECT_NE(manager.GetDeviceListXml().GetDeviceXmlAtIndex(3), nullptr);
  EXPECT_FALSE(manager.HaveDevice(4660, 17));
}

TEST(DeviceCatalogue, SaveWritesIntegersAndKeepsExtraKeys) {
  TestFolder dir;
  DeviceXmlManager manager;
  std::string path = dir.Write(
      "DeviceList.xml", Catalogue(Entry("<key>VendorID</key><string>4660</string><key>ProductID</key>"
                                        "<integer>16</integer><key>Colour</key><string>blue</string>")));
  ASSERT_TRUE(manager.LoadDeviceXml(path));
  ASSERT_TRUE(manager.SaveDeviceXmlFile());
  auto saved = PlistValue::ReadFile(path);
  ASSERT_TRUE(saved);
  const PlistValue& entry = saved->Find("DeviceList")->AsArray()->at(0);
  EXPECT_TRUE(entry.Find("VendorID")->IsInteger());
  EXPECT_EQ(entry.Find("VendorID")->IntValue(), 4660);
  EXPECT_EQ(entry.Find("Colour")->StringValue(), "blue");
  EXPECT_EQ(entry.Find("TMouseRawDataPos")->IntValue(), 0);  // all ten fields are written
}

TEST(DeviceCatalogue, SaveWithoutPathUsesTheFailedLoadsPath) {
  TestFolder dir;
  DeviceXmlManager manager;
  std::string path = dir.File("later.xml");
  EXPECT_FALSE(manager.LoadDeviceXml(path));
  EXPECT_TRUE(manager.SaveDeviceXmlFile());
  auto saved = PlistValue::ReadFile(path);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->Find("DeviceList")->IsArray());
}

TEST(DeviceCatalogue, BadFilesLeaveTheListAsItWas) {
  TestFolder dir;
  for (const std::string& text :
       {std::string(""), std::string("garbage"), PlistText("<array/>"), PlistText("<dict/>"),
        PlistText("<dict><key>DeviceList</key><dict/></dict>")}) {
    DeviceXmlManager manager;
    EXPECT_FALSE(manager.LoadDeviceXml(dir.Write("DeviceList.xml", text)));
    EXPECT_EQ(manager.GetDeviceListXml().GetDeviceCount(), 0);
  }
}
