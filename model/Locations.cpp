#include "Locations.h"

#include <cstdlib>

Locations::Locations()
    : installRoot_("/Applications"), home_(std::getenv("HOME") ? std::getenv("HOME") : ""), resourcesDir_(".") {}

Locations::Locations(std::string installRoot, std::string home, std::string resourcesDir)
    : installRoot_(std::move(installRoot)), home_(std::move(home)), resourcesDir_(std::move(resourcesDir)) {}

void Locations::SetNames(std::string company, std::string project) {
  company_ = std::move(company);
  project_ = std::move(project);
}

int32_t Locations::DeviceId(uint32_t vendor, uint32_t product) {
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
std::string Locations::StringFolder() const { return installRoot_ + "/" + company_ + "/" + project_ + "/String/"; }
std::string Locations::ShippedDatabaseFolder() const {
  return installRoot_ + "/" + company_ + "/" + project_ + "/Database";
}
std::string Locations::PreferencesRoot() const { return home_ + "/Library/Preferences"; }
std::string Locations::UserDatabaseFolder() const {
  return PreferencesRoot() + "/" + company_ + "/" + project_ + "/Database";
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
