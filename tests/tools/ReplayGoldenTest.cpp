#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "Replay.h"
#include "TestFolder.h"
#include "Trace.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string RunTrace(const std::string& tracePath) {
  TestFolder root;
  root.CopyShippedData();
  std::string error;
  auto trace = Trace::Parse(TestFolder::Read(tracePath), error);
  EXPECT_TRUE(trace.has_value()) << error;
  if (!trace) return {};
  std::ostringstream out;
  Replay(root.Path(), out).Run(*trace);
  return out.str();
}

}  // namespace

// Every shipped trace gives exactly its reviewed expected output.
TEST(ReplayGolden, ShippedTracesGiveTheirExpectedOutput) {
  int traces = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SUITE_DATA_DIR "/traces")) {
    if (entry.path().extension() != ".trace") continue;
    ++traces;
    std::filesystem::path expected = entry.path();
    expected.replace_extension(".expected");
    ASSERT_TRUE(std::filesystem::exists(expected)) << expected;
    std::vector<std::string> want = Lines(TestFolder::Read(expected.string()));
    std::vector<std::string> got = Lines(RunTrace(entry.path().string()));
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
      std::string w = i < want.size() ? want[i] : "(nothing)";
      std::string g = i < got.size() ? got[i] : "(nothing)";
      ASSERT_EQ(g, w) << entry.path().filename() << " line " << i + 1;
    }
  }
  EXPECT_GE(traces, 10);
}

TEST(ReplayTrace, MalformedLinesNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"display 0 0 0 10\n", "line 1: bad display rectangle"},
      {"1 plug 0x1234 0x10\n", "line 1: plug needs VENDOR PRODUCT LOCATION [nohid]"},
      {"# c\n\n2 wake\n1 wake\n", "line 4: time goes backwards"},
      {"1 pen 0x100 80 zz\n", "line 1: bad report byte 'zz'"},
      {"1 front app 'ABC'\n", "line 1: front needs IDENTIFIER CREATOR or none"},
      {"1 wake\nfront none\n", "line 2: expected a time, found 'front'"},
      {"1 notify X =3\n", "line 1: expected KEY=VALUE, found '=3'"},
      {"1 fly\n", "line 1: unknown command 'fly'"},
      {"1 plug 0x1234 0x10000 1\n", "line 1: bad product"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Trace::Parse(c.text, error).has_value()) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(ReplayTrace, ParsesEveryCommand) {
  std::string error;
  auto trace = Trace::Parse(
      "display 0 0 1280 1024\ndisplay -1280 0 1280 1024\npointer 10 20\nfront com.example.A 'ABCD'\n"
      "0.5 plug 0x1234 16 0x100 nohid\n1 pen 0x100 80 01 02\n1 notify T_NivoCenter_SetDevice Device=305397776 "
      "Name=x\n1.5 clipboard  two words  # comment\n2 displays 0 0 800 600 800 0 800 600\n3 front none\n",
      error);
  ASSERT_TRUE(trace) << error;
  EXPECT_EQ(trace->displays.size(), 2u);
  EXPECT_EQ(trace->frontCreator, 0x41424344u);
  ASSERT_EQ(trace->commands.size(), 6u);
  EXPECT_FALSE(trace->commands[0].hid);
  EXPECT_EQ(trace->commands[1].bytes, (std::vector<uint8_t>{0x80, 0x01, 0x02}));
  EXPECT_EQ(trace->commands[2].userInfo.at("Device").IntValue(), 305397776);
  EXPECT_EQ(trace->commands[2].userInfo.at("Name").StringValue(), "x");
  EXPECT_EQ(trace->commands[3].text, "two words");
  EXPECT_EQ(trace->commands[4].displays.size(), 2u);
  EXPECT_EQ(trace->commands[5].kind, TraceCommand::Kind::FrontNone);
}
