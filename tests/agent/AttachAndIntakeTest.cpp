#include <algorithm>
#include <cstring>
#include <filesystem>

#include "AgentFixture.h"
#include "CTabletDevice.h"
#include "QueueCallback.h"
#include "VirtualMouse.h"

namespace {
using Bytes = std::vector<uint8_t>;
const Bytes kWorking = {0x05, 0x12, 0x14, 0x11, 0x12, 0x00, 0x00, 0x00};
constexpr int kPen = 0, kBoard = 1, kTMouse = 2, kCommand = 3;
}  // namespace

class AttachAndIntake : public AgentFixture {
 protected:
  std::string UserFile(int32_t id, const std::string& name) {
    return root.File("home/.config/Tavrin/Borvale/Database/" + std::to_string(id) + "/User/" + name);
  }
  std::string ShippedFile(int32_t id, const std::string& name) {
    return root.File("Applications/Tavrin/Borvale/Database/" + std::to_string(id) + "/User/" + name);
  }
  size_t Posted(const std::string& baseName) {
    size_t n = 0;
    for (const auto& p : notifications.PostedNotifications()) n += p.name == "Tavrin_Borvale_" + baseName;
    return n;
  }
  CTabletDevice* Slot(int i) { return g_TabletDevice[i].get(); }
};

TEST_F(AttachAndIntake, DevicePresentAtStartIsAttachedAndAnnouncedOnceAfterItsWorkingMode) {
  Plug(0x100);
  Start();
  ASSERT_EQ(AttachedCount(), 1);
  EXPECT_EQ(Posted("T_Interface_AddDevice"), 1u);
  EXPECT_EQ(notifications.PostedNotifications().back().userInfo.at("DeviceID").IntValue(), 305397776);
  ASSERT_FALSE(usb.Requests().empty());
  EXPECT_EQ(usb.Requests()[0].request.data, kWorking);
  // The first-run copies were made in the user's tree.
  EXPECT_TRUE(std::filesystem::exists(UserFile(305397776, "Pen.xml")));
  const NXTabletProximityData& p = Slot(0)->GetDeviceState().proximity;
  EXPECT_EQ(p.vendorID, 0x1234);
  EXPECT_EQ(p.tabletID, 0x10);
  EXPECT_EQ(p.systemTabletID, 136);
  EXPECT_EQ(p.vendorPointerType, 0x802);
  EXPECT_EQ(p.uniqueID, 305397776u);
  EXPECT_EQ(p.capabilityMask, 0x447u);
  EXPECT_TRUE(Slot(0)->IsSendProximityData());
  EXPECT_EQ(Slot(0)->GetDelaySetProximityData(), 5);
}

TEST_F(AttachAndIntake, ABurstOfReloadRequestsIsServedByOneReloadPerDevice) {
  SetDebugLevel(8);
  Plug(0x100);
  Plug(0x300, 0x0020);
  Start();
  usb.ClearRequests();
  const PlistDict first{{"Device", PlistValue(305397776)}};
  const PlistDict second{{"Device", PlistValue(305397792)}};
  for (int i = 0; i < 20000; ++i) notifications.Post("Tavrin_Borvale_T_NivoCenter_SetDevice", first);
  notifications.Post("Tavrin_Borvale_T_NivoCenter_SetDevice", second);
  notifications.Post("Tavrin_Borvale_T_NivoCenter_SetDevice", first);
  // A model that is not attached starts nothing.
  notifications.Post("Tavrin_Borvale_T_NivoCenter_SetDevice", PlistDict{{"Device", PlistValue(1)}});
  EXPECT_EQ(controller->PendingReloads(), (std::vector<uint32_t>{305397776, 305397792}));
  clock.AdvanceBy(0);
  EXPECT_TRUE(controller->PendingReloads().empty());

  // One reload and one re-send of the working and strip modes per device, in request order.
  std::vector<std::string> reloads;
  for (const auto& line : log.Lines())
    if (line.text.find("Reload Device Xml") != std::string::npos) reloads.push_back(line.text);
  EXPECT_EQ(reloads, (std::vector<std::string>{"Reload Device Xml vid=0x1234 pid=0x10 ",
                                                "Reload Device Xml vid=0x1234 pid=0x20 "}));
  ASSERT_FALSE(usb.Requests().empty());
  EXPECT_EQ(usb.Requests()[0].locationID, 0x100u);
  size_t toFirst = 0;
  for (const auto& r : usb.Requests()) toFirst += r.locationID == 0x100u;
  EXPECT_EQ(toFirst, 3u);

  // A request after the reload is a new burst.
  usb.ClearRequests();
  notifications.Post("Tavrin_Borvale_T_NivoCenter_SetDevice", first);
  clock.AdvanceBy(0);
  EXPECT_EQ(usb.Requests().size(), 3u);
}

TEST_F(AttachAndIntake, APendingReloadIsDroppedWhenTheAgentQuits) {
  Plug(0x100);
  Start();
  notifications.Post("Tavrin_Borvale_T_NivoCenter_SetDevice", PlistDict{{"Device", PlistValue(305397776)}});
  controller->applicationWillTerminate();
  usb.ClearRequests();
  clock.AdvanceBy(1);
  // Only the timer-free default mode went out; nothing reloaded it afterwards.
  EXPECT_TRUE(usb.Requests().empty());
  EXPECT_TRUE(controller->PendingReloads().empty());
}

TEST_F(AttachAndIntake, StripModesFollowTheWorkingMode) {
  // Strips in modes 0 and 2 in the user's board document.
  std::string user = UserFile(305397792, "Board.xml");
  std::filesystem::create_directories(std::filesystem::path(user).parent_path());
  std::string text = TestFolder::Read(ShippedFile(305397792, "Board.xml"));
  size_t second = text.find("<key>TouchScrollModel</key>", text.find("<key>TouchScrollModel</key>") + 1);
  text.replace(text.find("<integer>0</integer>", second), 20, "<integer>2</integer>");
  TestFolder::Read(user);
  root.Write("home/.config/Tavrin/Borvale/Database/305397792/User/Board.xml", text);
  Start();
  Plug(0x100, 0x0020);
  ASSERT_EQ(usb.Requests().size(), 3u);
  EXPECT_EQ(usb.Requests()[0].request.data, kWorking);
  EXPECT_EQ(usb.Requests()[1].request.data, (Bytes{0x05, 0x13, 0x01, 0x01, 0, 0, 0, 0}));
  EXPECT_EQ(usb.Requests()[2].request.data, (Bytes{0x05, 0x13, 0x02, 0x03, 0, 0, 0, 0}));
}

TEST_F(AttachAndIntake, ElementTablesFromTheTree) {
  Start();
  auto tree = StandardTree({2, 2, 4, 0});  // board shares the pen's report ID
  // A ninth pen element (position 8) and an element without a report ID.
  HidElement extra;
  extra.cookie = 0x999;
  extra.reportID = 2;
  tree[0].children[1].children.push_back(extra);
  HidElement noReport = extra;
  noReport.hasReportID = false;
  noReport.cookie = 0x998;
  tree[0].children[1].children[3] = noReport;
  usb.Plug(UsbDeviceInfo{0x100, 0x1234, 0x0010, 0x100}, tree);
  CTabletDevice* d = Slot(0);
  ASSERT_NE(d, nullptr);
  // Both collections carry report ID 2: each element fills the pen slot of its position.
  EXPECT_EQ(d->GetPenElementArray()[7], Cookie(kBoard, 7));
  EXPECT_EQ(d->GetPenElementArray()[8], 0u);  // a ninth element is ignored
  EXPECT_EQ(d->GetPenElementArray()[3], Cookie(kPen, 3));  // an element without a report ID is skipped
  // Every report-ID-2 element went to the pen, the first kind with that ID.
  for (uint32_t cookie : d->GetBoardElementArray()) EXPECT_EQ(cookie, 0u);
  EXPECT_EQ(d->GetTMouseElementArray()[3], Cookie(kTMouse, 3));
  EXPECT_EQ(d->GetPenRawData()[0], 2);
  EXPECT_EQ(d->GetCommandRawData()[0], 7);
}

TEST_F(AttachAndIntake, DecodingTables) {
  Start();
  Plug(0x100);
  CTabletDevice* d = Slot(0);
  ASSERT_NE(d, nullptr);
  const TagDeviceParseData& parse = d->GetParseData();

  Report(0x100, kPen, {0x81, 0x34, 0x12, 0x78, 0x56, 0xFF, 0xFF});
  EXPECT_EQ(parse.PreviousPen.Proximity, 1);
  EXPECT_EQ(parse.PreviousPen.Button[0], 1);
  EXPECT_EQ(parse.PreviousPen.SpecialButton, 1);
  EXPECT_FLOAT_EQ(parse.PreviousPen.AbsolutePoint.x, 0x1234);
  EXPECT_FLOAT_EQ(parse.PreviousPen.AbsolutePoint.y, 0x5678);
  EXPECT_EQ(parse.PreviousPen.Pressure, 1023);
  EXPECT_EQ(parse.PreviousPen.CursorID, 1);
  Report(0x100, kPen, {0xF0, 0, 0, 0, 0, 0, 0});  // bits 4 to 6 are no buttons
  for (char b : parse.PreviousPen.Button) EXPECT_EQ(b, 0);

  Report(0x100, kTMouse, {0xFF, 0, 0, 0, 0, 0xFF, 0x01});
  EXPECT_EQ(parse.PreviousTMouse.Proximity, 1);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(parse.PreviousTMouse.Button[i], 1);
  EXPECT_EQ(parse.PreviousTMouse.Button[7], 0);
  EXPECT_EQ(parse.PreviousTMouse.ScrollZ, -1);
  EXPECT_EQ(parse.PreviousTMouse.ScrollR, 1);

  Report(0x100, kBoard, {0x00, 0x80, 0x05, 10, 0, 0, 200});
  for (int i = 0; i < 15; ++i) EXPECT_EQ(parse.PreviousBoard.HardButton[i], 0);
  EXPECT_EQ(parse.PreviousBoard.HardButton[15], 1);
  EXPECT_EQ(parse.PreviousBoard.SoftButton, 5);
  EXPECT_EQ(parse.PreviousBoard.Scroll[0], 10);
  EXPECT_EQ(parse.PreviousBoard.Scroll[3], 200);
}

TEST_F(AttachAndIntake, OneBatchDecodesOnceWithTheLaterBytesAndSlotZeroIsNeverWritten) {
  Start();
  Plug(0x100);
  CTabletDevice* d = Slot(0);
  std::vector<HidValue> batch;
  for (uint8_t x : {0x10, 0x20}) {
    batch.push_back({Cookie(kPen, 0), 0x55});  // slot 0: the report ID stays
    batch.push_back({Cookie(kPen, 1), 0x80});
    batch.push_back({Cookie(kPen, 2), x});
  }
  batch.push_back({0x777, 1});  // in no table
  usb.Deliver(0x100, batch);
  EXPECT_EQ(d->GetPressureArray().size(), 1u);
  EXPECT_FLOAT_EQ(d->GetParseData().PreviousPen.AbsolutePoint.x, 0x20);
  EXPECT_EQ(d->GetPenRawData()[0], 2);
}

TEST_F(AttachAndIntake, HistoriesKeepTheLatestThreePointsAndElevenPressures) {
  Start();
  Plug(0x100);
  CTabletDevice* d = Slot(0);
  for (uint8_t i = 1; i <= 12; ++i) Report(0x100, kPen, {0x80, i, 0, 0, 0, i, 0});
  ASSERT_EQ(d->GetPenRelativePtArray().size(), 3u);
  EXPECT_FLOAT_EQ(d->GetPenRelativePtArray()[0].GetPoint().x, 10);
  ASSERT_EQ(d->GetPressureArray().size(), 11u);
  EXPECT_EQ(d->GetPressureArray()[0], 2);
  EXPECT_EQ(d->GetPressureArray().back(), 12);
}

TEST_F(AttachAndIntake, CommandChangesAStripModeAndSavesOnce) {
  Start();
  Plug(0x100);
  std::string board = UserFile(305397776, "Board.xml");
  Report(0x100, kCommand, {2, 1, 3, 0, 0, 0, 0});
  auto saved = PlistValue::ReadFile(board);
  ASSERT_TRUE(saved);
  const PlistValue& strip = saved->Find("Board")->Find("TouchScroll")->AsArray()->at(0);
  EXPECT_EQ(strip.Find("TouchScrollModel")->IntValue(), 2);
  // The same buffer again, or a strip index of -1: nothing is written.
  std::filesystem::remove(board);
  Report(0x100, kCommand, {2, 1, 3, 0, 0, 0, 0});
  Report(0x100, kCommand, {2, 0, 1, 0, 0, 0, 0});
  Report(0x100, kCommand, {2, 9, 1, 0, 0, 0, 0});
  EXPECT_FALSE(std::filesystem::exists(board));
}

TEST_F(AttachAndIntake, TwoTabletsOfOneModelAndUnpluggingOne) {
  Start();
  Plug(0x100);
  Plug(0x200);
  ASSERT_EQ(AttachedCount(), 2);
  EXPECT_EQ(Slot(0)->GetLoactionID(), 0x100u);
  EXPECT_EQ(Slot(1)->GetLoactionID(), 0x200u);
  EXPECT_EQ(Posted("T_Interface_AddDevice"), 2u);
  usb.Unplug(0x100);
  EXPECT_EQ(Slot(0), nullptr);
  ASSERT_NE(Slot(1), nullptr);
  EXPECT_EQ(Posted("T_Interface_RemoveDevice"), 1u);
  // The freed slot is taken again first.
  Plug(0x300);
  EXPECT_EQ(Slot(0)->GetLoactionID(), 0x300u);
}

TEST_F(AttachAndIntake, UnplugMidStrokeLetsGoOfTheTipThenTakesThePenOutOfProximity) {
  Start();
  Plug(0x100);
  Report(0x100, kPen, {0x80, 0x00, 0x08, 0x00, 0x08, 0x00, 0x00});
  Report(0x100, kPen, {0x81, 0x10, 0x08, 0x10, 0x08, 0x40, 0x00});  // tip down, moving
  const auto& e = events.Events();
  ASSERT_TRUE(std::any_of(e.begin(), e.end(), [](const PostedEvent& p) { return p.type == nx::kLeftMouseDown; }));
  events.Clear();
  usb.Unplug(0x100);
  std::vector<int> seen;  // 0: tip up, 1: out of proximity
  for (const PostedEvent& p : events.Events()) {
    if (p.type == nx::kLeftMouseUp) seen.push_back(0);
    NXTabletProximityData proximity;
    std::memcpy(&proximity, p.tablet.data(), sizeof proximity);
    if (p.type == nx::kTabletProximity && !proximity.enterProximity) seen.push_back(1);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  // A tablet that went away out of proximity sends nothing more.
  Plug(0x200);
  Report(0x200, kPen, {0x80, 0x00, 0x08, 0x00, 0x08, 0x00, 0x00});
  Report(0x200, kPen, {0x00, 0x00, 0x08, 0x00, 0x08, 0x00, 0x00});
  events.Clear();
  usb.Unplug(0x200);
  EXPECT_TRUE(events.Events().empty());
}

TEST_F(AttachAndIntake, ThirtyThirdDeviceIsRefused) {
  Start();
  for (uint32_t i = 0; i < 33; ++i) Plug(0x1000 + i, 0x0020, false);
  EXPECT_EQ(AttachedCount(), 32);
  EXPECT_EQ(FindTabletDataIndex(0x1000 + 32), -1);
}

TEST_F(AttachAndIntake, MissingMappingDropsTheDeviceWithItsLogLines) {
  SetDebugLevel(8);
  std::filesystem::remove(ShippedFile(305397776, "Mapping.xml"));
  Start();
  Plug(0x100);
  EXPECT_EQ(AttachedCount(), 0);
  EXPECT_TRUE(log.Contains("Can not load MappingXml"));
  EXPECT_TRUE(log.Contains("remove vid=4660 pid=16"));
  EXPECT_EQ(Posted("T_Interface_AddDevice"), 0u);
}

TEST_F(AttachAndIntake, MissingPenDocumentStillAttaches) {
  std::filesystem::remove(ShippedFile(305397776, "Pen.xml"));
  Start();
  Plug(0x100);
  ASSERT_EQ(AttachedCount(), 1);
  EXPECT_EQ(Slot(0)->GetPenXml(), nullptr);
  Report(0x100, kPen, {0x81, 1, 0, 1, 0, 0, 0});
  EXPECT_EQ(Slot(0)->GetPressureArray().size(), 0u);  // pen reports are dropped
}

TEST_F(AttachAndIntake, DeviceWithoutHidServiceStaysSilentAndUnannounced) {
  Start();
  Plug(0x100, 0x0010, false);
  EXPECT_EQ(AttachedCount(), 1);
  EXPECT_EQ(Posted("T_Interface_AddDevice"), 0u);
  EXPECT_TRUE(usb.Requests().empty());
  system.Wake();
  EXPECT_EQ(usb.Requests().size(), 3u);  // it still gets the working mode on wake
}

TEST_F(AttachAndIntake, ReloadRequestReloadsEveryDeviceOfThatModel) {
  Start();
  Plug(0x100);
  Plug(0x200);
  usb.ClearRequests();
  PlistDict info;
  info.emplace("Device", PlistValue(305397776));
  notifications.Post("Tavrin_Borvale_T_NivoCenter_SetDevice", info);
  // The reload waits for the loop to be free.
  EXPECT_TRUE(usb.Requests().empty());
  clock.AdvanceBy(0);
  EXPECT_EQ(usb.Requests().size(), 6u);
  // Missing or wrong user information does nothing.
  usb.ClearRequests();
  notifications.Post("Tavrin_Borvale_T_NivoCenter_SetDevice", PlistDict{});
  notifications.Post("Tavrin_Borvale_T_NivoCenter_SetDevice", PlistDict{{"Device", PlistValue("x")}});
  clock.AdvanceBy(0);
  EXPECT_TRUE(usb.Requests().empty());
  // The device list names the model twice.
  notifications.Post("Tavrin_Borvale_T_NivoCenter_GetAllDevices", PlistDict{});
  const auto& reply = notifications.PostedNotifications().back();
  EXPECT_EQ(reply.name, "Tavrin_Borvale_T_Interface_Reply_DeviceInfo");
  EXPECT_EQ(reply.userInfo.at("DeviceArray"),
            PlistValue(PlistArray{PlistValue(305397776), PlistValue(305397776)}));
}
