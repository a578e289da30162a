#include "SettingsProblemLog.h"

#include <cstdio>

namespace {

using Problem = SettingsFile::Problem;

std::string Tablet(int32_t deviceId) { return "Tablet " + std::to_string(deviceId) + ": "; }

// What the user can do about a per-user file that is there but cannot be used.
std::string RemedyForUserFile(Problem problem) {
  switch (problem) {
    case Problem::DanglingLink:
      return "; point the link at an existing file, or remove it to get the shipped copy again";
    case Problem::NotRegularFile:
    case Problem::TooLarge:
    case Problem::TooLargeForGeneralReader:
    case Problem::Unreadable:
    case Problem::NotPropertyList:
    case Problem::TooDeep:
    case Problem::WrongShape:
      return "; remove it to get the shipped copy again";
    case Problem::ReadOnly:
      return "; make it writable again";
    case Problem::WriteFailed:
      return "; check the free space and the permissions of its folder";
    default:
      return "";
  }
}

}  // namespace

SettingsProblemLog::SettingsProblemLog(Log& log, Clock& clock) : log_(log, clock, "settings file problems") {}

void SettingsProblemLog::DocumentNotLoaded(int32_t deviceId, const char* name, const SettingsFile::Status& load,
                                           const SettingsFile::Status& copy) {
  std::string line = Tablet(deviceId) + name + " not loaded: ";
  if (load.problem == Problem::Missing && !copy.Ok()) {
    if (copy.problem == Problem::Missing)
      line += load.Describe() + " and there is no shipped copy at " + copy.path + "; reinstall the driver";
    else if (copy.problem == Problem::WriteFailed || copy.problem == Problem::ReadOnly)
      line += "the shipped copy could not be copied: " + copy.Describe() + RemedyForUserFile(copy.problem);
    else
      line += "the shipped copy is damaged: " + copy.Describe() + "; reinstall the driver";
  } else {
    line += load.Describe() + RemedyForUserFile(load.problem);
  }
  log_.Write(Log::Sink::System, line);
}

void SettingsProblemLog::DeviceNotAttached(uint16_t vendorID, uint16_t productID, const std::string& why) {
  char ids[48];
  std::snprintf(ids, sizeof ids, "vid=0x%04x pid=0x%04x", vendorID, productID);
  log_.Write(Log::Sink::System, std::string("Tablet ") + ids + " not attached: " + why);
}

void SettingsProblemLog::StripModeNotSaved(int32_t deviceId, int32_t strip, int32_t mode,
                                           const SettingsFile::Status& status) {
  std::string line = Tablet(deviceId) + "touch strip " + std::to_string(strip + 1) + " mode " +
                     std::to_string(mode + 1) + " not saved: " + status.Describe();
  if (status.problem == Problem::WriteFailed || status.problem == Problem::ReadOnly) {
    line += RemedyForUserFile(status.problem);
  } else if (status.problem != Problem::Missing) {
    line += "; the file was left as it is" + RemedyForUserFile(status.problem);
  }
  log_.Write(Log::Sink::System, line);
}
