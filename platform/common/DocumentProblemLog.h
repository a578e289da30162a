#pragma once

#include "RateLimitedLog.h"
#include "SettingsFile.h"

// Lines written whatever the debug level when a settings document is there but did not load:
// which file, what is wrong with it, what the user can do. Any sender on the bus can ask for
// a reload, so they are rate-limited.
class DocumentProblemLog {
 public:
  DocumentProblemLog(Log& log, Clock& clock);

  // Says nothing for a load that worked or a file that is simply not there.
  void NotLoaded(const SettingsFile::Status& status);

 private:
  RateLimitedLog log_;
};
