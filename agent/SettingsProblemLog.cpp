/*
 * Puts settings-file failures into words and writes each as one line to the system log through a
 * single rate limiter. Cause merges the result of the load with that of the first-use copy into
 * one reason with advice, which DocumentNotLoaded logs and which callers can also build into the
 * text for DeviceNotAttached.
 */
#include "SettingsProblemLog.h"

#include <cstdio>

namespace {

using Problem = SettingsFile::Problem;

std::string Tablet(int32_t deviceId) { return "Tablet " + std::to_string(deviceId) + ": "; }

}  // namespace

SettingsProblemLog::SettingsProblemLog(Log& log, Clock& clock) : log_(log, clock, "settings file problems") {}

std::string SettingsProblemLog::Cause(const SettingsFile::Status& load, const SettingsFile::Status& copy) {
  // The load's own status explains the failure unless the file is missing because the copy failed;
  // then the copy's status is the real reason.
  if (load.problem != Problem::Missing || copy.Ok()) return load.Describe() + load.Remedy();
  if (copy.problem == Problem::Missing)
    return load.Describe() + " and there is no shipped copy at " + copy.path + "; reinstall the driver";
  // These two problems arise in writing the user's file, so the copy's own remedy applies and not
  // a reinstall.
  if (copy.problem == Problem::WriteFailed || copy.problem == Problem::ReadOnly)
    return "the shipped copy could not be copied: " + copy.Describe() + copy.Remedy();
  return "the shipped copy is damaged: " + copy.Describe() + "; reinstall the driver";
}

void SettingsProblemLog::DocumentNotLoaded(int32_t deviceId, const char* name, const SettingsFile::Status& load,
                                           const SettingsFile::Status& copy) {
  log_.Write(Log::Sink::System, Tablet(deviceId) + name + " not loaded: " + Cause(load, copy));
}

void SettingsProblemLog::DeviceNotAttached(uint16_t vendorID, uint16_t productID, const std::string& why) {
  char ids[48];
  std::snprintf(ids, sizeof ids, "vid=0x%04x pid=0x%04x", vendorID, productID);
  log_.Write(Log::Sink::System, std::string("Tablet ") + ids + " not attached: " + why);
}

void SettingsProblemLog::StripModeNotSaved(int32_t deviceId, int32_t strip, int32_t mode,
                                           const SettingsFile::Status& status) {
  // Strip and mode count from 0 in the code and from 1 in the text: strip 0, mode 2 reads "touch
  // strip 1 mode 3".
  std::string line = Tablet(deviceId) + "touch strip " + std::to_string(strip + 1) + " mode " +
                     std::to_string(mode + 1) + " not saved: " + status.Describe();
  if (status.problem == Problem::WriteFailed || status.problem == Problem::ReadOnly) {
    line += status.Remedy();
  } else if (status.problem != Problem::Missing) {
    line += "; the file was left as it is" + status.Remedy();
  }
  log_.Write(Log::Sink::System, line);
}
