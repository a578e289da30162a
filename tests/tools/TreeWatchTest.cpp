#include "TreeWatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "TestFolder.h"

namespace {

// Walks the tree as the replay tool does after a yes.
void Walk(TreeWatch& watch, const std::string& root) {
  watch.Rewatch();
  watch.Watch(root);
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_directory()) watch.Watch(it->path().string());
  if (ec) watch.Lost();
}

TEST(TreeWatch, AnswersYesOnlyAfterAChangeAnywhereInTheTree) {
  TestFolder folder;
  const std::string home = folder.File("home");
  TreeWatch watch;
  // Nothing known before the first walk; a missing root stays unknown.
  EXPECT_TRUE(watch.Changed());
  Walk(watch, home);
  EXPECT_TRUE(watch.Changed());

  folder.Write("home/a.xml", "1");
  Walk(watch, home);
  EXPECT_FALSE(watch.Changed());

  // A replaced file, a new folder with a file in it, a file in that folder later, a removal.
  folder.Write("home/a.xml.tmp", "2");
  std::rename(folder.File("home/a.xml.tmp").c_str(), folder.File("home/a.xml").c_str());
  EXPECT_TRUE(watch.Changed());
  EXPECT_FALSE(watch.Changed());
  folder.Write("home/Library/Prefs/b.xml", "3");
  EXPECT_TRUE(watch.Changed());
  Walk(watch, home);
  EXPECT_FALSE(watch.Changed());
  folder.Write("home/Library/Prefs/b.xml", "4");
  EXPECT_TRUE(watch.Changed());
  std::filesystem::remove(folder.File("home/Library/Prefs/b.xml"));
  EXPECT_TRUE(watch.Changed());
  EXPECT_FALSE(watch.Changed());

  // The root removed and made again: unknown until walked again.
  std::filesystem::remove_all(home);
  EXPECT_TRUE(watch.Changed());
  Walk(watch, home);
  EXPECT_TRUE(watch.Changed());
  folder.Write("home/c.xml", "5");
  Walk(watch, home);
  EXPECT_FALSE(watch.Changed());
}

}  // namespace
