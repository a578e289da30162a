/*
 * Builds the paths of the program's files from three roots and the two names given to SetNames.
 * Each path is joined afresh on every call and not checked against the disk, so new names take
 * effect at once everywhere except in the UIInfo.xml path, which uses only the resources folder.
 */
#include "Locations.h"

#include <cstdlib>
#include <utility>

// HOME may be unset, and a std::string must not be built from a null pointer, so an empty string
// stands in for it.
Locations::Locations()
    : installRoot_("/Applications"),
      userConfig_(UserConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME") ? std::getenv("HOME") : "")),
      resourcesDir_(".") {}

Locations::Locations(std::string installRoot, std::string userConfig, std::string resourcesDir)
    : installRoot_(std::move(installRoot)), userConfig_(std::move(userConfig)), resourcesDir_(std::move(resourcesDir)) {}

Locations Locations::UnderRoot(const std::string& root) {
  return Locations(root + "/Applications", root + "/home/.config", root + "/Resources");
}

std::string Locations::UserConfigFolder(const char* xdgConfigHome, const std::string& home) {
  // A relative value is invalid and ignored, as the base-directory rules say.
  if (xdgConfigHome && xdgConfigHome[0] == '/') return xdgConfigHome;
  return home + "/.config";
}

void Locations::SetNames(std::string company, std::string project) {
  company_ = std::move(company);
  project_ = std::move(project);
}

int32_t Locations::DeviceId(uint32_t vendor, uint32_t product) {
  // The masks keep extra high bits of one number out of the other's half. A vendor of 0x8000 or
  // more makes the id negative: vendor 0x8000 with product 1 gives -2147483647, and the device
  // folders carry that number, minus sign included.
  return static_cast<int32_t>(((vendor & 0xFFFFu) << 16) | (product & 0xFFFFu));
}

std::string Locations::FileIn(const std::string& folder, const std::string& name) { return folder + "/" + name; }

std::string Locations::UIInfoPath() const { return FileIn(resourcesDir_, "UIInfo.xml"); }
std::string Locations::DebugPath() const { return installRoot_ + "/" + company_ + "/" + project_ + "/Debug.xml"; }
std::string Locations::DeviceListPath() const {
  return installRoot_ + "/" + company_ + "/" + project_ + "/DeviceList.xml";
}
std::string Locations::CreatorCodesPath() const {
  return installRoot_ + "/" + company_ + "/" + project_ + "/CreatorCodes.xml";
}
// Ends in a slash, unlike the other folder paths here.
std::string Locations::StringFolder() const { return installRoot_ + "/" + company_ + "/" + project_ + "/String/"; }
std::string Locations::ShippedDatabaseFolder() const {
  return installRoot_ + "/" + company_ + "/" + project_ + "/Database";
}
std::string Locations::UserDatabaseFolder() const {
  return userConfig_ + "/" + company_ + "/" + project_ + "/Database";
}
std::string Locations::ShippedDeviceFolder(int32_t deviceId) const {
  return ShippedDatabaseFolder() + "/" + std::to_string(deviceId) + "/User";
}
std::string Locations::UserDeviceFolder(int32_t deviceId) const {
  return UserDatabaseFolder() + "/" + std::to_string(deviceId) + "/User";
}
std::string Locations::DeviceUIPath(int32_t deviceId) const {
  return ShippedDatabaseFolder() + "/" + std::to_string(deviceId) + "/DeviceUI.xml";
}
