#include "PlistToSdBus.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "PlistSamples.h"
#include "PrivateBus.h"
#include "QtTestApp.h"
#include "SdBusHandles.h"

namespace {

// Messages are made on a connection to a private bus and read back once sealed, as a
// receiver would read them; nothing is sent.
class PlistToSdBusTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureQtApp();
    privateBus_ = new PrivateBus();
    sd_bus* raw = nullptr;
    ASSERT_GE(sd_bus_new(&raw), 0);
    connection_ = new SdBus(raw);
    ASSERT_TRUE(privateBus_->Started());
    ASSERT_GE(sd_bus_set_address(raw, privateBus_->Address().toStdString().c_str()), 0);
    ASSERT_GE(sd_bus_set_bus_client(raw, 1), 0);
    ASSERT_GE(sd_bus_start(raw), 0);
  }
  static void TearDownTestSuite() {
    delete connection_;
    delete privateBus_;
  }

  static SdBusMessage NewMessage() {
    sd_bus_message* m = nullptr;
    EXPECT_GE(sd_bus_message_new_signal(connection_->get(), &m, "/a", "a.b", "C"), 0);
    return SdBusMessage(m);
  }
  // Seals the message and moves to its start, as received.
  static void Seal(sd_bus_message* m) {
    static uint64_t cookie = 0;
    ASSERT_GE(sd_bus_message_seal(m, ++cookie, 0), 0);
    ASSERT_GE(sd_bus_message_rewind(m, 1), 0);
  }
  static std::optional<PlistDict> RoundTrip(const PlistDict& dict) {
    SdBusMessage m = NewMessage();
    if (!AppendPlistDict(m.get(), dict)) return std::nullopt;
    Seal(m.get());
    return ReadPlistDict(m.get());
  }
  // A message of one a{sv} entry "k" whose variant the caller appends with the sd-bus
  // format string.
  template <typename... Args>
  static SdBusMessage OneEntry(const char* format, Args... args) {
    SdBusMessage m = NewMessage();
    EXPECT_GE(sd_bus_message_open_container(m.get(), 'a', "{sv}"), 0);
    EXPECT_GE(sd_bus_message_open_container(m.get(), 'e', "sv"), 0);
    EXPECT_GE(sd_bus_message_append(m.get(), "s", "k"), 0);
    EXPECT_GE(sd_bus_message_append(m.get(), format, args...), 0);
    EXPECT_GE(sd_bus_message_close_container(m.get()), 0);
    EXPECT_GE(sd_bus_message_close_container(m.get()), 0);
    Seal(m.get());
    return m;
  }

  static PrivateBus* privateBus_;
  static SdBus* connection_;
};
PrivateBus* PlistToSdBusTest::privateBus_ = nullptr;
SdBus* PlistToSdBusTest::connection_ = nullptr;

TEST_F(PlistToSdBusTest, EverySampleSurvivesTheRoundTrip) {
  for (const auto& [name, value] : PlistSamples()) {
    SCOPED_TRACE(name);
    std::optional<PlistDict> back = RoundTrip(PlistDict{{"k", value}});
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, (PlistDict{{"k", value}}));
  }
  EXPECT_EQ(RoundTrip(PlistSampleDict()), PlistSampleDict());
  EXPECT_EQ(RoundTrip(PlistDict{}), PlistDict{});
}

TEST_F(PlistToSdBusTest, IntegersTakeTheNarrowestBusType) {
  // Other programs reading the signal see "i" for what fits, as the numbers are 32-bit.
  const std::pair<PlistValue, const char*> cases[] = {
      {305397776, "i"}, {-1, "i"}, {int64_t{1} << 31, "x"}, {true, "b"}, {0.5, "d"}, {PlistData{1}, "ay"},
      {PlistArray{}, "av"}, {PlistDict{}, "a{sv}"}, {"s", "s"}};
  for (const auto& [value, signature] : cases) {
    SCOPED_TRACE(signature);
    SdBusMessage m = NewMessage();
    ASSERT_TRUE(AppendPlistDict(m.get(), PlistDict{{"k", value}}));
    Seal(m.get());
    char type = 0;
    const char* contents = nullptr;
    ASSERT_GT(sd_bus_message_enter_container(m.get(), 'a', "{sv}"), 0);
    ASSERT_GT(sd_bus_message_enter_container(m.get(), 'e', "sv"), 0);
    ASSERT_GE(sd_bus_message_skip(m.get(), "s"), 0);
    ASSERT_GT(sd_bus_message_peek_type(m.get(), &type, &contents), 0);
    EXPECT_EQ(type, 'v');
    EXPECT_STREQ(contents, signature);
  }
}

TEST_F(PlistToSdBusTest, ValuesWithoutBusFormAreRefused) {
  const std::pair<const char*, PlistValue> cases[] = {
      {"null", PlistValue()},
      {"date", PlistDate{100.0}},
      {"date in an array", PlistArray{1, PlistDate{1.0}}},
      {"null in a dict", PlistDict{{"a", 1}, {"b", PlistValue()}}},
      {"NUL in a string", std::string("a\0b", 3)},
      {"invalid UTF-8", "\xff"},
  };
  for (const auto& [name, value] : cases) {
    SCOPED_TRACE(name);
    SdBusMessage m = NewMessage();
    EXPECT_FALSE(AppendPlistDict(m.get(), PlistDict{{"k", value}}));
  }
  SdBusMessage m = NewMessage();
  EXPECT_FALSE(AppendPlistDict(m.get(), PlistDict{{std::string("a\0b", 3), 1}}));
}

TEST_F(PlistToSdBusTest, NestingIsBoundedBothWays) {
  EXPECT_TRUE(RoundTrip(PlistDict{{"k", NestedArrays(kMaxPlistDBusNesting)}}).has_value());
  SdBusMessage m = NewMessage();
  EXPECT_FALSE(AppendPlistDict(m.get(), PlistDict{{"k", NestedArrays(kMaxPlistDBusNesting + 1)}}));

  // Read side: one level more than we would send, as another sender might.
  SdBusMessage deep = NewMessage();
  sd_bus_message* d = deep.get();
  ASSERT_GE(sd_bus_message_open_container(d, 'a', "{sv}"), 0);
  ASSERT_GE(sd_bus_message_open_container(d, 'e', "sv"), 0);
  ASSERT_GE(sd_bus_message_append(d, "s", "k"), 0);
  for (int i = 0; i <= kMaxPlistDBusNesting; ++i) {
    ASSERT_GE(sd_bus_message_open_container(d, 'v', "av"), 0);
    ASSERT_GE(sd_bus_message_open_container(d, 'a', "v"), 0);
  }
  ASSERT_GE(sd_bus_message_append(d, "v", "i", 7), 0);
  for (int i = 0; i <= kMaxPlistDBusNesting; ++i) {
    ASSERT_GE(sd_bus_message_close_container(d), 0);
    ASSERT_GE(sd_bus_message_close_container(d), 0);
  }
  ASSERT_GE(sd_bus_message_close_container(d), 0);
  ASSERT_GE(sd_bus_message_close_container(d), 0);
  Seal(d);
  EXPECT_FALSE(ReadPlistDict(d).has_value());
}

TEST_F(PlistToSdBusTest, ReadsWhatOtherSendersUse) {
  struct Case {
    SdBusMessage message;
    PlistValue expected;
  };
  Case cases[] = {
      {OneEntry("v", "v", "s", "x"), "x"},
      {OneEntry("v", "u", 4000000000u), int64_t{4000000000}},
      {OneEntry("v", "n", static_cast<int16_t>(-3)), -3},
      {OneEntry("v", "q", static_cast<uint16_t>(65535)), 65535},
      {OneEntry("v", "y", static_cast<uint8_t>(200)), 200},
      {OneEntry("v", "t", static_cast<uint64_t>(std::numeric_limits<int64_t>::max())),
       std::numeric_limits<int64_t>::max()},
      {OneEntry("v", "as", 2, "a", "b"), PlistArray{"a", "b"}},
      {OneEntry("v", "ai", 2, 1, 2), PlistArray{1, 2}},
      {OneEntry("v", "a{sv}", 1, "n", "i", 1), PlistDict{{"n", 1}}},
      {OneEntry("v", "a{si}", 1, "n", 1), PlistDict{{"n", 1}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.expected.ToXml());
    std::optional<PlistDict> v = ReadPlistDict(c.message.get());
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, (PlistDict{{"k", c.expected}}));
  }
}

TEST_F(PlistToSdBusTest, UndecodableValuesAreRefused) {
  SdBusMessage cases[] = {
      OneEntry("v", "o", "/a"),
      OneEntry("v", "g", "s"),
      OneEntry("v", "t", std::numeric_limits<uint64_t>::max()),
      OneEntry("v", "av", 2, "i", 1, "o", "/a"),
      OneEntry("v", "a{iv}", 1, 1, "i", 1),
      OneEntry("v", "(ii)", 1, 2),
  };
  for (SdBusMessage& m : cases) EXPECT_FALSE(ReadPlistDict(m.get()).has_value());
  // Not a dictionary at all.
  SdBusMessage list = NewMessage();
  ASSERT_GE(sd_bus_message_append(list.get(), "as", 1, "a"), 0);
  Seal(list.get());
  EXPECT_FALSE(ReadPlistDict(list.get()).has_value());
}

TEST_F(PlistToSdBusTest, MeasuringStopsAtTheLimit) {
  SdBusMessage small = NewMessage();
  ASSERT_TRUE(AppendPlistDict(small.get(), PlistDict{{"k", std::string(1000, 'x')}}));
  Seal(small.get());
  std::optional<size_t> size = MeasurePlistDict(small.get(), 4096);
  ASSERT_TRUE(size.has_value());
  EXPECT_GE(*size, 1000u);
  EXPECT_LE(*size, 1100u);

  PlistDict many;
  for (int i = 0; i < 5000; ++i) many.emplace(std::to_string(i), PlistArray{i, "x"});
  SdBusMessage big = NewMessage();
  ASSERT_TRUE(AppendPlistDict(big.get(), many));
  Seal(big.get());
  EXPECT_EQ(MeasurePlistDict(big.get(), 4096), 4097u);
}

}  // namespace
