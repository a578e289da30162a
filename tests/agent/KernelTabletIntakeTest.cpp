#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AgentFixture.h"
#include "CTabletDevice.h"
#include "PlistValue.h"

namespace {

constexpr int kPen = 0, kBoard = 1;
constexpr uint16_t kVendor = 0x1234;
constexpr uint16_t kProduct = 0x0042;  // not in the shipped catalogue
constexpr uint32_t kLoc = 0x00000007;

KernelTabletFacts Facts() {
  KernelTabletFacts facts;
  facts.vendorID = kVendor;
  facts.productID = kProduct;
  facts.name = "Made-up Kernel Tablet";
  facts.width = 4000;
  facts.height = 3000;
  facts.penButtons = 2;
  facts.eraser = true;
  facts.padButtons = 4;
  facts.rings = 1;
  return facts;
}

}  // namespace

class KernelTabletIntake : public AgentFixture {
 protected:
  std::string UserFile(const std::string& name) {
    return root.File("home/.config/Tavrin/Borvale/Database/" + std::to_string(Locations::DeviceId(kVendor, kProduct)) +
                     "/User/" + name);
  }
  void PlugKernel(const KernelTabletFacts& facts = Facts()) {
    usb.PlugKernelTablet(UsbDeviceInfo{kLoc, kVendor, facts.productID, 0x100}, facts,
                         FakeTabletTree::Build(KernelTabletFacts::kPenReportID, KernelTabletFacts::kBoardReportID,
                                               facts.tmouse ? KernelTabletFacts::kTMouseReportID : 0, 0));
  }
  // The settings window's description of the made-up tablet.
  std::optional<PlistValue> Description() {
    return PlistValue::ReadFile(Platform().locations.GeneratedDeviceUIPath(Locations::DeviceId(kVendor, kProduct)));
  }
  size_t Posted(const std::string& baseName) {
    size_t n = 0;
    for (const auto& p : notifications.PostedNotifications()) n += p.name == "Tavrin_Borvale_" + baseName;
    return n;
  }
};

TEST_F(KernelTabletIntake, FirstSightMakesItsDocumentsAndCatalogueEntryAndAttachesIt) {
  displays.SetDisplays({CGRectF{0, 0, 1280, 1024}});
  PlugKernel();
  Start();
  ASSERT_EQ(AttachedCount(), 1);
  EXPECT_EQ(Posted("T_Interface_AddDevice"), 1u);
  for (const char* name : {"Pen.xml", "Board.xml", "Mapping.xml", "Mouse.xml", "Keyboard.xml"})
    EXPECT_TRUE(std::filesystem::exists(UserFile(name))) << name;
  // The settings window's description and the defaults it resets to.
  const Locations& loc = Platform().locations;
  const int32_t id = Locations::DeviceId(kVendor, kProduct);
  const auto description = Description();
  ASSERT_TRUE(description);
  EXPECT_EQ(description->Find("DeviceName")->StringValue(), "Made-up Kernel Tablet");
  EXPECT_TRUE(std::filesystem::exists(Locations::FileIn(loc.GeneratedDefaultFolder(id), "Board.xml")));
  const DeviceXml* entry = g_DeviceXml->GetDeviceListXml().GetDeviceXml(kVendor, kProduct);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->IsKernelTablet());
  EXPECT_EQ(entry->GetPenReportID(), 2);
  EXPECT_EQ(entry->GetBoardReportID(), 3);
  CTabletDevice& device = *g_TabletDevice[0];
  EXPECT_EQ(device.GetPenXml()->GetRawDataType(), 2);
  EXPECT_NE(device.GetBoardXml(), nullptr);
  EXPECT_EQ(device.GetTMouseXml(), nullptr);

  // A pen report of the kernel layout lands on the mapped point, tilted.
  events.Clear();
  clock.AdvanceBy(0.01);
  const std::vector<uint8_t> pen = {0x80, 0xD0, 0x07, 0, 0, 0xDC, 0x05, 0, 0, 0, 0, 16, 0};
  Report(kLoc, kPen, pen);
  ASSERT_FALSE(events.Events().empty());
  const PostedEvent& move = events.Events()[0];
  EXPECT_EQ(move.type, 5u);
  EXPECT_EQ(move.x, 640);
  EXPECT_EQ(move.y, 512);
  NXTabletPointData point;
  std::memcpy(&point, move.tablet.data(), sizeof point);
  EXPECT_EQ(point.tilt.x, TiltOfDegrees(16));
}

TEST_F(KernelTabletIntake, UserEditedDocumentsAreKeptOnTheNextSight) {
  PlugKernel();
  Start();
  ASSERT_EQ(AttachedCount(), 1);
  // Ends the first run before the file is edited; the tablet stays plugged in, so the second Start
  // finds it again by itself.
  controller.reset();
  auto pen = PlistValue::ReadFile(UserFile("Pen.xml"));
  ASSERT_TRUE(pen);
  (*pen->Find("Pen")->AsDict())["PressureSensitivity"] = PlistValue(9);
  // Find and AsDict change only the value in memory; the next run sees the 9 because it is written
  // back to the same file.
  ASSERT_TRUE(pen->WriteFile(UserFile("Pen.xml")));
  Start();
  ASSERT_EQ(AttachedCount(), 1);
  EXPECT_EQ(g_TabletDevice[0]->GetPenXml()->GetPressureSensitivity(), 9);
}

TEST_F(KernelTabletIntake, ACataloguedTabletKeepsItsCataloguePath) {
  // The shipped tablet seen through the kernel's nodes is left alone; through its own HID
  // reports it attaches as always.
  KernelTabletFacts catalogued = Facts();
  catalogued.productID = 0x0010;
  PlugKernel(catalogued);
  Start();
  EXPECT_EQ(AttachedCount(), 0);
  Plug(0x100);
  EXPECT_EQ(AttachedCount(), 1);
  EXPECT_FALSE(g_DeviceXml->GetDeviceListXml().GetDeviceXml(kVendor, 0x0010)->IsKernelTablet());
}

TEST_F(KernelTabletIntake, AKernelTabletsOwnHidReportsAreNotTaken) {
  PlugKernel();
  Start();
  ASSERT_EQ(AttachedCount(), 1);
  // Same vendor and product at a second location: attaching it too would make one tablet count as
  // two.
  usb.Plug(UsbDeviceInfo{0x200, kVendor, kProduct, 0x100}, StandardTree());
  EXPECT_EQ(AttachedCount(), 1);
}

namespace {

constexpr int kTMouse = 2;
constexpr uint32_t kMoved = 5, kLeftDown = 1, kLeftUp = 2, kScroll = 22;

// Bytes 1..9 of a tablet-mouse report of the kernel layout.
std::vector<uint8_t> KernelTMouse(int x, int y, uint8_t buttons, int8_t wheel = 0, int8_t secondWheel = 0) {
  return {static_cast<uint8_t>(0x80 | (buttons & 0x7F)),
          static_cast<uint8_t>(x),
          static_cast<uint8_t>(x >> 8),
          static_cast<uint8_t>(x >> 16),
          static_cast<uint8_t>(y),
          static_cast<uint8_t>(y >> 8),
          static_cast<uint8_t>(y >> 16),
          static_cast<uint8_t>(wheel),
          static_cast<uint8_t>(secondWheel)};
}

}  // namespace

TEST_F(KernelTabletIntake, ItsTabletMouseGetsADocumentAndMovesClicksAndScrollsAsOne) {
  displays.SetDisplays({CGRectF{0, 0, 1280, 1024}});
  KernelTabletFacts facts = Facts();
  // Wider than 16 bits: the kernel layout carries the pen's whole range.
  facts.width = 100000;
  facts.tmouse = true;
  facts.tmouseButtons = 5;
  facts.tmouseVerticalWheel = true;
  PlugKernel(facts);
  Start();
  ASSERT_EQ(AttachedCount(), 1);
  CTabletDevice& device = *g_TabletDevice[0];
  ASSERT_NE(device.GetTMouseXml(), nullptr);
  EXPECT_EQ(device.GetTMouseXml()->GetRawDataType(), 1);
  EXPECT_EQ(g_DeviceXml->GetDeviceListXml().GetDeviceXml(kVendor, kProduct)->GetTMouseReportID(),
            KernelTabletFacts::kTMouseReportID);
  EXPECT_TRUE(std::filesystem::exists(UserFile("TMouse.xml")));
  const auto description = Description();
  ASSERT_TRUE(description);
  bool tab = false;
  for (const PlistValue& t : *description->Find("Menu")->AsArray())
    tab = tab || t.Find("TabView")->StringValue() == "TMouseFunction";
  EXPECT_TRUE(tab);

  struct Step {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> types;  // of the events posted
  };
  const Step steps[] = {
      {"the puck comes near", KernelTMouse(75000, 1500, 0), {kMoved}},
      {"button 1 (left) down", KernelTMouse(75000, 1500, 1), {kLeftDown}},
      {"and up", KernelTMouse(75000, 1500, 0), {kLeftUp}},
      {"a wheel step up", KernelTMouse(75000, 1500, 0, 1), {kScroll}},
      {"at rest", KernelTMouse(75000, 1500, 0), {}},
      {"the next step up scrolls again", KernelTMouse(75000, 1500, 0, 1), {kScroll}},
      {"away", {0x00, 0xF8, 0x24, 0x01, 0xDC, 0x05, 0x00, 0x00, 0x00}, {}},
  };
  for (const Step& s : steps) {
    events.Clear();
    clock.AdvanceBy(0.01);
    Report(kLoc, kTMouse, s.bytes);
    std::vector<uint32_t> types;
    for (const PostedEvent& e : events.Events()) types.push_back(e.type);
    EXPECT_EQ(types, s.types) << s.what;
    if (s.types == std::vector<uint32_t>{kMoved}) {
      EXPECT_EQ(events.Events()[0].x, 960) << s.what;
      EXPECT_EQ(events.Events()[0].y, 512) << s.what;
    }
    if (s.types == std::vector<uint32_t>{kScroll}) {
      EXPECT_GT(events.Events()[0].scroll[0], 0) << s.what;
    }
  }
}

TEST_F(KernelTabletIntake, ATabletWithoutATabletMouseGetsNoDocumentOrTabForOne) {
  PlugKernel();
  Start();
  ASSERT_EQ(AttachedCount(), 1);
  EXPECT_FALSE(std::filesystem::exists(UserFile("TMouse.xml")));
  EXPECT_EQ(g_DeviceXml->GetDeviceListXml().GetDeviceXml(kVendor, kProduct)->GetTMouseReportID(), 0);
  const auto description = Description();
  ASSERT_TRUE(description);
  for (const PlistValue& t : *description->Find("Menu")->AsArray())
    EXPECT_NE(t.Find("TabView")->StringValue(), "TMouseFunction");
  EXPECT_EQ(description->Find("TMouseView"), nullptr);
  for (const PlistValue& b : *description->Find("Buttons")->AsArray())
    EXPECT_EQ(b.Find("Type")->StringValue().rfind("TMouse", 0), std::string::npos);
}
