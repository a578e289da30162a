#include <gtest/gtest.h>

#include <filesystem>

#include "FakePackageManager.h"
#include "RemovalHelper.h"
#include "TestFolder.h"

namespace {

namespace fs = std::filesystem;

class RemovalHelperTest : public ::testing::Test {
 protected:
  RemovalHelperTest() : prefix(fs::canonical(root.Path()).string() + "/prefix") {
    fs::create_directories(prefix);
  }
  std::string Install(const std::string& relative) { return root.Write("prefix/" + relative, "x"); }
  void WriteManifest(const std::vector<std::string>& paths) {
    std::string text;
    for (const auto& p : paths) text += p + "\n";
    root.Write("prefix/share/tablet-suite/install_manifest.txt", text);
  }

  TestFolder root;
  std::string prefix;
  FakePackageManager packages;
};

TEST_F(RemovalHelperTest, RemovesListedFilesAndRefusesPathsOutsideThePrefix) {
  std::string agent = Install("bin/T_PenBridge");
  std::string tree = Install("share/tablet-suite/Tavrin/Borvale/DeviceList.xml");
  std::string helper = Install("libexec/tablet-suite/RemovalHelper");
  std::string unlisted = Install("bin/other-program");
  std::string outside = root.Write("elsewhere/precious", "keep");
  std::string settings = root.Write("home/.config/Tavrin/Borvale/Database/SetUI.xml", "mine");
  std::vector<std::string> hostile = {outside, prefix + "/../elsewhere/precious", prefix, prefix + "/",
                                      "relative/file", prefix + "//bin/other-program", "/"};
  std::vector<std::string> listed = {agent, tree, helper};
  listed.insert(listed.end(), hostile.begin(), hostile.end());
  WriteManifest(listed);
  RemovalHelper removal(packages, "tablet-suite", prefix, "tablet-suite");
  EXPECT_EQ(removal.Run(helper), hostile);
  for (const auto& gone : {agent, tree, helper, removal.ManifestPath()}) EXPECT_FALSE(fs::exists(gone)) << gone;
  for (const auto& kept : {unlisted, outside, settings}) EXPECT_TRUE(fs::exists(kept)) << kept;
  EXPECT_FALSE(fs::exists(prefix + "/share/tablet-suite"));
  EXPECT_FALSE(fs::exists(prefix + "/libexec/tablet-suite"));
  EXPECT_TRUE(fs::exists(prefix + "/bin"));
  EXPECT_TRUE(packages.Removed().empty());
}

TEST_F(RemovalHelperTest, AFolderLinkedOutOfThePrefixIsRefused) {
  std::string outside = root.Write("elsewhere/data/file", "keep");
  fs::create_directories(prefix + "/share");
  fs::create_directory_symlink(root.File("elsewhere/data"), prefix + "/share/linked");
  WriteManifest({prefix + "/share/linked/file"});
  RemovalHelper removal(packages, "tablet-suite", prefix, "tablet-suite");
  EXPECT_EQ(removal.Run(prefix + "/libexec/tablet-suite/RemovalHelper"),
            std::vector<std::string>{prefix + "/share/linked/file"});
  EXPECT_TRUE(fs::exists(outside));
}

TEST_F(RemovalHelperTest, InstalledAsAPackageItIsRemovedThroughThePackageManager) {
  std::string helper = Install("libexec/tablet-suite/RemovalHelper");
  std::string agent = Install("bin/T_PenBridge");
  WriteManifest({agent, helper});
  packages.Install("tablet-suite", {helper, agent});
  RemovalHelper removal(packages, "tablet-suite", prefix, "tablet-suite");
  EXPECT_TRUE(removal.Run(helper).empty());
  EXPECT_EQ(packages.Removed(), std::vector<std::string>{"tablet-suite"});
  EXPECT_TRUE(fs::exists(agent));
}

TEST_F(RemovalHelperTest, NoManifestRemovesNothing) {
  std::string agent = Install("bin/T_PenBridge");
  RemovalHelper removal(packages, "tablet-suite", prefix, "tablet-suite");
  EXPECT_TRUE(removal.Run(prefix + "/libexec/tablet-suite/RemovalHelper").empty());
  EXPECT_TRUE(fs::exists(agent));
}

}  // namespace
