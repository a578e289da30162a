#include "LibwacomDatabase.h"

// The header declares its C functions without C linkage for C++.
extern "C" {
#include <libwacom/libwacom.h>
}

#include <algorithm>

namespace {

struct DeviceFree {
  void operator()(WacomDevice* device) const { libwacom_destroy(device); }
};
using DevicePtr = std::unique_ptr<WacomDevice, DeviceFree>;

DevicePtr Find(WacomDeviceDatabase* db, uint16_t vendor, uint16_t product) {
  if (!db) return nullptr;
  return DevicePtr(libwacom_new_from_usbid(db, vendor, product, nullptr));
}

}  // namespace

void LibwacomDatabase::Free::operator()(_WacomDeviceDatabase* db) const { libwacom_database_destroy(db); }

LibwacomDatabase::LibwacomDatabase() : db_(libwacom_database_new()) {}

LibwacomDatabase::~LibwacomDatabase() = default;

bool LibwacomDatabase::Describe(uint16_t vendor, uint16_t product, KernelTabletFacts& facts) const {
  DevicePtr device = Find(db_.get(), vendor, product);
  if (!device) return false;
  WacomDevice* d = device.get();
  if (const char* name = libwacom_get_name(d)) facts.name = name;
  facts.padButtons = std::max(0, libwacom_get_num_buttons(d));
  facts.strips = std::max(0, libwacom_get_num_strips(d));
  facts.rings = (libwacom_has_ring(d) ? 1 : 0) + (libwacom_has_ring2(d) ? 1 : 0);
  if (const char* layout = libwacom_get_layout_filename(d)) facts.layoutPicture = layout;
  // The pen: the most barrel buttons and any eraser among the styli it takes. A puck is the
  // tablet mouse, its buttons and wheel apart from the pen's.
  int count = 0;
  const int* styli = libwacom_get_supported_styli(d, &count);
  int buttons = -1;
  bool eraser = false;
  bool pens = false;
  for (int i = 0; styli && i < count; ++i) {
    const WacomStylus* stylus = libwacom_stylus_get_for_id(db_.get(), styli[i]);
    if (!stylus) continue;
    if (libwacom_stylus_get_type(stylus) == WSTYLUS_PUCK) {
      facts.tmouse = true;
      facts.tmouseButtons = std::max(facts.tmouseButtons, libwacom_stylus_get_num_buttons(stylus));
      facts.tmouseVerticalWheel = facts.tmouseVerticalWheel || libwacom_stylus_has_wheel(stylus);
      continue;
    }
    pens = true;
    buttons = std::max(buttons, libwacom_stylus_get_num_buttons(stylus));
    eraser = eraser || libwacom_stylus_has_eraser(stylus) || libwacom_stylus_is_eraser(stylus);
  }
  if (buttons >= 0) facts.penButtons = buttons;
  if (pens) facts.eraser = eraser;
  facts.tmouseButtons = std::clamp(facts.tmouseButtons, 0, KernelTabletFacts::kMaxTMouseButtons);
  facts.knownToLibwacom = true;
  return true;
}

std::vector<uint16_t> LibwacomDatabase::PadButtonCodes(uint16_t vendor, uint16_t product) const {
  std::vector<uint16_t> codes;
  DevicePtr device = Find(db_.get(), vendor, product);
  if (!device) return codes;
  const int n = libwacom_get_num_buttons(device.get());
  for (int i = 0; i < n; ++i)
    codes.push_back(static_cast<uint16_t>(libwacom_get_button_evdev_code(device.get(), static_cast<char>('A' + i))));
  return codes;
}
