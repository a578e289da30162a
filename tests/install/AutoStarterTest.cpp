#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>

#include "AutoStarter.h"
#include "FakeLoginItemPreferences.h"
#include "LoginItemCommand.h"
#include "TestFolder.h"
#include "XdgAutostartPreferences.h"

namespace {

using User = AutoStarter::User;
const std::string kAgent = "/usr/bin/T_PenBridge";
const std::string kHost = "/usr/bin/T_ActionHost";

TEST(LoginItemCommand, FirstArgumentComparedExactly) {
  struct Case {
    std::vector<std::string> args;
    LoginItemCommand::Action action;
    size_t paths;
  } cases[] = {
      {{}, LoginItemCommand::Action::None, 0},
      {{"--AddItem"}, LoginItemCommand::Action::Add, 0},
      {{"--AddItem", "/a", "/b"}, LoginItemCommand::Action::Add, 2},
      {{"--RemoveItem", "/a"}, LoginItemCommand::Action::Remove, 1},
      {{"--additem", "/a"}, LoginItemCommand::Action::None, 0},
      {{"--REMOVEITEM", "/a"}, LoginItemCommand::Action::None, 0},
      {{"--AddItem ", "/a"}, LoginItemCommand::Action::None, 0},
      {{"/a", "--AddItem"}, LoginItemCommand::Action::None, 0},
  };
  for (const auto& c : cases) {
    LoginItemCommand command = LoginItemCommand::Parse(c.args);
    EXPECT_EQ(command.action, c.action) << (c.args.empty() ? "(none)" : c.args[0]);
    EXPECT_EQ(command.paths.size(), c.paths);
  }
}

TEST(AutoStarterProperties, EachPropertyOfAnItem) {
  FakeLoginItemPreferences any, current;
  any.SetItems({{kAgent, true}, {"NoSlash.app", false}, {std::nullopt, std::nullopt}});
  AutoStarter starter(any, current);
  struct Case {
    int property, index;
    std::optional<std::string> want;
  } cases[] = {
      {1, 0, kAgent},      {2, 0, "T_PenBridge"}, {3, 0, "true"},         {2, 1, "NoSlash.app"},
      {3, 1, "false"},     {1, 2, std::nullopt},  {2, 2, std::nullopt},   {3, 2, std::nullopt},
      {4, 0, std::nullopt}, {0, 0, std::nullopt}, {1, -1, std::nullopt}, {1, 3, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(starter.ReturnLoginItemPropertyAtIndex(User::Any, c.property, c.index), c.want)
        << c.property << " @ " << c.index;
  EXPECT_EQ(starter.GetCountOfLoginItems(User::Any), 3);
  EXPECT_EQ(starter.GetCountOfLoginItems(User::Current), 0);
  EXPECT_EQ(starter.RemoveLoginItemAtIndex(User::Any, 3), 0);
  EXPECT_EQ(starter.RemoveLoginItemAtIndex(User::Any, -1), 0);
}

TEST(AutoStarterProperties, FailedWriteAnswersZero) {
  FakeLoginItemPreferences any, current;
  any.SetWritable(false);
  AutoStarter starter(any, current);
  EXPECT_EQ(starter.AddLoginItemWithPropertiesToUser(User::Any, kAgent, true), 0);
  EXPECT_EQ(starter.GetCountOfLoginItems(User::Any), 0);
}

// The tool over the in-memory store and over a real autostart folder in a temporary root.
struct Store {
  std::string name;
  std::function<std::unique_ptr<LoginItemPreferences>(const TestFolder&)> make;
};

class AutoStarterRun : public ::testing::TestWithParam<Store> {
 protected:
  AutoStarterRun()
      : any(GetParam().make(root)), current(std::make_unique<FakeLoginItemPreferences>()), starter(*any, *current) {}
  std::vector<LoginItemRecord> Items() const { return any->Items(); }

  TestFolder root;
  std::unique_ptr<LoginItemPreferences> any;
  std::unique_ptr<LoginItemPreferences> current;
  AutoStarter starter;
};

TEST_P(AutoStarterRun, AddItemRegistersEachPathHidden) {
  EXPECT_EQ(starter.Run({"--AddItem", kAgent, kHost}), 0);
  EXPECT_EQ(Items(), (std::vector<LoginItemRecord>{{kAgent, true}, {kHost, true}}));
  // Added again: each replaced, still one of each.
  starter.Run({"--AddItem", kAgent, kHost});
  EXPECT_EQ(Items(), (std::vector<LoginItemRecord>{{kAgent, true}, {kHost, true}}));
  EXPECT_EQ(current->Items().size(), 0u);
}

TEST_P(AutoStarterRun, FirstArgumentInAnotherLetterCaseDoesNothing) {
  starter.Run({"--additem", kAgent});
  starter.Run({"--ADDITEM", kAgent});
  EXPECT_TRUE(Items().empty());
  starter.Run({"--AddItem", kAgent});
  starter.Run({"--removeitem", kAgent});
  EXPECT_EQ(Items().size(), 1u);
}

TEST_P(AutoStarterRun, PathRegisteredTwiceKeepsTwoEntriesOnAdd) {
  starter.AddLoginItemWithPropertiesToUser(User::Any, kAgent, false);
  starter.AddLoginItemWithPropertiesToUser(User::Any, kHost, true);
  starter.AddLoginItemWithPropertiesToUser(User::Any, kAgent, false);
  starter.Run({"--AddItem", kAgent});
  EXPECT_EQ(Items(), (std::vector<LoginItemRecord>{{kHost, true}, {kAgent, false}, {kAgent, true}}));
  starter.Run({"--RemoveItem", kAgent});
  EXPECT_EQ(Items(), (std::vector<LoginItemRecord>{{kHost, true}, {kAgent, true}}));
}

TEST_P(AutoStarterRun, RemovingWhatIsNotThereChangesNothing) {
  starter.Run({"--AddItem", kHost});
  EXPECT_EQ(starter.Run({"--RemoveItem", kAgent, "/usr/bin/T_PenBridge/"}), 0);
  EXPECT_EQ(Items(), (std::vector<LoginItemRecord>{{kHost, true}}));
  EXPECT_EQ(starter.RemoveLoginItemWithPropertiesToUser(User::Any, kAgent), 0);
}

// A path no entry can hold is an error the caller hears of, for adding and removing alike.
TEST_P(AutoStarterRun, RelativeOrLineBreakPathsAreRefusedWithAnError) {
  for (const char* action : {"--AddItem", "--RemoveItem"}) {
    EXPECT_EQ(starter.Run({action, "T_ActionHost", "/usr/bin/T_Pen\nBridge", kAgent}), 1) << action;
    EXPECT_EQ(starter.Errors(),
              (std::vector<std::string>{"T_ActionHost: not an absolute path",
                                        "/usr/bin/T_Pen\\x0aBridge: a path with a line break or another control character"}))
        << action;
  }
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(starter.Run({"--AddItem", kAgent}), 0);
  EXPECT_TRUE(starter.Errors().empty());
}

// Run through pkexec, the tool accepts the programs installed with it and nothing else.
TEST_P(AutoStarterRun, AsRootOnlyTheSuitesInstalledProgramsAreAccepted) {
  AutoStarter privileged(*any, *current, std::vector<std::string>{kAgent, kHost});
  EXPECT_EQ(privileged.Run({"--AddItem", "/bin/sh", kAgent, "/usr/bin/T_PenBridge2"}), 1);
  EXPECT_EQ(privileged.Errors(), (std::vector<std::string>{
                                     "/bin/sh: not one of the tablet suite's installed programs",
                                     "/usr/bin/T_PenBridge2: not one of the tablet suite's installed programs"}));
  EXPECT_EQ(Items(), (std::vector<LoginItemRecord>{{kAgent, true}}));
  // Without the installation's list nothing is accepted.
  AutoStarter unlisted(*any, *current, std::vector<std::string>{});
  EXPECT_EQ(unlisted.Run({"--RemoveItem", kAgent}), 1);
  EXPECT_EQ(Items().size(), 1u);
}

TEST(LoginItemCommand, TheInstalledProgramsAreReadFromBesideTheTool) {
  TestFolder root;
  root.Write("libexec/suite-programs", "/usr/bin/T_PenBridge\n/usr/bin/T_ActionHost\nrelative\n\n");
  EXPECT_EQ(LoginItemCommand::ReadAllowedPrograms(root.File("libexec/AutoStarter")),
            (std::vector<std::string>{"/usr/bin/T_PenBridge", "/usr/bin/T_ActionHost"}));
  EXPECT_TRUE(LoginItemCommand::ReadAllowedPrograms(root.File("AutoStarter")).empty());
  std::filesystem::remove(root.File("libexec/suite-programs"));
  ASSERT_EQ(::mkfifo(root.File("libexec/suite-programs").c_str(), 0600), 0);
  EXPECT_TRUE(LoginItemCommand::ReadAllowedPrograms(root.File("libexec/AutoStarter")).empty());
}

// Each action changes the system: none lets a second request through without asking.
TEST(PolkitPolicy, EveryActionAsksForTheAdministratorEachTime) {
  const std::string policy = TestFolder::Read(SUITE_DATA_DIR "/polkit/suite.policy.in");
  ASSERT_NE(policy.find("<allow_active>auth_admin</allow_active>"), std::string::npos);
  EXPECT_EQ(policy.find("auth_admin_keep"), std::string::npos);
  EXPECT_EQ(policy.find("<allow_active>yes"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, AutoStarterRun,
    ::testing::Values(Store{"Fake", [](const TestFolder&) { return std::make_unique<FakeLoginItemPreferences>(); }},
                      Store{"XdgAutostart",
                            [](const TestFolder& root) {
                              return std::make_unique<XdgAutostartPreferences>(root.File("etc/xdg/autostart"));
                            }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
