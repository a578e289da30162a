#pragma once

#include <cstdint>
#include <string>

#include "RateLimitedLog.h"
#include "SettingsFile.h"

// Lines written whatever the debug level for the settings-file failures that leave a tablet
// unusable or a setting unsaved: which file, what is wrong, what the user can do. A reload
// request from any sender on the bus can repeat them, so they are rate-limited.
class SettingsProblemLog {
 public:
  SettingsProblemLog(Log& log, Clock& clock);

  // Why a document did not load, from its load and what its first-use copy answered:
  // "<path> is missing and there is no shipped copy at <path>; reinstall the driver".
  static std::string Cause(const SettingsFile::Status& load, const SettingsFile::Status& copy);
  // A per-device document did not load. copy is what the first-use copy answered.
  void DocumentNotLoaded(int32_t deviceId, const char* name, const SettingsFile::Status& load,
                         const SettingsFile::Status& copy);
  // A device was not attached because its documents did not load.
  void DeviceNotAttached(uint16_t vendorID, uint16_t productID, const std::string& why);
  // The mode a touch strip reported could not be written to "Board.xml".
  void StripModeNotSaved(int32_t deviceId, int32_t strip, int32_t mode, const SettingsFile::Status& status);

 private:
  RateLimitedLog log_;
};
