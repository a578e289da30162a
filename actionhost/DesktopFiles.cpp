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
    : m_FileManager(fileManager),
      m_Workspace(workspace),
      m_Log(log),
      m_HomeFolderUrl(FileUrlForPath(homeFolder.empty() ? "/" : homeFolder)) {}

void DesktopFiles::ShowHomeFolder() {
  if (m_FileManager.ShowFolder(m_HomeFolderUrl)) return;
  if (!m_bFolderFallbackLogged) {
    m_Log.Write(Log::Sink::System,
                "File manager: no org.freedesktop.FileManager1 service; folders open with the desktop's "
                "default handler");
    m_bFolderFallbackLogged = true;
  }
  OpenAddress(m_Workspace, m_HomeFolderUrl);
}

void DesktopFiles::SearchFiles(const std::string& text) {
  if (m_FileManager.OpenFileSearch(text)) return;
  if (!m_bSearchFallbackLogged) {
    m_Log.Write(Log::Sink::System,
                "File search: the desktop has no file search to reach (KRunner, GNOME Shell); the file manager "
                "opens instead, search there");
    m_bSearchFallbackLogged = true;
  }
  ShowHomeFolder();
}
