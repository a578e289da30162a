#include "BeneathInstalledFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

// A chain of folders deeper than this is not the suite's.
constexpr int kMaxDepth = 64;

long Openat2(int folder, const char* path, int flags) {
  open_how how{};
  how.flags = static_cast<uint64_t>(flags);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  return ::syscall(SYS_openat2, folder, path, &how, sizeof how);
}

// The names of a relative path; nothing for an empty name, "." or "..".
std::optional<std::vector<std::string>> Names(const std::string& relative) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    std::string name = relative.substr(start, end - start);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    names.push_back(std::move(name));
    start = end + 1;
  }
  return names;
}

// Owns a directory stream (which owns its descriptor).
class DirStream {
 public:
  explicit DirStream(DIR* dir) : dir_(dir) {}
  ~DirStream() {
    if (dir_) ::closedir(dir_);
  }
  DirStream(const DirStream&) = delete;
  DirStream& operator=(const DirStream&) = delete;
  DIR* Get() const { return dir_; }

 private:
  DIR* dir_;
};

}  // namespace

BeneathInstalledFiles::Walk BeneathInstalledFiles::Available() {
  const long fd = Openat2(AT_FDCWD, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) ::close(static_cast<int>(fd));
  // Also a sandbox that refuses the call gets the walk that works there.
  return fd >= 0 ? Walk::KernelBeneath : Walk::Steps;
}

BeneathInstalledFiles::BeneathInstalledFiles(const std::string& prefix, Walk walk)
    : prefix_(::open(prefix.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)), walk_(walk) {}

UniqueFd BeneathInstalledFiles::Open(const std::string& relative, int flags) const {
  if (!prefix_) return UniqueFd();
  flags |= O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
  if (relative.empty()) return UniqueFd(::openat(prefix_.Get(), ".", flags));
  std::optional<std::vector<std::string>> names = Names(relative);
  if (!names) return UniqueFd();
  if (walk_ == Walk::KernelBeneath) return UniqueFd(static_cast<int>(Openat2(prefix_.Get(), relative.c_str(), flags)));
  UniqueFd folder(::openat(prefix_.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (size_t i = 0; folder && i + 1 < names->size(); ++i)
    folder = UniqueFd(::openat(folder.Get(), (*names)[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder) return UniqueFd();
  return UniqueFd(::openat(folder.Get(), names->back().c_str(), flags));
}

std::optional<std::string> BeneathInstalledFiles::Read(const std::string& relative, size_t maxBytes) {
  // Non-blocking, so that a FIFO answers at once.
  UniqueFd fd = Open(relative, O_RDONLY | O_NONBLOCK);
  struct stat st {};
  if (!fd || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > maxBytes)
    return std::nullopt;
  std::string text(std::min<size_t>(maxBytes + 1, 65536), '\0');
  size_t have = 0;
  for (;;) {
    if (have == text.size()) text.resize(std::min(maxBytes + 1, text.size() * 2));
    const ssize_t n = ::read(fd.Get(), text.data() + have, text.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    have += static_cast<size_t>(n);
    if (have > maxBytes) return std::nullopt;
  }
  text.resize(have);
  return text;
}

bool BeneathInstalledFiles::Remove(const std::string& relative) {
  const size_t slash = relative.rfind('/');
  const std::string folderPath = slash == std::string::npos ? std::string() : relative.substr(0, slash);
  const std::string name = slash == std::string::npos ? relative : relative.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return false;
  UniqueFd folder = Open(folderPath, O_RDONLY | O_DIRECTORY);
  // unlinkat removes a link itself, and refuses a folder.
  return folder && ::unlinkat(folder.Get(), name.c_str(), 0) == 0;
}

void BeneathInstalledFiles::RemoveEmptyFolders(const std::string& relative) {
  if (relative.empty()) return;
  const size_t slash = relative.rfind('/');
  const std::string parentPath = slash == std::string::npos ? std::string() : relative.substr(0, slash);
  const std::string name = slash == std::string::npos ? relative : relative.substr(slash + 1);
  UniqueFd parent = Open(parentPath, O_RDONLY | O_DIRECTORY);
  UniqueFd folder = Open(relative, O_RDONLY | O_DIRECTORY);
  if (!parent || !folder) return;
  RemoveEmptyBelow(folder.Get(), 0);
  ::unlinkat(parent.Get(), name.c_str(), AT_REMOVEDIR);
}

void BeneathInstalledFiles::RemoveEmptyBelow(int folder, int depth) {
  if (depth >= kMaxDepth) return;
  // The stream takes a descriptor of its own, so that folder stays usable.
  const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return;
  DirStream stream(::fdopendir(copy));
  if (!stream.Get()) {
    ::close(copy);
    return;
  }
  std::vector<std::string> folders;
  while (const dirent* entry = ::readdir(stream.Get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) folders.push_back(name);
  }
  for (const std::string& name : folders) {
    UniqueFd child(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!child) continue;
    RemoveEmptyBelow(child.Get(), depth + 1);
    // Fails, as it should, for a folder that is not empty.
    ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
  }
}
