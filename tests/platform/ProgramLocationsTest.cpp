#include <gtest/gtest.h>

#include "ProgramLocations.h"

namespace {

TEST(ProgramLocations, TreeAndHelpersBesideTheProgram) {
  struct Case {
    const char* exe;
    const char* share;
    const char* helpers;
  } cases[] = {
      {"/usr/bin/T_PenBridge", "/usr/share/tablet-suite", "/usr/libexec/tablet-suite"},
      {"/opt/x/bin/../bin/T_ActionHost", "/opt/x/share/tablet-suite", "/opt/x/libexec/tablet-suite"},
      {"/home/u/stage prefix/bin/Uninstaller", "/home/u/stage prefix/share/tablet-suite",
       "/home/u/stage prefix/libexec/tablet-suite"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgramLocations::ShareFolder(c.exe), c.share);
    EXPECT_EQ(ProgramLocations::HelperFolder(c.exe), c.helpers);
    Locations where = ProgramLocations::ForExecutable(c.exe);
    EXPECT_EQ(where.InstallRoot(), c.share);
    EXPECT_EQ(where.UIInfoPath(), std::string(c.share) + "/UIInfo.xml");
    EXPECT_EQ(where.DeviceListPath(), std::string(c.share) + "/Tavrin/Borvale/DeviceList.xml");
  }
  EXPECT_EQ(ProgramLocations::Find("/r").DebugPath(), "/r/Applications/Tavrin/Borvale/Debug.xml");
  EXPECT_FALSE(ProgramLocations::ExecutablePath().empty());
}

}  // namespace
