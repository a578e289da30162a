#pragma once

#include <string>
#include <vector>

// The suite's own files in a shared folder, named <prefix><serial><suffix> with a zero-padded
// serial so that file-name order is the order they were added in. Files of other names in
// the folder are never listed.
class NumberedFiles {
 public:
  NumberedFiles(std::string folder, std::string prefix, std::string suffix);

  std::vector<std::string> Names() const;  // ours, in file-name order
  bool IsOurs(const std::string& name) const;
  std::string NextName() const;  // after every name there is
  std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }
  const std::string& Folder() const { return folder_; }

 private:
  unsigned long long Serial(const std::string& name) const;

  std::string folder_;
  std::string prefix_;
  std::string suffix_;
};
