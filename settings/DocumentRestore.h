#pragma once

#include <string>

#include "SettingsFile.h"

namespace settings {

// Puts the shipped copy of a damaged per-user document in its place. The damaged file is
// never deleted: it stays beside the new one under the first free name of
// "<name>.damaged", "<name>.damaged-2", ...
class DocumentRestore {
 public:
  struct Result {
    bool restored = false;
    // Where the damaged file now is; empty when there was none to keep.
    std::string keptAs;
    // Why it was not restored.
    SettingsFile::Status status;
  };

  // The first name beside path that nothing holds yet.
  static std::string KeptName(const std::string& path);
  // Nothing is moved unless the shipped file reads as a dictionary under rootKey; the copy is
  // written atomically.
  static Result Restore(const std::string& userPath, const std::string& shippedPath, const char* rootKey);
};

}  // namespace settings
