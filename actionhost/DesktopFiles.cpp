/*
 * Opens the user's home folder or a file search through desktop services, falling back a step
 * whenever one is not available. A failed search shows the home folder in the file manager, and if
 * that fails too, the folder's URL goes to the default handler. That URL is built once, in the
 * constructor.
 */
#include "DesktopFiles.h"

#include "FileManager.h"
#include "Log.h"
#include "PostKeyChord.h"
#include "Workspace.h"

namespace {

// A local path as a file URL: every byte but the unreserved ones and "/" escaped.
std::string FileUrlForPath(const std::string& path) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : path) {
    // Unsigned, because a negative char would make a negative index into kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
    if (plain) {
      url += c;
    } else {
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 0xF];
    }
  }
  if (url.back() != '/') url += '/';
  return url;
}

}  // namespace

DesktopFiles::DesktopFiles(FileManager& fileManager, Workspace& workspace, Log& log, std::string homeFolder)
    : fileManager_(fileManager),
      workspace_(workspace),
      log_(log),
      homeFolderUrl_(FileUrlForPath(homeFolder.empty() ? "/" : homeFolder)) {}

void DesktopFiles::ShowHomeFolder() {
  if (fileManager_.ShowFolder(homeFolderUrl_)) return;
  if (!bFolderFallbackLogged_) {
    log_.Write(Log::Sink::System,
               "File manager: no org.freedesktop.FileManager1 service; folders open with the desktop's "
               "default handler");
    bFolderFallbackLogged_ = true;
  }
  OpenAddress(workspace_, homeFolderUrl_);
}

void DesktopFiles::SearchFiles(const std::string& text) {
  if (fileManager_.OpenFileSearch(text)) return;
  if (!bSearchFallbackLogged_) {
    log_.Write(Log::Sink::System,
               "File search: the desktop has no file search to reach (KRunner, GNOME Shell); the file manager "
               "opens instead, search there");
    bSearchFallbackLogged_ = true;
  }
  // The search text is not carried over.
  ShowHomeFolder();
}
