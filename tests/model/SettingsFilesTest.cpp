#include <gtest/gtest.h>

#include "DebugXml.h"
#include "Locations.h"
#include "MyFileManager.h"
#include "UIInfo.h"
#include "XmlDocumentManager.h"
#include "TestFolder.h"

namespace {

// The smallest document the manager family can hold: one known key, the rest kept.
class NoteXml {
 public:
  void SetWithDic(const PlistDict& dic) {
    dic_ = dic;
    plist::ReadInt(dic_, "Value", value_);
  }
  const PlistDict& GetNoteDic() {
    dic_.insert_or_assign("Value", PlistValue(value_));
    return dic_;
  }
  int32_t value_ = 0;

 private:
  PlistDict dic_;
};

class NoteXmlManager : public XmlDocumentManager<NoteXml, &NoteXml::GetNoteDic> {
 public:
  NoteXmlManager() : XmlDocumentManager("Note") {}
  bool LoadNoteXml(const std::string& path) { return LoadUserDocument(path); }
  bool LoadDefaultNoteXml(const std::string& path) { return LoadDefaultDocument(path); }
  bool SaveNoteFile(const std::optional<std::string>& path = std::nullopt) { return SaveUserDocument(path); }
  NoteXml& GetNoteXml() { return UserDocument(); }
  NoteXml& GetDefaultNoteXml() { return DefaultDocument(); }
  void LoadDefault() { ResetUserToDefault(); }
};

std::string NoteFile(int value, const std::string& extra = "") {
  return PlistText("<dict><key>Note</key><dict><key>Value</key><integer>" + std::to_string(value) +
                   "</integer>" + extra + "</dict></dict>");
}

}  // namespace

TEST(UIInfo, DefaultsFillWhatIsMissing) {
  TestFolder dir;
  struct Case {
    const char* body;  // nullptr: no file
    const char* company;
    const char* project;
  } cases[] = {
      {nullptr, "Tavrin", "Borvale"},
      {"<dict><key>Company</key><string>Acme</string></dict>", "Acme", "Borvale"},
      {"<dict><key>Company</key><string>Acme</string><key>Project</key><string>Pad</string></dict>", "Acme", "Pad"},
      {"<array/>", "Tavrin", "Borvale"},
      {"<dict><key>Company</key><integer>5</integer></dict>", "Tavrin", "Borvale"},
  };
  for (const auto& c : cases) {
    std::string path = dir.File("none/UIInfo.xml");
    if (c.body) path = dir.Write("UIInfo.xml", PlistText(c.body));
    UIInfo info;
    info.Load(path);
    EXPECT_EQ(info.Company(), c.company);
    EXPECT_EQ(info.Project(), c.project);
  }
}

TEST(Locations, PathsAndDeviceFolders) {
  Locations loc("/inst", "/home/u/.config", "/res");
  EXPECT_EQ(Locations::DeviceId(0x1234, 0x0010), 305397776);
  EXPECT_EQ(Locations::DeviceId(0x8001, 0x0002), -2147418110);
  EXPECT_EQ(loc.UserDeviceFolder(Locations::DeviceId(0x8001, 0x0002)),
            "/home/u/.config/Tavrin/Borvale/Database/-2147418110/User");
  EXPECT_EQ(loc.ShippedDeviceFolder(305397776), "/inst/Tavrin/Borvale/Database/305397776/User");
  EXPECT_EQ(loc.DeviceListPath(), "/inst/Tavrin/Borvale/DeviceList.xml");
  EXPECT_EQ(loc.DeviceUIPath(305397776), "/inst/Tavrin/Borvale/Database/305397776/DeviceUI.xml");
  loc.SetNames("Acme", "Pad");
  EXPECT_EQ(loc.UserDatabaseFolder(), "/home/u/.config/Acme/Pad/Database");
  EXPECT_EQ(loc.StringFolder(), "/inst/Acme/Pad/String/");
}

TEST(Locations, UserConfigFolderFollowsXdgAndIgnoresARelativeValue) {
  struct Case {
    const char* xdg;
    const char* want;
  } cases[] = {
      {nullptr, "/home/u/.config"},
      {"", "/home/u/.config"},
      {"rel/conf", "/home/u/.config"},
      {"/srv/conf", "/srv/conf"},
  };
  for (const auto& c : cases) EXPECT_EQ(Locations::UserConfigFolder(c.xdg, "/home/u"), c.want) << (c.xdg ? c.xdg : "unset");
  Locations dev = Locations::UnderRoot("/r");
  EXPECT_EQ(dev.UserDatabaseFolder(), "/r/home/.config/Tavrin/Borvale/Database");
  EXPECT_EQ(dev.DebugPath(), "/r/Applications/Tavrin/Borvale/Debug.xml");
  EXPECT_EQ(dev.UIInfoPath(), "/r/Resources/UIInfo.xml");
}

TEST(DebugXml, MissingFileOrKeyIsLevelZero) {
  TestFolder dir;
  DebugXml debug;
  debug.Load(dir.File("Debug.xml"));
  EXPECT_EQ(debug.GetInterfaceDebugLevel(), 0);
  debug.Load(dir.Write("Debug.xml", PlistText("<dict><key>InterfaceDebugLevel</key><string>9</string></dict>")));
  EXPECT_EQ(debug.GetInterfaceDebugLevel(), 9);
  EXPECT_EQ(debug.GetUIDebugLevel(), 0);
}

TEST(DocumentManager, FirstRunCopiesShippedFileLevelByLevel) {
  TestFolder dir;
  Locations loc(dir.File("Applications"), dir.File("home"), dir.File("Resources"));
  std::string shipped = dir.Write("Applications/Tavrin/Borvale/Database/305397776/User/Note.xml", NoteFile(5));
  std::string user = Locations::FileIn(loc.UserDeviceFolder(305397776), "Note.xml");
  MyFileManager::CopyShippedIfMissing(user, shipped);
  NoteXmlManager manager;
  ASSERT_TRUE(manager.LoadNoteXml(user));
  EXPECT_EQ(manager.GetNoteXml().value_, 5);

  // An existing user copy wins over a newer shipped one.
  dir.Write("Applications/Tavrin/Borvale/Database/305397776/User/Note.xml", NoteFile(6));
  MyFileManager::CopyShippedIfMissing(user, shipped);
  ASSERT_TRUE(manager.LoadNoteXml(user));
  EXPECT_EQ(manager.GetNoteXml().value_, 5);
}

TEST(DocumentManager, NeitherCopyPresentCreatesNothing) {
  TestFolder dir;
  std::string user = dir.File("home/.config/T/B/Database/1/User/Note.xml");
  MyFileManager::CopyShippedIfMissing(user, dir.File("Applications/none.xml"));
  NoteXmlManager manager;
  EXPECT_FALSE(manager.LoadNoteXml(user));
  EXPECT_FALSE(std::filesystem::exists(dir.File("home/.config")));
}

TEST(DocumentManager, BadFilesAnswerNoAndKeepTheDocument) {
  TestFolder dir;
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"not xml", "hello"},
      {"not a plist", "<?xml version=\"1.0\"?><root/>"},
      {"array root", PlistText("<array><integer>1</integer></array>")},
      {"no root key", PlistText("<dict><key>Other</key><dict/></dict>")},
      {"root key not a dictionary", PlistText("<dict><key>Note</key><string>x</string></dict>")},
      {"truncated", NoteFile(9).substr(0, 60)},
  };
  for (const auto& c : cases) {
    NoteXmlManager manager;
    manager.GetNoteXml().value_ = 3;
    EXPECT_FALSE(manager.LoadNoteXml(dir.Write("bad.xml", c.text))) << c.name;
    EXPECT_EQ(manager.GetNoteXml().value_, 3) << c.name;
  }
  // A value of the wrong type reads by integer conversion and never crashes.
  NoteXmlManager manager;
  EXPECT_TRUE(manager.LoadNoteXml(dir.Write("odd.xml", PlistText("<dict><key>Note</key><dict><key>Value</key>"
                                                                  "<array/></dict></dict>"))));
  EXPECT_EQ(manager.GetNoteXml().value_, 0);
}

TEST(DocumentManager, SaveKeepsUnknownKeysAndUsesTheLastPath) {
  TestFolder dir;
  NoteXmlManager manager;
  std::string path = dir.Write("Note.xml", NoteFile(4, "<key>Extra</key><string>kept</string>"));
  ASSERT_TRUE(manager.LoadNoteXml(path));
  manager.GetNoteXml().value_ = 8;
  ASSERT_TRUE(manager.SaveNoteFile());
  auto saved = PlistValue::ReadFile(path);
  ASSERT_TRUE(saved);
  const PlistValue* note = saved->Find("Note");
  ASSERT_TRUE(note);
  EXPECT_EQ(note->Find("Value")->IntValue(), 8);
  EXPECT_TRUE(note->Find("Value")->IsInteger());
  EXPECT_EQ(note->Find("Extra")->StringValue(), "kept");
  EXPECT_EQ(saved->AsDict()->size(), 1u);

  // A failed load still remembers its path, and a later save goes there.
  std::string fresh = dir.File("fresh.xml");
  EXPECT_FALSE(manager.LoadNoteXml(fresh));
  ASSERT_TRUE(manager.SaveNoteFile());
  EXPECT_TRUE(std::filesystem::exists(fresh));

  // A write that cannot happen answers no.
  EXPECT_FALSE(manager.SaveNoteFile(dir.File("no/such/folder/Note.xml")));
}

TEST(DocumentManager, ResetToDefaultChangesMemoryOnly) {
  TestFolder dir;
  NoteXmlManager manager;
  std::string user = dir.Write("user.xml", NoteFile(1));
  ASSERT_TRUE(manager.LoadNoteXml(user));
  ASSERT_TRUE(manager.LoadDefaultNoteXml(dir.Write("default.xml", NoteFile(2))));
  std::string before = TestFolder::Read(user);
  manager.LoadDefault();
  EXPECT_EQ(manager.GetNoteXml().value_, 2);
  EXPECT_EQ(TestFolder::Read(user), before);
}
