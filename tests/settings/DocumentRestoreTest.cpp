#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "DocumentRestore.h"
#include "TestFolder.h"

namespace {

using settings::DocumentRestore;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::string kShipped =
    PlistText("<dict><key>Pen</key><dict><key>Mode</key><string>Absolute</string></dict></dict>");

struct RestoreCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> before;  // files below the folder
  bool restored;
  std::string keptAs;  // relative; empty for none
};

TEST(DocumentRestore, KeepsTheDamagedFileBesideTheShippedCopyUnderTheFirstFreeName) {
  const RestoreCase cases[] = {
      {"damaged", {{"Pen.xml", "garbage"}}, true, "Pen.xml.damaged"},
      {"damaged twice", {{"Pen.xml", "garbage"}, {"Pen.xml.damaged", "older"}}, true, "Pen.xml.damaged-2"},
      {"three times",
       {{"Pen.xml", "garbage"}, {"Pen.xml.damaged", "older"}, {"Pen.xml.damaged-2", "oldest"}},
       true,
       "Pen.xml.damaged-3"},
      {"missing", {}, true, ""},
      {"shipped damaged", {{"Pen.xml", "garbage"}, {"shipped/Pen.xml", "also garbage"}}, false, ""},
      {"shipped of another document", {{"Pen.xml", "garbage"}, {"shipped/Pen.xml", PlistText("<dict/>")}}, false, ""},
  };
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    folder.Write("shipped/Pen.xml", kShipped);
    std::map<std::string, std::string> before;
    for (const auto& [file, text] : c.before) {
      folder.Write(file, text);
      before[file] = text;
    }
    const DocumentRestore::Result result =
        DocumentRestore::Restore(folder.File("Pen.xml"), folder.File("shipped/Pen.xml"), "Pen");
    EXPECT_EQ(result.restored, c.restored);
    EXPECT_EQ(result.keptAs, c.keptAs.empty() ? std::string() : folder.File(c.keptAs));
    if (c.restored) {
      EXPECT_EQ(Read(folder.File("Pen.xml")), kShipped);
      if (!c.keptAs.empty()) {
        EXPECT_EQ(Read(folder.File(c.keptAs)), before["Pen.xml"]);
      }
    } else {
      EXPECT_FALSE(result.status.Ok());
      EXPECT_EQ(result.status.path, folder.File("shipped/Pen.xml"));
    }
    // Nothing that was there is gone: each earlier file still holds its text, or was kept.
    for (const auto& [file, text] : before)
      if (file != "Pen.xml" || !c.restored) {
        EXPECT_EQ(Read(folder.File(file)), text) << file;
      }
  }
}

}  // namespace
