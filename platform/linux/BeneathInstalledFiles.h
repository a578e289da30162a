#pragma once

#include <optional>
#include <string>

#include "InstalledFiles.h"
#include "UniqueFd.h"

// InstalledFiles on the real file system: every path is walked from a descriptor of the
// prefix, with openat2's RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS where the kernel has it, or
// one O_NOFOLLOW step per folder otherwise, and files are removed relative to the descriptor
// of their folder. A folder swapped for a link between two steps is refused, not followed.
class BeneathInstalledFiles : public InstalledFiles {
 public:
  enum class Walk { KernelBeneath, Steps };
  // The walk this kernel (and its sandbox) allows.
  static Walk Available();

  explicit BeneathInstalledFiles(const std::string& prefix, Walk walk = Available());

  std::optional<std::string> Read(const std::string& relative, size_t maxBytes) override;
  bool Remove(const std::string& relative) override;
  void RemoveEmptyFolders(const std::string& relative) override;

 private:
  // A descriptor of the file or folder at relative (empty: the prefix), or an empty one.
  UniqueFd Open(const std::string& relative, int flags) const;
  void RemoveEmptyBelow(int folder, int depth);

  UniqueFd prefix_;
  Walk walk_;
};
