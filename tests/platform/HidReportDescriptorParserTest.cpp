#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DecodeInputReport.h"
#include "DescriptorFixture.h"
#include "HidReportDescriptorParser.h"

namespace {

using Bytes = std::vector<uint8_t>;

HidReportDescriptor Parse(const Bytes& bytes, uint32_t firstCookie = 1) {
  return HidReportDescriptorParser::Parse(bytes, firstCookie);
}

size_t CountElements(const std::vector<HidElement>& elements) {
  size_t n = 0;
  for (const HidElement& e : elements) n += 1 + CountElements(e.children);
  return n;
}

struct TabletCase {
  const char* file;
  std::vector<uint32_t> reportIDs;
};

class TabletDescriptorTest : public ::testing::TestWithParam<TabletCase> {};

// The shape the agent looks for: digitizer application collection, one 0xEE collection per
// report, and in it element position k (1..7) carrying raw byte k of that report.
TEST_P(TabletDescriptorTest, GivesOneCollectionPerReportWithEightElements) {
  const TabletCase& c = GetParam();
  HidReportDescriptor d = Parse(LoadDescriptor(c.file));
  EXPECT_EQ(d.fault, "");
  EXPECT_TRUE(d.usesReportIDs);
  ASSERT_EQ(d.elements.size(), 1u);
  const HidElement& app = d.elements[0];
  EXPECT_EQ(app.usagePage, 0x0Du);
  EXPECT_EQ(app.usage, 0x01u);
  EXPECT_EQ(app.cookie, 1u);
  ASSERT_EQ(app.children.size(), c.reportIDs.size());
  uint32_t cookie = 2;
  for (size_t r = 0; r < c.reportIDs.size(); ++r) {
    const HidElement& report = app.children[r];
    EXPECT_EQ(report.usage, 0xEEu);
    EXPECT_EQ(report.cookie, cookie++);
    ASSERT_EQ(report.children.size(), 8u);
    EXPECT_FALSE(report.children[0].hasUsage);  // the pad byte
    for (size_t k = 0; k < 8; ++k) {
      const HidElement& e = report.children[k];
      EXPECT_EQ(e.cookie, cookie++);
      EXPECT_TRUE(e.hasReportID);
      EXPECT_EQ(e.reportID, c.reportIDs[r]);
      if (k > 0) {
        EXPECT_TRUE(e.hasUsage);
        EXPECT_EQ(e.usagePage, 0xFF00u);
        EXPECT_EQ(e.usage, k);
      }
    }
    const HidInputReport* layout = d.InputReport(static_cast<uint8_t>(c.reportIDs[r]));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->bitLength, 64u);
    ASSERT_EQ(layout->fields.size(), 8u);
    EXPECT_EQ(layout->fields[3].bitOffset, 24u);
    EXPECT_EQ(layout->fields[3].cookie, report.children[3].cookie);
  }
  EXPECT_EQ(d.nextCookie, cookie);
  EXPECT_EQ(d.MaxReportBytes(), 9u);
  EXPECT_EQ(d.MaxFieldsPerReport(), 8u);
}

INSTANTIATE_TEST_SUITE_P(MadeUpTablets, TabletDescriptorTest,
                         ::testing::Values(TabletCase{"tablet-1234-0010.hex", {2, 3, 4, 6}},
                                           TabletCase{"tablet-1234-0020.hex", {2, 3, 6}}));

TEST(HidReportDescriptorParser, CookiesAreStableAndStartWhereAsked) {
  const Bytes bytes = LoadDescriptor("tablet-1234-0010.hex");
  HidReportDescriptor a = Parse(bytes);
  HidReportDescriptor b = Parse(bytes);
  HidReportDescriptor shifted = Parse(bytes, 100);
  EXPECT_EQ(a.elements[0].children[1].children[4].cookie, b.elements[0].children[1].children[4].cookie);
  EXPECT_EQ(shifted.elements[0].cookie, 100u);
  EXPECT_EQ(shifted.elements[0].children[1].children[4].cookie, a.elements[0].children[1].children[4].cookie + 99);
  EXPECT_EQ(shifted.nextCookie, a.nextCookie + 99);
}

TEST(HidReportDescriptorParser, TabletPenReportBecomesCookieValuePairs) {
  HidReportDescriptor d = Parse(LoadDescriptor("tablet-1234-0010.hex"));
  const Bytes report = {0x02, 0x00, 0x81, 0x34, 0x12, 0x78, 0x56, 0xFF, 0xFF};
  std::vector<HidValue> out(16);
  ASSERT_EQ(DecodeInputReport(d, report, out), 8u);
  const HidElement& pen = d.elements[0].children[0];
  for (size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(out[k].cookie, pen.children[k].cookie);
    EXPECT_EQ(out[k].value, report[k + 1]) << "position " << k;
  }
  // The same bytes under the board's ID go to the board's cookies.
  Bytes board = report;
  board[0] = 0x03;
  ASSERT_EQ(DecodeInputReport(d, board, out), 8u);
  EXPECT_EQ(out[1].cookie, d.elements[0].children[1].children[1].cookie);
}

// A compact descriptor with bit fields, a signed axis and no report IDs.
const Bytes kBitFields = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01,  // Generic Desktop, Mouse, Collection (Application)
    0x05, 0x09, 0x19, 0x01, 0x29, 0x05,  // Buttons 1..5
    0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x05, 0x81, 0x02,  // 5 x 1 bit
    0x75, 0x03, 0x95, 0x01, 0x81, 0x03,  // 3 bit pad
    0x05, 0x01, 0x09, 0x30, 0x09, 0x31,  // X, Y
    0x16, 0x01, 0x80, 0x26, 0xFF, 0x7F, 0x75, 0x10, 0x95, 0x02, 0x81, 0x06,  // 2 x 16 bit signed
    0x09, 0x38, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x01, 0x81, 0x06,  // wheel, 8 bit signed
    0xC0};

struct DecodeCase {
  const char* what;
  Bytes report;
  std::vector<int32_t> values;  // in field order; fewer when the report is short
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, ReadsEveryFieldThatIsThere) {
  const DecodeCase& c = GetParam();
  HidReportDescriptor d = Parse(kBitFields);
  ASSERT_EQ(d.fault, "");
  EXPECT_FALSE(d.usesReportIDs);
  std::vector<HidValue> out(16);
  const size_t n = DecodeInputReport(d, c.report, out);
  ASSERT_EQ(n, c.values.size());
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(out[i].value, c.values[i]) << c.what << " field " << i;
}

INSTANTIATE_TEST_SUITE_P(
    BitFields, DecodeTest,
    ::testing::Values(DecodeCase{"buttons 1 and 3, pad, x -2, y 300, wheel -1",
                                 {0xE5, 0xFE, 0xFF, 0x2C, 0x01, 0xFF},
                                 {1, 0, 1, 0, 0, 7, -2, 300, -1}},
                      DecodeCase{"all buttons, x 32767, y -32767, wheel 127",
                                 {0x1F, 0xFF, 0x7F, 0x01, 0x80, 0x7F},
                                 {1, 1, 1, 1, 1, 0, 32767, -32767, 127}},
                      DecodeCase{"short report: the fields past its end are left out",
                                 {0x02, 0x10, 0x00},
                                 {0, 1, 0, 0, 0, 0, 16}},
                      DecodeCase{"empty report", {}, {}}));

TEST(DecodeInputReport, UnknownReportIDGivesNothingAndOutputIsBounded) {
  HidReportDescriptor d = Parse(LoadDescriptor("tablet-1234-0010.hex"));
  std::vector<HidValue> out(16);
  EXPECT_EQ(DecodeInputReport(d, Bytes{0x05, 1, 2, 3, 4, 5, 6, 7, 8}, out), 0u);
  EXPECT_EQ(DecodeInputReport(d, Bytes{}, out), 0u);
  std::vector<HidValue> small(3);
  EXPECT_EQ(DecodeInputReport(d, Bytes{0x02, 1, 2, 3, 4, 5, 6, 7, 8}, small), 3u);
  EXPECT_EQ(small[2].value, 3);
}

TEST(HidReportDescriptorParser, UsagesRepeatTheLastAndTakeTheirOwnPage) {
  const Bytes bytes = {
      0x05, 0x01, 0x09, 0x00, 0xA1, 0x01,  // Generic Desktop, Collection (Application)
      0x09, 0x30, 0x0B, 0x38, 0x02, 0x0C, 0x00,  // X, then Consumer AC Pan as an extended usage
      0x75, 0x08, 0x95, 0x03, 0x81, 0x02,  // three values
      0xC0};
  HidReportDescriptor d = Parse(bytes);
  ASSERT_EQ(d.fault, "");
  ASSERT_EQ(d.elements.size(), 1u);
  const auto& fields = d.elements[0].children;
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].usagePage, 0x01u);
  EXPECT_EQ(fields[0].usage, 0x30u);
  EXPECT_EQ(fields[1].usagePage, 0x0Cu);
  EXPECT_EQ(fields[1].usage, 0x238u);
  EXPECT_EQ(fields[2].usage, 0x238u);  // the last usage goes on
  EXPECT_FALSE(d.elements[0].hasReportID);
  EXPECT_EQ(fields[0].reportID, 0u);
}

TEST(HidReportDescriptorParser, PushAndPopRestoreTheGlobalState) {
  const Bytes bytes = {
      0x85, 0x01, 0x75, 0x08, 0x95, 0x01, 0x09, 0x01,  // report 1, 8 bit x 1
      0xA4,  // Push
      0x85, 0x02, 0x75, 0x10, 0x09, 0x01, 0x81, 0x02,  // report 2: 16 bit
      0xB4,  // Pop
      0x09, 0x01, 0x81, 0x02,  // report 1 again: 8 bit
  };
  HidReportDescriptor d = Parse(bytes);
  ASSERT_EQ(d.fault, "");
  ASSERT_NE(d.InputReport(2), nullptr);
  ASSERT_NE(d.InputReport(1), nullptr);
  EXPECT_EQ(d.InputReport(2)->bitLength, 16u);
  EXPECT_EQ(d.InputReport(1)->bitLength, 8u);
}

struct MalformedCase {
  const char* what;
  Bytes bytes;
  size_t elements;  // elements kept from before the fault
  bool faulty;
};

class MalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedTest, StopsCleanlyAndSaysSo) {
  const MalformedCase& c = GetParam();
  // A heap copy of exactly the given size, so that a read past its end is caught.
  auto* copy = new uint8_t[c.bytes.size() ? c.bytes.size() : 1];
  std::copy(c.bytes.begin(), c.bytes.end(), copy);
  HidReportDescriptor d = HidReportDescriptorParser::Parse({copy, c.bytes.size()});
  delete[] copy;
  EXPECT_EQ(!d.fault.empty(), c.faulty) << c.what << ": " << d.fault;
  EXPECT_EQ(CountElements(d.elements), c.elements) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Descriptors, MalformedTest,
    ::testing::Values(
        MalformedCase{"truncated two-byte item", {0x75, 0x08, 0x95, 0x02, 0x81, 0x02, 0x26, 0xFF}, 2, true},
        MalformedCase{"truncated four-byte item", {0x75, 0x08, 0x95, 0x01, 0x81, 0x02, 0x27, 0x01, 0x02}, 1, true},
        MalformedCase{"long item skipped whole", {0xFE, 0x02, 0x10, 0xAA, 0xBB, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02}, 1, false},
        MalformedCase{"long item longer than the descriptor", {0x75, 0x08, 0x95, 0x01, 0x81, 0x02, 0xFE, 0xFF, 0x10, 0x00}, 1, true},
        MalformedCase{"long item without its header", {0xFE, 0x01}, 0, true},
        MalformedCase{"absurd report count", {0x75, 0x08, 0x97, 0xFF, 0xFF, 0xFF, 0x7F, 0x81, 0x02}, 0, true},
        MalformedCase{"absurd report size", {0x77, 0x00, 0x00, 0x01, 0x00, 0x95, 0x01, 0x81, 0x02}, 0, true},
        MalformedCase{"report too long in total", {0x75, 0x20, 0x96, 0x00, 0x10, 0x81, 0x02, 0x81, 0x02}, 4096, true},
        MalformedCase{"report ID 0", {0x85, 0x00, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02}, 0, true},
        MalformedCase{"end collection without collection", {0xC0, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02}, 0, true},
        MalformedCase{"collection never closed", {0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02}, 2, true},
        MalformedCase{"pop without push", {0xB4}, 0, true},
        MalformedCase{"empty descriptor", {}, 0, false}));

TEST(HidReportDescriptorParser, DeepNestingAndManyPushesAreBounded) {
  Bytes deep;
  for (int i = 0; i < 1000; ++i) deep.insert(deep.end(), {0xA1, 0x02});
  HidReportDescriptor d = Parse(deep);
  EXPECT_FALSE(d.fault.empty());
  EXPECT_EQ(CountElements(d.elements), 64u);

  Bytes pushes(100, 0xA4);
  EXPECT_FALSE(Parse(pushes).fault.empty());
}

TEST(HidReportDescriptorParser, ElementCountIsBounded) {
  // 8192 elements at most however many inputs repeat a count of 4096.
  Bytes bytes = {0x75, 0x01, 0x96, 0x00, 0x10};
  for (int i = 0; i < 4; ++i) bytes.insert(bytes.end(), {0x81, 0x02});
  HidReportDescriptor d = Parse(bytes);
  EXPECT_FALSE(d.fault.empty());
  EXPECT_EQ(CountElements(d.elements), 8192u);
}

// Every cut of a good descriptor, and a run of pseudo-random ones, parse without fault
// escaping: no crash, no read past the end (the sanitizers watch), a result either way.
TEST(HidReportDescriptorParser, AnyBytesAreSafe) {
  const Bytes good = LoadDescriptor("tablet-1234-0010.hex");
  std::vector<HidValue> out(64);
  for (size_t cut = 0; cut <= good.size(); ++cut) {
    Bytes part(good.begin(), good.begin() + static_cast<ptrdiff_t>(cut));
    HidReportDescriptor d = Parse(part);
    DecodeInputReport(d, Bytes{0x02, 1, 2, 3}, out);
  }
  uint32_t seed = 12345;
  for (int run = 0; run < 300; ++run) {
    Bytes noise(static_cast<size_t>(run % 97));
    for (uint8_t& b : noise) {
      seed = seed * 1664525u + 1013904223u;
      b = static_cast<uint8_t>(seed >> 24);
    }
    HidReportDescriptor d = Parse(noise);
    Bytes report(noise.begin(), noise.begin() + static_cast<ptrdiff_t>(noise.size() / 3));
    DecodeInputReport(d, report, out);
  }
}

}  // namespace
