#pragma once

#include <cstdint>
#include <string>

// Where the installation tree and the per-user tree lie, and the Company and Project
// names that enter every path. The per-user tree lies in the user's configuration folder
// (XDG); tests and the replay tool point the roots at temporary folders.
class Locations {
 public:
  Locations();
  Locations(std::string installRoot, std::string userConfig, std::string resourcesDir);
  // The development tree: root/Applications, root/home/.config and root/Resources.
  static Locations UnderRoot(const std::string& root);
  // $XDG_CONFIG_HOME when it is an absolute path, else home/.config.
  static std::string UserConfigFolder(const char* xdgConfigHome, const std::string& home);

  const std::string& InstallRoot() const { return installRoot_; }
  // The folder that holds the per-user tree, in place of "~/Library/Preferences".
  const std::string& UserConfig() const { return userConfig_; }
  // The program's own resources folder, where "UIInfo.xml" lies.
  const std::string& ResourcesDir() const { return resourcesDir_; }

  void SetNames(std::string company, std::string project);
  const std::string& Company() const { return company_; }
  const std::string& Project() const { return project_; }

  // Vendor in the high 16 bits, product in the low 16 bits.
  static int32_t DeviceId(uint32_t vendor, uint32_t product);

  std::string UIInfoPath() const;  // resources/UIInfo.xml
  std::string DebugPath() const;  // root/C/P/Debug.xml
  std::string DeviceListPath() const;  // root/C/P/DeviceList.xml
  std::string CreatorCodesPath() const;  // root/C/P/CreatorCodes.xml
  std::string StringFolder() const;  // root/C/P/String/
  std::string ShippedDatabaseFolder() const;  // root/C/P/Database
  std::string UserDatabaseFolder() const;  // config/C/P/Database
  std::string ShippedDeviceFolder(int32_t deviceId) const;  // .../Database/ID/User
  std::string UserDeviceFolder(int32_t deviceId) const;
  std::string DeviceUIPath(int32_t deviceId) const;  // root/C/P/Database/ID/DeviceUI.xml
  static std::string FileIn(const std::string& folder, const std::string& name);

 private:
  std::string installRoot_;
  std::string userConfig_;
  std::string resourcesDir_;
  std::string company_ = "Tavrin";
  std::string project_ = "Borvale";
};
