#include "PlistToDBus.h"

#include <gtest/gtest.h>

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QStringList>
#include <limits>

#include "PlistSamples.h"

TEST(PlistToDBusTest, EverySampleSurvivesTheRoundTrip) {
  for (const auto& [name, value] : PlistSamples()) {
    SCOPED_TRACE(name);
    std::optional<QVariant> bus = PlistToDBus(value);
    ASSERT_TRUE(bus.has_value());
    std::optional<PlistValue> back = PlistFromDBus(*bus);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, value);
  }
}

TEST(PlistToDBusTest, UserInformationSurvivesTheRoundTrip) {
  const PlistDict info = PlistSampleDict();
  std::optional<QVariantMap> bus = PlistDictToDBus(info);
  ASSERT_TRUE(bus.has_value());
  std::optional<PlistDict> back = PlistDictFromDBus(QVariant(*bus));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, info);
}

TEST(PlistToDBusTest, IntegersTakeTheNarrowestBusType) {
  // Other programs reading the signal see "i" for what fits, as the numbers are 32-bit.
  EXPECT_EQ(PlistToDBus(PlistValue(305397776))->metaType().id(), QMetaType::Int);
  EXPECT_EQ(PlistToDBus(PlistValue(-1))->metaType().id(), QMetaType::Int);
  EXPECT_EQ(PlistToDBus(PlistValue(int64_t{1} << 31))->metaType().id(), QMetaType::LongLong);
}

TEST(PlistToDBusTest, ValuesWithoutBusFormAreRefused) {
  const std::pair<const char*, PlistValue> cases[] = {
      {"null", PlistValue()},
      {"date", PlistDate{100.0}},
      {"date in an array", PlistArray{1, PlistDate{1.0}}},
      {"null in a dict", PlistDict{{"a", 1}, {"b", PlistValue()}}},
  };
  for (const auto& [name, value] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(PlistToDBus(value).has_value());
    EXPECT_FALSE(PlistDictToDBus(PlistDict{{"k", value}}).has_value());
  }
}

TEST(PlistToDBusTest, NestingIsBoundedBothWays) {
  EXPECT_TRUE(PlistDictToDBus(PlistDict{{"k", NestedArrays(kMaxPlistDBusNesting)}}).has_value());
  EXPECT_FALSE(PlistDictToDBus(PlistDict{{"k", NestedArrays(kMaxPlistDBusNesting + 1)}}).has_value());

  QVariant deep = 7;
  for (int i = 0; i <= kMaxPlistDBusNesting; ++i) deep = QVariant(QVariantList{deep});
  EXPECT_FALSE(PlistDictFromDBus(QVariant(QVariantMap{{"k", deep}})).has_value());
}

TEST(PlistToDBusTest, ReadsWhatOtherSendersUse) {
  const std::pair<QVariant, PlistValue> cases[] = {
      {QVariant::fromValue(QDBusVariant(5)), 5},
      {QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QStringLiteral("x"))))), "x"},
      {QVariant(static_cast<uint>(4000000000u)), int64_t{4000000000}},
      {QVariant::fromValue(static_cast<short>(-3)), -3},
      {QVariant::fromValue(static_cast<ushort>(65535)), 65535},
      {QVariant::fromValue(static_cast<uchar>(200)), 200},
      {QVariant(static_cast<qulonglong>(std::numeric_limits<int64_t>::max())), std::numeric_limits<int64_t>::max()},
      {QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")}), PlistArray{"a", "b"}},
      {QVariant(QVariantMap{{QStringLiteral("n"), QVariant::fromValue(QDBusVariant(1))}}), PlistDict{{"n", 1}}},
  };
  for (const auto& [bus, expected] : cases) {
    SCOPED_TRACE(expected.ToXml());
    std::optional<PlistValue> v = PlistFromDBus(bus);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, expected);
  }
}

TEST(PlistToDBusTest, UndecodableValuesAreRefused) {
  const std::pair<const char*, QVariant> cases[] = {
      {"nothing", QVariant()},
      {"object path", QVariant::fromValue(QDBusObjectPath(QStringLiteral("/a")))},
      {"unsigned beyond int64", QVariant(std::numeric_limits<qulonglong>::max())},
      {"object path in a list", QVariant(QVariantList{1, QVariant::fromValue(QDBusObjectPath(QStringLiteral("/a")))})},
      {"object path in a map", QVariant(QVariantMap{{QStringLiteral("p"), QVariant::fromValue(QDBusObjectPath(QStringLiteral("/a")))}})},
  };
  for (const auto& [name, bus] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(PlistFromDBus(bus).has_value());
    EXPECT_FALSE(PlistDictFromDBus(QVariant(QVariantMap{{QStringLiteral("k"), bus}})).has_value());
  }
  EXPECT_FALSE(PlistDictFromDBus(QVariant(QVariantList{})).has_value());
  EXPECT_FALSE(PlistDictFromDBus(QVariant(QStringLiteral("not a dictionary"))).has_value());
}
