// Developer tool: writes under ROOT (an installation tree made with --root) the documents the
// agent makes when it first sees a tablet the kernel drives, so that the settings window can be
// looked at with such a tablet. The tablet is either one of libwacom's installed database (with
// a pad and a ring or strips where there is one; IDs picked here, never written down by hand)
// or a made-up one libwacom does not know. Prints the device ID the settings window is told.
//
//   kernel-tablet-documents ROOT libwacom
//   kernel-tablet-documents ROOT made-up VENDOR PRODUCT NAME PAD_BUTTONS RINGS STRIPS [PUCK_BUTTONS]
// A made-up tablet with PUCK_BUTTONS above 0 has a puck of that many buttons and a wheel.
extern "C" {
#include <libwacom/libwacom.h>
}

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "KernelTabletDocuments.h"
#include "LibwacomDatabase.h"
#include "Locations.h"

namespace {

// Units per millimetre of the made-up pen axes, about what the kernel's tablets report.
constexpr int32_t kUnitsPerMillimetre = 100;

// A USB pen tablet of the database with a layout picture, a ring and the most buttons.
std::optional<std::pair<uint16_t, uint16_t>> PickFromLibwacom() {
  WacomDeviceDatabase* db = libwacom_database_new();
  if (!db) return std::nullopt;
  std::optional<std::pair<uint16_t, uint16_t>> best;
  int bestScore = -1;
  WacomDevice** list = libwacom_list_devices_from_database(db, nullptr);
  for (WacomDevice** d = list; d && *d; ++d) {
    for (const WacomMatch** m = libwacom_get_matches(*d); m && *m; ++m) {
      if (libwacom_match_get_bustype(*m) != WBUSTYPE_USB || !libwacom_has_stylus(*d)) continue;
      const int score = (libwacom_get_layout_filename(*d) ? 1000 : 0) + (libwacom_has_ring(*d) ? 100 : 0) +
                        10 * libwacom_get_num_buttons(*d) + libwacom_get_num_strips(*d);
      if (score <= bestScore) continue;
      bestScore = score;
      best = {static_cast<uint16_t>(libwacom_match_get_vendor_id(*m)),
              static_cast<uint16_t>(libwacom_match_get_product_id(*m))};
    }
  }
  free(list);
  libwacom_database_destroy(db);
  return best;
}

bool Generate(const std::string& root, const KernelTabletFacts& facts) {
  const Locations loc = Locations::UnderRoot(root);
  const int32_t id = Locations::DeviceId(facts.vendorID, facts.productID);
  const std::string templates = Locations::FileIn(loc.ShippedDatabaseFolder(), "Templates");
  const bool ok = KernelTabletDocuments::Generate(facts, templates, loc.UserDeviceFolder(id)) &&
                  KernelTabletDocuments::Generate(facts, templates, loc.GeneratedDefaultFolder(id)) &&
                  KernelTabletDocuments::GenerateDescription(facts, Locations::FileIn(templates, "DeviceUI.xml"),
                                                             loc.GeneratedDeviceUIPath(id));
  if (ok) std::printf("%d %s\n", id, facts.name.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[2] : "";
  KernelTabletFacts facts;
  facts.width = 200 * kUnitsPerMillimetre;
  facts.height = 125 * kUnitsPerMillimetre;
  facts.penButtons = 2;
  facts.eraser = true;
  if (argc == 3 && mode == "libwacom") {
    const auto picked = PickFromLibwacom();
    LibwacomDatabase db;
    if (!picked || !db.Describe(picked->first, picked->second, facts)) {
      std::fprintf(stderr, "libwacom's database has no USB tablet\n");
      return 1;
    }
    facts.vendorID = picked->first;
    facts.productID = picked->second;
  } else if ((argc == 9 || argc == 10) && mode == "made-up") {
    facts.vendorID = static_cast<uint16_t>(std::strtoul(argv[3], nullptr, 0));
    facts.productID = static_cast<uint16_t>(std::strtoul(argv[4], nullptr, 0));
    facts.name = argv[5];
    facts.padButtons = std::atoi(argv[6]);
    facts.rings = std::atoi(argv[7]);
    facts.strips = std::atoi(argv[8]);
    facts.tmouseButtons = argc == 10 ? std::atoi(argv[9]) : 0;
    facts.tmouse = facts.tmouseButtons > 0;
    facts.tmouseVerticalWheel = facts.tmouse;
  } else {
    std::fprintf(stderr,
                 "usage: kernel-tablet-documents ROOT libwacom\n"
                 "       kernel-tablet-documents ROOT made-up VENDOR PRODUCT NAME PAD_BUTTONS RINGS STRIPS "
                 "[PUCK_BUTTONS]\n");
    return 2;
  }
  return Generate(argv[1], facts) ? 0 : 1;
}
