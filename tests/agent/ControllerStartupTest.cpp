/*
 * Checks what starting, waking and ending the controller leave in the agent's globals, the fake
 * USB requests and the fake clock. The debug level and UIInfo.xml are set before Start(), since
 * the values checked afterwards come from them. Tests that count requests clear the record after
 * plugging, so that they see only what their own step sends.
 */
#include "AgentFixture.h"
#include "CTabletDevice.h"
#include "DeviceParam.h"

namespace {
using Bytes = std::vector<uint8_t>;
const Bytes kWorking = {0x05, 0x12, 0x14, 0x11, 0x12, 0x00, 0x00, 0x00};
// Differs from kWorking only in the third and fourth bytes, so the tests compare whole buffers.
const Bytes kDefault = {0x05, 0x12, 0x10, 0x09, 0x12, 0x00, 0x00, 0x00};

}  // namespace

using ControllerStartup = AgentFixture;

TEST_F(ControllerStartup, NamesDebugLevelCatalogueAndTimer) {
  SetDebugLevel(9);
  Start();
  EXPECT_EQ(g_PreMainWord, "Tavrin_Borvale");
  EXPECT_EQ(g_FuncMsgName, "Tavrin_Borvale_Func_Action");
  EXPECT_EQ(g_nDebugLevel, 9);
  EXPECT_TRUE(g_DeviceXml->HaveDevice(0x1234, 0x0010));
  EXPECT_TRUE(controller->TimerRunning());
  EXPECT_TRUE(usb.Running());
}

// With a company alone in UIInfo.xml, the second part of the prefix stays Borvale.
TEST_F(ControllerStartup, CompanyWithoutProjectFormsThePrefix) {
  root.Write("Resources/UIInfo.xml", PlistText("<dict><key>Company</key><string>Acme</string></dict>"));
  Start();
  EXPECT_EQ(g_PreMainWord, "Acme_Borvale");
  EXPECT_EQ(g_FuncMsgName, "Acme_Borvale_Func_Action");
  // Acme's tree has no catalogue: nothing is served.
  EXPECT_FALSE(g_DeviceXml->HaveDevice(0x1234, 0x0010));
}

TEST_F(ControllerStartup, TimerStopsWithLogAtLevelSeven) {
  SetDebugLevel(7);
  Start();
  controller->StopTimer();
  EXPECT_FALSE(controller->TimerRunning());
  EXPECT_TRUE(log.Contains("stop timer"));
  EXPECT_EQ(clock.ActiveTimers(), 0u);
}

// Slots fill in plug order, so 0x200 comes before 0x100: requests 0 to 2 are its own and 3 to 5
// belong to 0x100.
TEST_F(ControllerStartup, WakeSendsWorkingModeThenStripsToEveryDeviceInSlotOrder) {
  Start();
  Plug(0x200, 0x0020, false);
  Plug(0x100, 0x0020, false);
  usb.ClearRequests();
  system.Wake();
  // The shipped board has two strips in mode 0: each device gets the working mode and two strip commands.
  ASSERT_EQ(usb.Requests().size(), 6u);
  EXPECT_EQ(usb.Requests()[0].locationID, 0x200u);
  EXPECT_EQ(usb.Requests()[3].locationID, 0x100u);
  EXPECT_EQ(usb.Requests()[1].request.data, (Bytes{0x05, 0x13, 0x01, 0x01, 0, 0, 0, 0}));
  EXPECT_EQ(usb.Requests()[2].request.data, (Bytes{0x05, 0x13, 0x02, 0x01, 0, 0, 0, 0}));
  const UsbControlRequest& r = usb.Requests()[0].request;
  EXPECT_EQ(r.requestType, 0x21);
  EXPECT_EQ(r.request, 9);
  EXPECT_EQ(r.value, 0x0305);
  EXPECT_EQ(r.index, 1);
  EXPECT_EQ(r.data, kWorking);
}

TEST_F(ControllerStartup, QuitReturnsDevicesToDefaultModeAndDestructionClearsState) {
  Start();
  Plug(0x100, 0x0020, false);
  usb.ClearRequests();
  controller->applicationWillTerminate();
  ASSERT_EQ(usb.Requests().size(), 1u);
  EXPECT_EQ(usb.Requests()[0].request.data, kDefault);
  EXPECT_EQ(g_VirtualMouse, nullptr);
  controller.reset();
  EXPECT_EQ(g_TabletDevice[0], nullptr);
  EXPECT_TRUE(g_PreMainWord.empty());
  EXPECT_EQ(g_Platform, nullptr);
  EXPECT_FALSE(usb.Running());
}

// A device built by hand instead of plugged in has no USB handle; both calls must return without a
// request, even for null.
TEST_F(ControllerStartup, FeatureCommandsNeedAUsbHandle) {
  CTabletDevice bare(displays);
  SetDeviceParam(&bare);
  SetDefaultDeviceParam(nullptr);
  EXPECT_TRUE(usb.Requests().empty());
}
