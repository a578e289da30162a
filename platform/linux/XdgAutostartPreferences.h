#pragma once

#include <string>

#include "LoginItemPreferences.h"
#include "NumberedFiles.h"

// Login items as desktop entries of an XDG autostart folder ("/etc/xdg/autostart" for every
// user, "$XDG_CONFIG_HOME/autostart" for one): one entry per item, the list in file-name
// order. Only the suite's own entries (its file-name prefix) belong to the list; the
// desktop's other entries are never read or written. "Path" is the program of the entry's
// Exec key; "Hide" is kept in a key of our own, since the standard "Hidden" means deleted.
class XdgAutostartPreferences : public LoginItemPreferences {
 public:
  explicit XdgAutostartPreferences(std::string folder);

  std::vector<LoginItemRecord> Items() const override;
  bool Append(const LoginItemRecord& item) override;
  bool RemoveAt(size_t index) override;

  static constexpr const char* kHideKey = "X-TabletSuite-Hide";
  // Exec's first word for a program path, quoted as desktop entries quote; empty for a
  // path that no entry can hold (relative, or a control character other than a tab).
  static std::string QuoteExec(const std::string& path);
  // The program of an Exec value: its first word, unquoted.
  static std::string ExecProgram(const std::string& exec);

 private:
  NumberedFiles files_;
};
