#include <gtest/gtest.h>
// The header declares its C functions without C linkage for C++.
extern "C" {
#include <libwacom/libwacom.h>
}

#include <cstdlib>
#include <optional>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GeneratedDocuments.h"
#include "LibwacomDatabase.h"

namespace {

using G = GeneratedDocuments;

// A USB tablet of libwacom's installed database, with what libwacom itself says of it.
struct Known {
  uint16_t vendor = 0, product = 0;
  std::string name;
  int buttons = 0, strips = 0, rings = 0;
  bool layout = false;
  // Its styli as libwacom lists them: pucks apart from pens.
  bool puck = false;
  int puckButtons = 0;
  bool puckWheel = false;
  int penButtons = -1;
};

// The first USB tablet of the database for which wanted holds; the test's own files
// name none, so that no maker's IDs are written down.
std::optional<Known> Pick(const std::function<bool(const Known&)>& wanted) {
  WacomDeviceDatabase* db = libwacom_database_new();
  if (!db) return std::nullopt;
  std::optional<Known> found;
  WacomDevice** list = libwacom_list_devices_from_database(db, nullptr);
  for (WacomDevice** d = list; d && *d && !found; ++d) {
    const WacomMatch** matches = libwacom_get_matches(*d);
    for (const WacomMatch** m = matches; m && *m && !found; ++m) {
      if (libwacom_match_get_bustype(*m) != WBUSTYPE_USB) continue;
      Known k;
      k.vendor = static_cast<uint16_t>(libwacom_match_get_vendor_id(*m));
      k.product = static_cast<uint16_t>(libwacom_match_get_product_id(*m));
      // A USB ID may be listed under several names; the lookup answers the one it finds.
      WacomDevice* byId = libwacom_new_from_usbid(db, k.vendor, k.product, nullptr);
      if (!byId) continue;
      k.name = libwacom_get_name(byId);
      k.buttons = libwacom_get_num_buttons(byId);
      k.strips = libwacom_get_num_strips(byId);
      k.rings = (libwacom_has_ring(byId) ? 1 : 0) + (libwacom_has_ring2(byId) ? 1 : 0);
      k.layout = libwacom_get_layout_filename(byId) != nullptr;
      int count = 0;
      const int* styli = libwacom_get_supported_styli(byId, &count);
      for (int i = 0; styli && i < count; ++i) {
        const WacomStylus* stylus = libwacom_stylus_get_for_id(db, styli[i]);
        if (!stylus) continue;
        if (libwacom_stylus_get_type(stylus) == WSTYLUS_PUCK) {
          k.puck = true;
          k.puckButtons = std::max(k.puckButtons, libwacom_stylus_get_num_buttons(stylus));
          k.puckWheel = k.puckWheel || libwacom_stylus_has_wheel(stylus);
        } else {
          k.penButtons = std::max(k.penButtons, libwacom_stylus_get_num_buttons(stylus));
        }
      }
      libwacom_destroy(byId);
      if (wanted(k)) found = k;
    }
  }
  free(list);
  libwacom_database_destroy(db);
  return found;
}

struct Wanted {
  // Completes the skip message, "the installed database has no ...".
  const char* what;
  std::function<bool(const Known&)> test;
};

class LibwacomDatabaseTest : public ::testing::TestWithParam<Wanted> {};

TEST_P(LibwacomDatabaseTest, DescribesTheTabletAndItsDocumentsFollow) {
  const std::optional<Known> k = Pick(GetParam().test);
  // What is installed differs between machines, so a missing kind of tablet skips the case instead
  // of failing it.
  if (!k) GTEST_SKIP() << "the installed database has no " << GetParam().what;
  LibwacomDatabase db;
  ASSERT_TRUE(db.Loaded());

  KernelTabletFacts facts;
  facts.vendorID = k->vendor;
  facts.productID = k->product;
  // A placeholder that Describe has to replace with libwacom's name, as checked below.
  facts.name = "evdev name";
  facts.width = 15200;
  facts.height = 9500;
  ASSERT_TRUE(db.Describe(k->vendor, k->product, facts)) << k->name;
  EXPECT_TRUE(facts.knownToLibwacom);
  EXPECT_EQ(facts.name, k->name);
  EXPECT_EQ(facts.padButtons, k->buttons) << k->name;
  EXPECT_EQ(facts.strips, k->strips) << k->name;
  EXPECT_EQ(facts.rings, k->rings) << k->name;
  EXPECT_EQ(!facts.layoutPicture.empty(), k->layout) << k->name;
  if (k->layout) {
    EXPECT_TRUE(std::filesystem::exists(facts.layoutPicture)) << facts.layoutPicture;
  }
  EXPECT_EQ(db.PadButtonCodes(k->vendor, k->product).size(), static_cast<size_t>(k->buttons));

  TestFolder folder;
  ASSERT_TRUE(KernelTabletDocuments::Generate(facts, G::Templates(), folder.Path())) << k->name;
  EXPECT_EQ(G::Int(G::Root(folder, "Pen.xml"), "RawDataType"), 2);
  // The pen document has one entry more than the pen has side buttons: with two of them, the
  // indexes are 1, 2 and 3.
  EXPECT_EQ(G::Indexes(G::Root(folder, "Pen.xml"), "PenButton"), G::OneTo(1 + facts.penButtons)) << k->name;
  // A tablet with no buttons, strips or rings must get no Board.xml at all, not an empty one.
  const bool pad = k->buttons + k->strips + k->rings > 0;
  ASSERT_EQ(std::filesystem::exists(folder.File("Board.xml")), pad) << k->name;
  if (pad) {
    const PlistDict board = G::Root(folder, "Board.xml");
    // The document stops at 16 buttons and at two each of strips and rings, while the facts above
    // keep the full counts. A pad with 18 buttons would list indexes 1 to 16.
    EXPECT_EQ(G::Indexes(board, "BoardHardButton"), G::OneTo(std::min(k->buttons, 16))) << k->name;
    EXPECT_EQ(G::Count(board, "ScrollTypeArray"), static_cast<size_t>(std::min(k->strips, 2) + std::min(k->rings, 2)))
        << k->name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    PickedAtRunTime, LibwacomDatabaseTest,
    ::testing::Values(Wanted{"pen-only tablet",
                             [](const Known& k) { return k.buttons == 0 && k.strips == 0 && k.rings == 0; }},
                      Wanted{"tablet with a ring", [](const Known& k) { return k.rings > 0 && k.buttons > 0; }},
                      Wanted{"tablet with strips", [](const Known& k) { return k.strips > 0; }},
                      Wanted{"tablet with a layout picture", [](const Known& k) { return k.layout; }}),
    [](const ::testing::TestParamInfo<Wanted>& info) { return "Case" + std::to_string(info.index); });

TEST(LibwacomDatabase, ATabletWithAPuckGetsItsTabletMouseAndItsDocument) {
  const std::optional<Known> k = Pick([](const Known& t) { return t.puck && t.puckButtons > 0; });
  if (!k) GTEST_SKIP() << "the installed database has no tablet with a puck";
  LibwacomDatabase db;
  KernelTabletFacts facts;
  facts.name = "evdev name";
  facts.width = 15200;
  facts.height = 9500;
  ASSERT_TRUE(db.Describe(k->vendor, k->product, facts)) << k->name;
  EXPECT_TRUE(facts.tmouse) << k->name;
  EXPECT_EQ(facts.tmouseButtons, std::min(k->puckButtons, 7)) << k->name;
  EXPECT_EQ(facts.tmouseVerticalWheel, k->puckWheel) << k->name;
  // The puck's buttons are not the pen's.
  if (k->penButtons >= 0) {
    EXPECT_EQ(facts.penButtons, k->penButtons) << k->name;
  }

  TestFolder folder;
  ASSERT_TRUE(KernelTabletDocuments::Generate(facts, G::Templates(), folder.Path())) << k->name;
  const PlistDict tmouse = G::Root(folder, "TMouse.xml");
  EXPECT_EQ(G::Int(tmouse, "RawDataType"), 1) << k->name;
  EXPECT_EQ(G::Indexes(tmouse, "TMouseButton"), G::OneTo(facts.tmouseButtons)) << k->name;
  EXPECT_EQ(G::Indexes(tmouse, "TMouseVerticalScroll").size(), k->puckWheel ? 2u : 0u) << k->name;
  const auto templateFile = PlistValue::ReadFile(G::Templates() + "/DeviceUI.xml");
  ASSERT_TRUE(templateFile);
  const auto ui = KernelTabletDocuments::MakeDescription(*templateFile, facts);
  ASSERT_TRUE(ui);
  size_t rows = 0;
  for (const PlistValue& b : *ui->Find("Buttons")->AsArray())
    rows += b.Find("Type")->StringValue() == "TMouseButton" && b.Find("UIIndex")->IntValue() >= 201;
  EXPECT_EQ(rows, static_cast<size_t>(facts.tmouseButtons)) << k->name;
}

TEST(LibwacomDatabase, APenOnlyTabletHasNoTabletMouse) {
  const std::optional<Known> k = Pick([](const Known& t) { return !t.puck && t.penButtons >= 0; });
  if (!k) GTEST_SKIP() << "the installed database has no tablet without a puck";
  LibwacomDatabase db;
  KernelTabletFacts facts;
  ASSERT_TRUE(db.Describe(k->vendor, k->product, facts)) << k->name;
  EXPECT_FALSE(facts.tmouse) << k->name;
  EXPECT_EQ(facts.tmouseButtons, 0) << k->name;
}

// Describe must return false and leave the caller's facts as they were, so that what the device
// nodes said still holds.
TEST(LibwacomDatabase, ATabletItDoesNotKnowIsLeftAsTheNodesSayIt) {
  // The suite's made-up vendor: libwacom knows none of its products.
  LibwacomDatabase db;
  KernelTabletFacts facts;
  facts.name = "evdev name";
  facts.padButtons = 3;
  EXPECT_FALSE(db.Describe(0x1234, 0x0042, facts));
  EXPECT_EQ(facts.name, "evdev name");
  EXPECT_EQ(facts.padButtons, 3);
  EXPECT_FALSE(facts.knownToLibwacom);
  EXPECT_TRUE(db.PadButtonCodes(0x1234, 0x0042).empty());
}

}  // namespace
