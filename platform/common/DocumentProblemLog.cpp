#include "DocumentProblemLog.h"

DocumentProblemLog::DocumentProblemLog(Log& log, Clock& clock) : log_(log, clock, "settings file problems") {}

void DocumentProblemLog::NotLoaded(const SettingsFile::Status& status) {
  if (status.Ok() || status.problem == SettingsFile::Problem::Missing) return;
  log_.Write(Log::Sink::System, "settings not loaded: " + status.Describe() + status.Remedy());
}
