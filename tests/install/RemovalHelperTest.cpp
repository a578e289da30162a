#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "BeneathInstalledFiles.h"
#include "FakePackageManager.h"
#include "RemovalHelper.h"
#include "TestFolder.h"

namespace {

namespace fs = std::filesystem;
using Walk = BeneathInstalledFiles::Walk;

// The real files, with a hook run before each removal: what another process may do between
// the helper's look at a path and its removal.
class HookedFiles : public InstalledFiles {
 public:
  HookedFiles(InstalledFiles& files, std::function<void()> beforeRemove)
      : files_(files), beforeRemove_(std::move(beforeRemove)) {}
  std::optional<std::string> Read(const std::string& relative, size_t maxBytes) override {
    return files_.Read(relative, maxBytes);
  }
  bool Remove(const std::string& relative) override {
    if (beforeRemove_) std::exchange(beforeRemove_, nullptr)();
    return files_.Remove(relative);
  }
  void RemoveEmptyFolders(const std::string& relative) override { files_.RemoveEmptyFolders(relative); }

 private:
  InstalledFiles& files_;
  std::function<void()> beforeRemove_;
};

// Each case with both walks: openat2's, and the folder-by-folder one of older kernels.
class RemovalHelperTest : public ::testing::TestWithParam<Walk> {
 protected:
  RemovalHelperTest() : prefix(fs::canonical(root.Path()).string() + "/prefix") { fs::create_directories(prefix); }
  void SetUp() override {
    if (GetParam() == Walk::KernelBeneath && BeneathInstalledFiles::Available() != Walk::KernelBeneath)
      GTEST_SKIP() << "this kernel (or its sandbox) has no openat2";
  }
  std::string Install(const std::string& relative) { return root.Write("prefix/" + relative, "x"); }
  void WriteManifest(const std::vector<std::string>& paths, const std::string& where = "prefix") {
    std::string text;
    for (const auto& p : paths) text += p + "\n";
    root.Write(where + "/share/tablet-suite/install_manifest.txt", text);
  }
  std::vector<std::string> Run(std::function<void()> beforeRemove = nullptr) {
    BeneathInstalledFiles real(prefix, GetParam());
    HookedFiles files(real, std::move(beforeRemove));
    RemovalHelper removal(packages, files, "tablet-suite", prefix, "tablet-suite");
    return removal.Run(prefix + "/libexec/tablet-suite/RemovalHelper");
  }
  std::string Manifest() const { return prefix + "/share/tablet-suite/install_manifest.txt"; }

  TestFolder root;
  std::string prefix;
  FakePackageManager packages;
};

TEST_P(RemovalHelperTest, RemovesListedFilesAndRefusesPathsOutsideThePrefix) {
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
  EXPECT_EQ(Run(), hostile);
  for (const auto& gone : {agent, tree, helper, Manifest()}) EXPECT_FALSE(fs::exists(gone)) << gone;
  for (const auto& kept : {unlisted, outside, settings}) EXPECT_TRUE(fs::exists(kept)) << kept;
  EXPECT_FALSE(fs::exists(prefix + "/share/tablet-suite"));
  EXPECT_FALSE(fs::exists(prefix + "/libexec/tablet-suite"));
  EXPECT_TRUE(fs::exists(prefix + "/bin"));
  EXPECT_TRUE(packages.Removed().empty());
}

TEST_P(RemovalHelperTest, AFolderLinkedOutOfThePrefixIsRefused) {
  std::string outside = root.Write("elsewhere/data/file", "keep");
  fs::create_directories(prefix + "/share");
  fs::create_directory_symlink(root.File("elsewhere/data"), prefix + "/share/linked");
  WriteManifest({prefix + "/share/linked/file"});
  EXPECT_EQ(Run(), std::vector<std::string>{prefix + "/share/linked/file"});
  EXPECT_TRUE(fs::exists(outside));
}

// A folder of the tree swapped for a link to an outside folder after the paths were looked
// at: the removals that follow reach nothing outside.
TEST_P(RemovalHelperTest, AFolderSwappedForALinkBetweenCheckAndRemovalLeadsNowhere) {
  std::vector<std::string> listed;
  for (int i = 0; i < 20; ++i) listed.push_back(Install("share/tablet-suite/Tavrin/file" + std::to_string(i)));
  std::vector<std::string> decoys;
  for (int i = 0; i < 20; ++i) decoys.push_back(root.Write("outside/file" + std::to_string(i), "keep"));
  WriteManifest(listed);
  const std::vector<std::string> refused = Run([&] {
    fs::rename(prefix + "/share/tablet-suite/Tavrin", root.File("moved"));
    fs::create_directory_symlink(root.File("outside"), prefix + "/share/tablet-suite/Tavrin");
  });
  // The paths looked at after the swap are refused; the one looked at before reaches nothing.
  EXPECT_EQ(refused.size(), listed.size() - 1);
  for (const auto& decoy : decoys) EXPECT_TRUE(fs::exists(decoy)) << decoy;
  EXPECT_TRUE(fs::is_symlink(prefix + "/share/tablet-suite/Tavrin"));
}

// The suite's share folder is a link to elsewhere: the manifest there is neither read nor
// removed, and nothing it lists goes.
TEST_P(RemovalHelperTest, ALinkedShareFolderIsNotFollowed) {
  std::string agent = Install("bin/T_PenBridge");
  WriteManifest({agent, root.File("elsewhere/share/tablet-suite/install_manifest.txt")}, "elsewhere");
  fs::create_directories(prefix + "/share");
  fs::create_directory_symlink(root.File("elsewhere/share/tablet-suite"), prefix + "/share/tablet-suite");
  EXPECT_TRUE(Run().empty());
  EXPECT_TRUE(fs::exists(agent));
  EXPECT_TRUE(fs::exists(root.File("elsewhere/share/tablet-suite/install_manifest.txt")));
}

// A manifest that is not a regular file of bounded size is not read: nothing blocks, nothing
// grows, nothing is removed.
TEST_P(RemovalHelperTest, OnlyARegularManifestOfBoundedSizeIsRead) {
  std::string agent = Install("bin/T_PenBridge");
  fs::create_directories(prefix + "/share/tablet-suite");
  std::vector<std::function<void()>> places = {
      [&] { ASSERT_EQ(::mkfifo(Manifest().c_str(), 0600), 0); },
      [&] { fs::create_symlink("/dev/zero", Manifest()); },
      [&] {
        root.Write("prefix/share/tablet-suite/install_manifest.txt",
                   agent + "\n" + std::string(RemovalHelper::kMaxManifestBytes, '\n'));
      },
  };
  if (geteuid() == 0) places.push_back([&] { ASSERT_EQ(::mknod(Manifest().c_str(), S_IFCHR | 0600, makedev(1, 5)), 0); });
  for (size_t i = 0; i < places.size(); ++i) {
    places[i]();
    EXPECT_TRUE(Run().empty()) << i;
    EXPECT_TRUE(fs::exists(agent)) << i;
    fs::remove(Manifest());
  }
}

TEST_P(RemovalHelperTest, InstalledAsAPackageItIsRemovedThroughThePackageManager) {
  std::string helper = Install("libexec/tablet-suite/RemovalHelper");
  std::string agent = Install("bin/T_PenBridge");
  WriteManifest({agent, helper});
  packages.Install("tablet-suite", {helper, agent});
  EXPECT_TRUE(Run().empty());
  EXPECT_EQ(packages.Removed(), std::vector<std::string>{"tablet-suite"});
  EXPECT_TRUE(fs::exists(agent));
}

TEST_P(RemovalHelperTest, NoManifestRemovesNothing) {
  std::string agent = Install("bin/T_PenBridge");
  EXPECT_TRUE(Run().empty());
  EXPECT_TRUE(fs::exists(agent));
}

INSTANTIATE_TEST_SUITE_P(Walks, RemovalHelperTest, ::testing::Values(Walk::KernelBeneath, Walk::Steps),
                         [](const auto& info) { return info.param == Walk::KernelBeneath ? "Openat2" : "Steps"; });

}  // namespace
