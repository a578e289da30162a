#include <gtest/gtest.h>

#include <filesystem>

#include "DeviceXmlManager.h"
#include "PlistValue.h"

// Every shipped property list parses to a dictionary; documents of their own kind are
// checked further by their own tests.
TEST(ShippedData, EveryFileIsAPropertyListDictionary) {
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SUITE_DATA_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    auto value = PlistValue::ReadFile(entry.path().string());
    ASSERT_TRUE(value.has_value()) << entry.path();
    EXPECT_TRUE(value->IsDict()) << entry.path();
    ++count;
  }
  EXPECT_GE(count, 3);
}

TEST(ShippedData, CatalogueServesTheTwoModels) {
  DeviceXmlManager manager;
  ASSERT_TRUE(manager.LoadDeviceXml(SUITE_DATA_DIR "/Applications/Tavrin/Borvale/DeviceList.xml"));
  EXPECT_TRUE(manager.HaveDevice(0x1234, 0x0010));
  EXPECT_TRUE(manager.HaveDevice(0x1234, 0x0020));
  EXPECT_EQ(manager.GetPenReportID(0x1234, 0x0010), 2);
  EXPECT_EQ(manager.GetTMouseReportID(0x1234, 0x0020), 0);
}
