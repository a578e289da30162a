/*
 * Reads a settings file whole into memory and replaces one by way of a temporary file, reporting
 * failures through an optional Status. Read opens first and then checks the open descriptor, so
 * the type and size it tests belong to the file it reads. Write resolves a link, checks the
 * existing file, fills and syncs a temporary beside it and then renames that into place, so a
 * failure before the rename leaves the old file as it was. Both reset the Status on success;
 * Describe and Remedy turn it into text for the user.
 */
#include "SettingsFile.h"

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owns one descriptor.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor twice.
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now and answers whether the close reported an error.
  bool Close() {
    // The descriptor is forgotten before closing, so the destructor does not close a number that
    // may by then belong to another file.
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Returns false so that callers can fail in one statement. A null status is allowed, and the old
// detail is cleared so that it cannot show up beside a new problem.
bool Fail(SettingsFile::Status* status, SettingsFile::Problem problem, const std::string& path, int error = 0) {
  if (status) {
    status->problem = problem;
    status->path = path;
    status->error = error;
    status->detail.clear();
  }
  return false;
}

void TooLarge(SettingsFile::Status* status, const std::string& path, size_t maxBytes) {
  // Fail clears the detail, so a limit other than the default is added after it; 8 MiB gives "8
  // MiB, the most it may hold".
  Fail(status, SettingsFile::Problem::TooLarge, path);
  if (status && maxBytes != SettingsFile::kMaxBytes)
    status->detail = std::to_string(maxBytes / (1024 * 1024)) + " MiB, the most it may hold";
}

// Gives "/etc" for "/etc/a", "." for a bare name and "/" for "/a", where cutting at the slash
// would leave an empty path.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    // A write may take fewer bytes than asked, so the loop goes on from where it stopped; an
    // interrupted one is repeated.
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string SettingsFile::Status::Describe() const {
  // An error of 0 means no system reason applies, and the text then carries no bracket.
  const std::string reason = error ? std::string(" (") + std::strerror(error) + ")" : std::string();
  switch (problem) {
    case Problem::None:
      return path + " is fine";
    case Problem::Missing:
      return path + " is missing";
    case Problem::DanglingLink:
      return path + " is a symbolic link to a missing file";
    case Problem::NotRegularFile:
      return path + " is not a regular file";
    // An empty detail stands for the default limit, so the text says 4 MiB.
    case Problem::TooLarge:
      return path + " is larger than " +
             (detail.empty() ? std::to_string(kMaxBytes / (1024 * 1024)) + " MiB, more than a settings file can be"
                             : detail);
    case Problem::TooLargeForGeneralReader:
      return path + " is larger than " + std::to_string(kMaxGeneralBytes / 1024) +
             " KiB and not in the plain layout the suite writes (it has comments, data, dates or character "
             "references)";
    case Problem::Unreadable:
      return path + " is unreadable" + reason;
    case Problem::NotPropertyList:
      return path + " is not a property list";
    case Problem::TooDeep:
      return path + " is nested deeper than " + std::to_string(kMaxDepth) + " levels";
    case Problem::WrongShape:
      return path + " has the wrong shape" + (detail.empty() ? std::string() : " (" + detail + ")");
    case Problem::ReadOnly:
      return path + " is read-only";
    case Problem::WriteFailed:
      return path + " could not be written" + reason;
    case Problem::LinkToOtherOwner:
      return path + " is a symbolic link to a file of another user";
    case Problem::NotEditableInPlace:
      return path + " holds the value in a form the suite does not rewrite" +
             (detail.empty() ? std::string() : " (" + detail + ")");
  }
  return path;
}

std::string SettingsFile::Status::Remedy() const {
  switch (problem) {
    case Problem::DanglingLink:
      return "; point the link at an existing file, or remove it to get the shipped copy again";
    case Problem::NotRegularFile:
    case Problem::TooLarge:
    case Problem::TooLargeForGeneralReader:
    case Problem::Unreadable:
    case Problem::NotPropertyList:
    case Problem::TooDeep:
    case Problem::WrongShape:
      return "; remove it to get the shipped copy again";
    case Problem::ReadOnly:
      return "; make it writable again";
    case Problem::LinkToOtherOwner:
      return "; replace the link with a file of your own";
    case Problem::NotEditableInPlace:
      return "; set the value in the file by hand, or remove it to get the shipped copy again";
    case Problem::WriteFailed:
      return "; check the free space and the permissions of its folder";
    default:
      return "";
  }
}

bool SettingsFile::Present(const std::string& path) {
  // lstat looks at the link itself, which is how Read tells a dangling link from a missing file.
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::optional<std::string> SettingsFile::Read(const std::string& path, Status* status, size_t maxBytes) {
  // Non-blocking, so that a FIFO put in a file's place answers at once.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    const int error = errno;
    if (error == ENOENT) Fail(status, Present(path) ? Problem::DanglingLink : Problem::Missing, path);
    else Fail(status, Problem::Unreadable, path, error);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    Fail(status, Problem::Unreadable, path, errno);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    Fail(status, Problem::NotRegularFile, path);
    return std::nullopt;
  }
  // Refuses a large file before memory is set aside for it; the loop checks again because the size
  // can change.
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    TooLarge(status, path, maxBytes);
    return std::nullopt;
  }
  std::string text;
  text.resize(static_cast<size_t>(st.st_size));
  size_t have = 0;
  // The file may grow while it is read: read on to the bound, and one byte past it.
  for (;;) {
    // A 100-byte file fills its buffer at once and grows it to 4096 here, so that the next read
    // can report the end. Space must be added, since a read of zero bytes would itself look like
    // the end of the file.
    if (have == text.size()) text.resize(std::min(maxBytes + 1, std::max<size_t>(text.size() * 2, 4096)));
    const ssize_t n = ::read(fd.get(), text.data() + have, text.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(status, Problem::Unreadable, path, errno);
      return std::nullopt;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
    if (have > maxBytes) {
      TooLarge(status, path, maxBytes);
      return std::nullopt;
    }
  }
  text.resize(have);
  if (status) *status = Status{};
  return text;
}

std::string SettingsFile::WriteTarget(const std::string& path, int* error) {
  struct stat st {};
  // A path with nothing there is returned as it is, so that Write can create the file.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (!::realpath(path.c_str(), resolved)) {
    if (error) *error = errno;
    return {};
  }
  return resolved;
}

bool SettingsFile::Write(const std::string& path, std::string_view text, Status* status) {
  if (path.empty()) return Fail(status, Problem::Missing, path);
  int linkError = 0;
  const std::string target = WriteTarget(path, &linkError);
  if (target.empty()) return Fail(status, linkError == ENOENT ? Problem::DanglingLink : Problem::WriteFailed, path,
                                  linkError == ENOENT ? 0 : linkError);

  struct stat linkStat {};
  const bool linked = target != path && ::lstat(path.c_str(), &linkStat) == 0;
  const bool root = ::geteuid() == 0;
  // A replaced file keeps its permission bits and group, and for root its owner; a new one is
  // an ordinary file of whoever writes it.
  mode_t mode = 0644;
  // An id of -1 tells fchown to leave that one unchanged.
  uid_t owner = static_cast<uid_t>(-1);
  gid_t group = static_cast<gid_t>(-1);
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return Fail(status, Problem::NotRegularFile, target);
    // Someone else's link must not turn a save into a write to a file they could not touch.
    if (linked && (st.st_uid != linkStat.st_uid || (!root && st.st_uid != ::getuid())))
      return Fail(status, Problem::LinkToOtherOwner, path);
    // A file the user made read-only is left alone, as a write in place would be; root's
    // override of the permission bits does not count.
    if (root ? (st.st_mode & S_IWUSR) == 0 : ::access(target.c_str(), W_OK) != 0)
      return Fail(status, Problem::ReadOnly, target, root ? EACCES : errno);
    mode = st.st_mode & 07777;
    if (root) owner = st.st_uid;
    group = st.st_gid;
  } else if (errno != ENOENT) {
    // An error other than absence stops the save, since the file's owner and mode are then
    // unknown.
    return Fail(status, Problem::WriteFailed, target, errno);
  }

  // The same folder keeps both names on one file system, as an atomic rename needs; mkstemp puts
  // the real name into tmp, which the rename and the cleanup use.
  std::string tmp = target + ".tmp-XXXXXX";
  Fd fd(::mkstemp(tmp.data()));
  if (fd.get() < 0) return Fail(status, Problem::WriteFailed, target, errno);
  int error = 0;
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (!WriteAll(fd.get(), text) || ::fsync(fd.get()) != 0) error = errno;
  // Only where the user may: a group they are not in stays the folder's default. Before the
  // mode, since a change of owner clears the set-id bits.
  if (!error && (owner != static_cast<uid_t>(-1) || group != static_cast<gid_t>(-1)) &&
      ::fchown(fd.get(), owner, group) != 0 && owner != static_cast<uid_t>(-1))
    error = errno;
  // mkstemp makes the file private to its owner, so the mode has to be set; fchmod ignores the
  // umask, giving a new file exactly 0644.
  if (!error && ::fchmod(fd.get(), mode) != 0) error = errno;
  // Closing can report a late write error, so it comes before the rename; an earlier error is kept
  // as the cause.
  if (!fd.Close() && !error) error = errno;
  if (!error && std::rename(tmp.c_str(), target.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(tmp.c_str());
    return Fail(status, Problem::WriteFailed, target, error);
  }
  // The rename itself reaches the disk only with the folder.
  Fd folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The new file is already in place, so a failed sync here does not turn the save into a failure.
  if (folder.get() >= 0) ::fsync(folder.get());
  if (status) *status = Status{};
  return true;
}
