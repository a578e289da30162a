#include "SenderGate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FakeClock.h"
#include "FakeLog.h"
#include "FakeProcessInspector.h"

namespace {

constexpr uint32_t kUser = 1000;
const std::string kAgent = "/usr/bin/T_PenBridge";

struct GateFixture {
  FakeClock clock;
  FakeLog log;
  FakeProcessInspector processes{kUser};
  int lookups = 0;
  // Every peer pid p runs as the given user; the gate asks the bus through this.
  SenderGate::CredentialsLookup Credentials(std::optional<SenderGate::Credentials> credentials) {
    return [this, credentials] {
      ++lookups;
      return credentials;
    };
  }
};

TEST(SenderGate, HearsOnlyTheProgramOfThisUser) {
  struct Case {
    const char* what;
    std::string program;  // the gate's
    std::string exe;      // the peer's, "" when /proc will not tell
    std::optional<SenderGate::Credentials> credentials;
    bool accepted;
    const char* logged;  // "" when nothing is
  };
  const Case cases[] = {
      {"the agent", kAgent, kAgent, SenderGate::Credentials{42, kUser}, true, ""},
      {"another program", kAgent, "/usr/bin/python3", SenderGate::Credentials{42, kUser}, false,
       "its program is /usr/bin/python3"},
      {"a program named like the agent elsewhere", kAgent, "/tmp/T_PenBridge", SenderGate::Credentials{42, kUser},
       false, "its program is /tmp/T_PenBridge"},
      {"the agent of another user", kAgent, kAgent, SenderGate::Credentials{42, 0}, false, "it runs as user 0"},
      {"a process that is gone", kAgent, "", SenderGate::Credentials{42, kUser}, false, "its program is unknown"},
      {"no credentials", kAgent, kAgent, std::nullopt, false, "the bus does not tell who it is"},
      {"no program to hear", "", kAgent, SenderGate::Credentials{42, kUser}, false, "only ? of this user is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GateFixture f;
    if (!c.exe.empty()) f.processes.SetExecutable(42, c.exe);
    SenderGate gate(f.log, f.clock, f.processes, c.program);
    EXPECT_EQ(gate.Accepts(":1.7", f.Credentials(c.credentials)), c.accepted);
    if (*c.logged) {
      ASSERT_EQ(f.log.Lines().size(), 1u);
      EXPECT_NE(f.log.Lines()[0].text.find(c.logged), std::string::npos) << f.log.Lines()[0].text;
      EXPECT_NE(f.log.Lines()[0].text.find(":1.7"), std::string::npos) << f.log.Lines()[0].text;
    } else {
      EXPECT_TRUE(f.log.Lines().empty());
    }
  }
}

TEST(SenderGate, AFloodFromOnePeerCostsOneLookUpAndOneLine) {
  GateFixture f;
  f.processes.SetExecutable(7, "/usr/bin/impostor");
  f.processes.SetExecutable(8, kAgent);
  SenderGate gate(f.log, f.clock, f.processes, kAgent);
  int heard = 0;
  for (int i = 0; i < 20000; ++i) {
    heard += gate.Accepts(":1.7", f.Credentials(SenderGate::Credentials{7, kUser}));
    heard += gate.Accepts(":1.8", f.Credentials(SenderGate::Credentials{8, kUser}));
  }
  EXPECT_EQ(heard, 20000);
  EXPECT_EQ(f.lookups, 2);
  EXPECT_EQ(f.processes.Lookups(), 2);
  EXPECT_EQ(f.log.Count("not heard from :1.7 (process 7)"), 1u);
  EXPECT_EQ(f.log.Lines().size(), 1u);
}

TEST(SenderGate, ManyPeersAreRememberedAndLoggedWithinBounds) {
  GateFixture f;
  f.processes.SetExecutable(7, "/usr/bin/impostor\nforged line");
  SenderGate gate(f.log, f.clock, f.processes, kAgent);
  constexpr int kPeers = 3000;
  for (int i = 0; i < kPeers; ++i)
    EXPECT_FALSE(gate.Accepts(":1." + std::to_string(100 + i), f.Credentials(SenderGate::Credentials{7, kUser})));
  EXPECT_EQ(f.lookups, kPeers);
  // A few lines, the rest counted; a peer's file name never makes a line of its own.
  EXPECT_LE(f.log.Lines().size(), 5u);
  for (const auto& line : f.log.Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos);
  // The latest peers are remembered, the first ones forgotten.
  gate.Accepts(":1." + std::to_string(100 + kPeers - 1), f.Credentials(SenderGate::Credentials{7, kUser}));
  EXPECT_EQ(f.lookups, kPeers);
  gate.Accepts(":1.100", f.Credentials(SenderGate::Credentials{7, kUser}));
  EXPECT_EQ(f.lookups, kPeers + 1);
}

TEST(SenderGate, AnEmptySenderIsRefusedWithoutAsking) {
  GateFixture f;
  SenderGate gate(f.log, f.clock, f.processes, kAgent);
  EXPECT_FALSE(gate.Accepts("", f.Credentials(SenderGate::Credentials{8, kUser})));
  EXPECT_EQ(f.lookups, 0);
}

}  // namespace
