#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "FakeAuthorization.h"
#include "FakeSharedLoginItemLists.h"
#include "MyLSSharedFileList.h"
#include "SystemdUserUnits.h"
#include "TestFolder.h"

namespace {

using Result = Authorization::Result;

// A login-item store together with the programs its entries point at.
class World {
 public:
  virtual ~World() = default;
  virtual SharedLoginItemLists& Lists() = 0;
  virtual std::string Program(const std::string& name) = 0;  // an existing program file
  virtual void Delete(const std::string& program) = 0;
  // (program, hidden) of every entry of the global list, in order.
  virtual std::vector<std::pair<std::string, bool>> Entries() = 0;
};

class FakeWorld : public World {
 public:
  SharedLoginItemLists& Lists() override { return lists_; }
  std::string Program(const std::string& name) override { return "/opt/suite/bin/" + name; }
  void Delete(const std::string&) override {}  // the entries keep naming it
  std::vector<std::pair<std::string, bool>> Entries() override {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& e : lists_.Global()) out.emplace_back(e.path, e.hide);
    return out;
  }
  FakeSharedLoginItemLists lists_;
};

class UnitWorld : public World {
 public:
  UnitWorld() : units_(root_.File("etc/systemd/user"), root_.File("home/.config/systemd/user")) {}
  SharedLoginItemLists& Lists() override { return units_; }
  std::string Program(const std::string& name) override {
    return std::filesystem::canonical(root_.Write("usr/bin/" + name, "#!/bin/sh\n")).string();
  }
  void Delete(const std::string& program) override { std::filesystem::remove(program); }
  std::vector<std::pair<std::string, bool>> Entries() override {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& item : units_.Create(true)->CopySnapshot()) {
      std::ifstream in(root_.File("etc/systemd/user/" + item.name));
      std::string program;
      bool hide = false;
      for (std::string line; std::getline(in, line);) {
        if (line.rfind("ExecStart=", 0) == 0) program = SystemdUserUnits::ExecStartProgram(line.substr(10));
        if (line == std::string(SystemdUserUnits::kHideKey) + "=true") hide = true;
      }
      // Every entry is enabled for the graphical session.
      EXPECT_TRUE(std::filesystem::is_symlink(
          root_.File("etc/systemd/user/graphical-session.target.wants/" + item.name)));
      out.emplace_back(program, hide);
    }
    return out;
  }
  TestFolder root_;
  SystemdUserUnits units_;
};

struct Kind {
  std::string name;
  std::function<std::unique_ptr<World>()> make;
};

class LoginItemsTool : public ::testing::TestWithParam<Kind> {
 protected:
  LoginItemsTool() : world(GetParam().make()), tool(world->Lists(), authorization) {}
  std::unique_ptr<World> world;
  FakeAuthorization authorization;
  MyLSSharedFileList tool;
};

using Entries = std::vector<std::pair<std::string, bool>>;

TEST_P(LoginItemsTool, AddItemThenRemoveItem) {
  std::string agent = world->Program("T_PenBridge"), host = world->Program("T_ActionHost");
  EXPECT_EQ(tool.Run({"--AddItem", agent, host}), 0);
  EXPECT_EQ(world->Entries(), (Entries{{agent, true}, {host, true}}));
  tool.Run({"--AddItem", agent});
  EXPECT_EQ(world->Entries(), (Entries{{host, true}, {agent, true}}));
  tool.Run({"--RemoveItem", agent, host});
  EXPECT_TRUE(world->Entries().empty());
  EXPECT_FALSE(authorization.Asked().empty());
  for (const auto& right : authorization.Asked()) EXPECT_EQ(right, "com.company.tablet-suite.admin");
}

TEST_P(LoginItemsTool, OtherLetterCaseAndMissingItemsChangeNothing) {
  std::string agent = world->Program("T_PenBridge"), host = world->Program("T_ActionHost");
  tool.Run({"--addItem", agent});
  EXPECT_TRUE(world->Entries().empty());
  tool.Run({"--AddItem", host});
  EXPECT_EQ(tool.Run({"--RemoveItem", agent, ""}), 0);
  EXPECT_EQ(world->Entries(), (Entries{{host, true}}));
}

// The uninstaller removes the programs and their items at the same time: an item is found by
// the path it stores, never by the file it would start.
TEST_P(LoginItemsTool, ItemsOfDeletedProgramsAreFoundByTheirStoredPath) {
  std::string gone = world->Program("Old"), agent = world->Program("T_PenBridge");
  tool.Run({"--AddItem", gone, agent});
  world->Delete(gone);
  EXPECT_EQ(tool.Run({"--RemoveItem", agent}), 0);
  EXPECT_EQ(world->Entries(), (Entries{{gone, true}}));
  tool.Run({"--AddItem", agent});
  tool.Run({"--AddItem", agent});
  EXPECT_EQ(world->Entries(), (Entries{{gone, true}, {agent, true}}));
  world->Delete(agent);
  EXPECT_EQ(tool.Run({"--RemoveItem", agent, gone}), 0);
  EXPECT_TRUE(world->Entries().empty());
}

TEST_P(LoginItemsTool, PathsNoUnitCanRunAreRefusedWithAnError) {
  std::string agent = world->Program("T_PenBridge");
  for (const char* action : {"--AddItem", "--RemoveItem"}) {
    EXPECT_EQ(tool.Run({action, "bin/T_PenBridge", agent + "\n", agent}), 1) << action;
    EXPECT_EQ(tool.Errors(), (std::vector<std::string>{
                                 "bin/T_PenBridge: not an absolute path",
                                 agent + "\\x0a: a path with a line break or another control character"}))
        << action;
  }
  EXPECT_TRUE(world->Entries().empty());
}

TEST_P(LoginItemsTool, AsRootOnlyTheSuitesInstalledProgramsAreAccepted) {
  std::string agent = world->Program("T_PenBridge"), other = world->Program("other");
  MyLSSharedFileList privileged(world->Lists(), authorization, std::vector<std::string>{agent});
  EXPECT_EQ(privileged.Run({"--AddItem", other, agent}), 1);
  EXPECT_EQ(privileged.Errors(),
            std::vector<std::string>{other + ": not one of the tablet suite's installed programs"});
  EXPECT_EQ(world->Entries(), (Entries{{agent, true}}));
}

TEST_P(LoginItemsTool, RefusedRightAddsNothingButRemovalIsStillTried) {
  std::string agent = world->Program("T_PenBridge");
  tool.Run({"--AddItem", agent});
  for (Result refusal : {Result::Refused, Result::Canceled}) {
    authorization.SetResult(refusal);
    tool.Run({"--AddItem", agent});
    // The old entry was removed before the refused add.
    EXPECT_TRUE(world->Entries().empty());
    authorization.SetResult(Result::Granted);
    tool.Run({"--AddItem", agent});
  }
  authorization.SetResult(Result::Refused);
  tool.Run({"--RemoveItem", agent});
  EXPECT_TRUE(world->Entries().empty());
}

TEST_P(LoginItemsTool, FindAnswersYesWithNoItemWhenNoneMatches) {
  std::string agent = world->Program("T_PenBridge");
  std::optional<SharedLoginItem> item;
  EXPECT_TRUE(tool.FindLoginItemWithURL(true, agent, item));
  EXPECT_FALSE(item);
  tool.Run({"--AddItem", agent});
  EXPECT_TRUE(tool.FindLoginItemWithURL(true, agent, item));
  ASSERT_TRUE(item);
  std::vector<SharedLoginItem> snapshot;
  EXPECT_TRUE(tool.CopySnapshotOfLoginItems(true, snapshot));
  EXPECT_EQ(snapshot, std::vector<SharedLoginItem>{*item});
  EXPECT_TRUE(tool.removeLoginItemRef(true, *item));
  EXPECT_FALSE(tool.removeLoginItemRef(true, *item));
}

INSTANTIATE_TEST_SUITE_P(Stores, LoginItemsTool,
                         ::testing::Values(Kind{"Fake", [] { return std::make_unique<FakeWorld>(); }},
                                           Kind{"SystemdUnits", [] { return std::make_unique<UnitWorld>(); }}),
                         [](const auto& info) { return info.param.name; });

TEST(MyLSSharedFileList, ListNotAvailableDoesNothing) {
  FakeSharedLoginItemLists lists;
  lists.SetAvailable(false);
  FakeAuthorization authorization;
  MyLSSharedFileList tool(lists, authorization);
  std::optional<SharedLoginItem> item;
  EXPECT_FALSE(tool.FindLoginItemWithURL(true, "/usr/bin/T_PenBridge", item));
  EXPECT_EQ(tool.Run({"--AddItem", "/usr/bin/T_PenBridge"}), 1);
  lists.SetAvailable(true);
  EXPECT_TRUE(lists.Global().empty());
}

TEST(SystemdUserUnits, ExecStartQuotingRoundTrips) {
  const char* paths[] = {"/usr/bin/T_PenBridge", "/opt/My Tablet/T_PenBridge", "/opt/100%/$HOME/a$$b;`c`"};
  for (const char* path : paths) {
    std::string exec = SystemdUserUnits::QuoteExecStart(path);
    EXPECT_EQ(SystemdUserUnits::ExecStartProgram(exec), path) << exec;
  }
  // What systemd would refuse to run, whatever the quoting.
  for (const char* refused : {"relative/prog", "/a\nb", "/a\tb", "/a\"b", "/a'b", "/a\\b", "/a\x7f"})
    EXPECT_EQ(SystemdUserUnits::QuoteExecStart(refused), "") << refused;
}

// systemd itself reads the unit: the program it would start is exactly the one added.
TEST(SystemdUserUnits, SystemdRunsExactlyTheProgramAdded) {
  if (std::system("command -v systemd-analyze >/dev/null 2>&1") != 0) GTEST_SKIP() << "no systemd-analyze";
  TestFolder root;
  SystemdUserUnits units(root.File("global"), root.File("session"));
  for (const char* name : {"plain", "a b", "100%", "$HOME", "a$$b", "%h"}) {
    const std::string program = root.Write(std::string("bin/") + name + "/prog", "#!/bin/sh\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    std::unique_ptr<SharedLoginItemList> list = units.Create(true);
    ASSERT_TRUE(list->InsertLast(program, true)) << name;
    const std::string unit = root.File("global/" + list->CopySnapshot().back().name);
    const std::string command = "systemd-analyze verify --man=no '" + unit + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[256];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) said.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << name << ": " << said;
    EXPECT_EQ(said.find("not executable"), std::string::npos) << name << ": " << said;
    // A removed program's file would have been named in that complaint.
    std::filesystem::remove(program);
    pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    said.clear();
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) said.append(buffer, n);
    ::pclose(pipe);
    EXPECT_NE(said.find("Command " + program + " is not executable"), std::string::npos) << name << ": " << said;
  }
}

TEST(SystemdUserUnits, SessionListIsTheUsersOwnFolder) {
  TestFolder root;
  SystemdUserUnits units(root.File("global"), root.File("session"));
  std::string program = root.Write("bin/p", "");
  ASSERT_TRUE(units.Create(false)->InsertLast(program, false));
  EXPECT_EQ(units.Create(false)->CopySnapshot().size(), 1u);
  EXPECT_TRUE(units.Create(true)->CopySnapshot().empty());
  EXPECT_EQ(SystemdUserUnits(root.File("g"), "").Create(false), nullptr);
}

}  // namespace
