#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "JsonLine.h"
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
    std::string text;
    std::string error;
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
      {"1 plug 0x1234 0x10 0x100\n2 plug 0x1234 0x20 256\n", "line 2: location 0x100 is already plugged"},
      {"display 0 0 1e12 1080\n", "line 1: bad display rectangle"},
      {"display 0 0 nan 1080\n", "line 1: bad display rectangle"},
      {"pointer 10 -3000000000\n", "line 1: pointer needs X Y"},
      {"1 pointer inf 0\n", "line 1: pointer needs X Y"},
      {"1 displays 0 0 1920 4294967296\n", "line 1: displays needs X Y W H [X Y W H ...]"},
      {"inf wake\n", "line 1: bad time 'inf'"},
      {"1 wake\n1e300 wake\n", "line 2: bad time '1e300'"},
      {"1 fly" + std::string(5000, 'y') + "\n", "line 1: unknown command 'flyyyyyyyyyyyyyyyyyyyyyy...'"},
      {"1 pen 0x100 " + std::string(300, '0') + "\n", "line 1: bad report byte '000000000000000000000000...'"},
      {std::string("1 fl\0y\n", 7), "line 1: unknown command 'fl\\x00y'"},
      {"1 fly\x1b[2J\\'\xc3\xa9\n", "line 1: unknown command 'fly\\x1b[2J\\x5c\\x27\\xc3\\xa9'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Trace::Parse(c.text, error).has_value()) << c.text;
    EXPECT_EQ(error, c.error) << c.text.substr(0, 80);
  }
}

TEST(ReplayTrace, AnUnpluggedLocationCanBePluggedAgain) {
  std::string error;
  EXPECT_TRUE(Trace::Parse("1 plug 0x1234 0x10 0x100\n2 unplug 0x100\n3 plug 0x1234 0x20 0x100\n", error)) << error;
}

TEST(ReplayJson, TextThatIsNotUtf8IsEscapedNeverCopied) {
  struct Case {
    std::string text, json;
  } cases[] = {
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x96\x8a", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x96\x8a\""},
      {"a\xff" "b", "\"a\\ufffdb\""},
      {"\xc3", "\"\\ufffd\""},                      // cut short
      {"\xc0\xaf", "\"\\ufffd\\ufffd\""},           // overlong '/'
      {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},  // a surrogate
      {"\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},  // beyond U+10FFFF
      {"\x01\"\\", "\"\\u0001\\\"\\\\\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonLine::Quote(c.text), c.json);
}

TEST(ReplayJson, ANotificationWithBytesThatAreNotUtf8StillGivesJson) {
  std::string error;
  auto trace = Trace::Parse("1 notify T_Anything Name=\xff\xfeok\n", error);
  ASSERT_TRUE(trace) << error;
  TestFolder root;
  root.CopyShippedData();
  std::ostringstream out;
  Replay(root.Path(), out).Run(*trace);
  EXPECT_NE(out.str().find("\"userInfo\":{\"Name\":\"\\ufffd\\ufffdok\"}"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find('\xff'), std::string::npos);
}

TEST(ReplayRoot, AnExistingTreeReportsOnlyTheFilesWrittenDuringTheRun) {
  TestFolder root;
  root.CopyShippedData();
  std::string error;
  auto trace = Trace::Parse("0.2 plug 0x1234 0x0010 0x100\n", error);
  ASSERT_TRUE(trace) << error;
  std::ostringstream first, second;
  Replay(root.Path(), first).Run(*trace);
  EXPECT_NE(first.str().find("User/Pen.xml"), std::string::npos);
  Replay(root.Path(), second).Run(*trace);
  EXPECT_EQ(second.str().find("\"kind\":\"save\""), std::string::npos) << second.str();
}

TEST(ReplayProgram, AFolderAsTraceIsAnErrorLikeAMissingFile) {
  TestFolder folder;
  for (const std::string& trace : {folder.Path(), folder.File("missing.trace")}) {
    const std::string command = std::string(SUITE_BIN_DIR) + "/tablet-replay '" + trace + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << trace;
    EXPECT_EQ(WEXITSTATUS(status), 2) << trace;
  }
}

// What the settings files' readers refuse, the replay tool refuses too, at once: the bounded
// run stands for a tool that would otherwise block or fill the memory.
TEST(ReplayProgram, OnlyARegularFileOfBoundedSizeIsReadAndItsBytesAreShownEscaped) {
  TestFolder folder;
  ASSERT_EQ(::mkfifo(folder.File("fifo.trace").c_str(), 0600), 0);
  const std::string nul = folder.Write("nul.trace", std::string("1 wa\0ke\n", 8));
  struct Case {
    std::string trace;
    std::string said;
  } cases[] = {
      {folder.File("fifo.trace"), folder.File("fifo.trace") + " is not a regular file"},
      {"/dev/zero", "/dev/zero is not a regular file"},
      {nul, nul + ": line 1: unknown command 'wa\\x00ke'"},
  };
  for (const auto& c : cases) {
    const std::string command =
        "timeout 60 " + std::string(SUITE_BIN_DIR) + "/tablet-replay '" + c.trace + "' 2>&1 >/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[256];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) said.append(buffer, n);
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << c.trace;
    EXPECT_EQ(WEXITSTATUS(status), 2) << c.trace;
    EXPECT_EQ(said, "tablet-replay: " + c.said + "\n");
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
