#include <gtest/gtest.h>

#include <vector>

#include "DeviceManager.h"
#include "TestFolder.h"

namespace {

using settings::DeviceManager;

constexpr int32_t A = 305397776;
constexpr int32_t B = 305397792;

// (ID, next index) of every item, in list order.
std::vector<std::pair<int32_t, int>> Chains(const DeviceManager& manager) {
  std::vector<std::pair<int32_t, int>> out;
  for (int i = 0; i < manager.GetNumDevice(); ++i)
    out.emplace_back(manager.GetDeviceAtIndex(i)->GetDeviceID(), manager.GetDeviceAtIndex(i)->GetNextSampleDeviceIndex());
  return out;
}

class DeviceManagerTest : public ::testing::Test {
 protected:
  TestFolder root;
  Locations locations{root.File("Applications"), root.File("home"), root.File("Resources")};
  DeviceManager manager{locations};
};

TEST_F(DeviceManagerTest, ItemsOfOneModelFormAChainFirstAttachedFirst) {
  for (int32_t id : {A, B, A, A}) manager.AddDevice(id);
  EXPECT_EQ(Chains(manager), (std::vector<std::pair<int32_t, int>>{{A, 2}, {B, -1}, {A, 3}, {A, -1}}));
  EXPECT_EQ(manager.GetNumDeviceWithID(A), 3);
  EXPECT_EQ(manager.GetNumDeviceWithID(B), 1);
  EXPECT_EQ(manager.GetNumDeviceWithID(7), 0);
  EXPECT_EQ(manager.FindFirstDeviceIndex(A), 0);
  EXPECT_EQ(manager.FindLastDeviceIndex(A), 3);
  EXPECT_EQ(manager.FindNextDeviceIndex(A, 1), 2);
  EXPECT_EQ(manager.FindNextDeviceIndex(A, 4), -1);
  EXPECT_EQ(manager.FindLastDeviceIndex(7), -1);
}

TEST_F(DeviceManagerTest, RemovingRelinksEveryChainWhoseItemsMoved) {
  for (int32_t id : {A, B, A, B}) manager.AddDevice(id);
  manager.RemoveLastDevice(A);
  // B's chain pointed past the removed item.
  EXPECT_EQ(Chains(manager), (std::vector<std::pair<int32_t, int>>{{A, -1}, {B, 2}, {B, -1}}));
  EXPECT_EQ(manager.GetNumDeviceWithID(B), 2);
  manager.RemoveDeviceAtIndex(7);
  EXPECT_EQ(manager.GetNumDevice(), 3);
  manager.RemoveDeviceAtIndex(0);
  EXPECT_EQ(Chains(manager), (std::vector<std::pair<int32_t, int>>{{B, 1}, {B, -1}}));
  manager.RemoveLastDevice(A);
  EXPECT_EQ(manager.GetNumDevice(), 2);
  manager.RemoveAllDeviceWithID(B);
  EXPECT_EQ(manager.GetNumDevice(), 0);
  EXPECT_EQ(manager.GetFirstDeviceUIXml(B), nullptr);
}

TEST_F(DeviceManagerTest, AWholeListKeepsTheItemsStillListedSoTheirDescriptionsStayPut) {
  for (int32_t id : {A, A, B}) manager.AddDevice(id);
  const settings::UIXml* first = manager.GetFirstDeviceUIXml(A);
  manager.SetDeviceList({B, A});
  EXPECT_EQ(Chains(manager), (std::vector<std::pair<int32_t, int>>{{B, -1}, {A, -1}}));
  EXPECT_EQ(manager.GetFirstDeviceUIXml(A), first);
  manager.SetDeviceList({});
  EXPECT_EQ(manager.GetNumDevice(), 0);
}

TEST_F(DeviceManagerTest, ADescriptionIsReadWhenTheInstallationHasOne) {
  root.Write("Applications/Tavrin/Borvale/Database/305397776/DeviceUI.xml",
             PlistText("<dict><key>DeviceName</key><string>Tablet N</string></dict>"));
  // Not a dictionary: the device stays without a name.
  root.Write("Applications/Tavrin/Borvale/Database/305397792/DeviceUI.xml", PlistText("<array/>"));
  manager.AddDevice(A);
  manager.AddDevice(B);
  EXPECT_EQ(manager.GetFirstDeviceUIXml(A)->GetDeviceName(), "Tablet N");
  EXPECT_EQ(manager.GetFirstDeviceUIXml(B)->GetDeviceName(), "");
}

}  // namespace
