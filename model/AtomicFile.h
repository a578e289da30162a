#pragma once

#include <string>
#include <string_view>

// Whole-file writes: a temporary file in the same folder, then a rename over the target,
// so that readers see the old or the new text, never a part.
class AtomicFile {
 public:
  // Yes once the text is on disk under path (mode 0644); on failure the target is untouched.
  static bool Write(const std::string& path, std::string_view text);
};
