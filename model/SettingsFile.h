#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Reading and writing one settings file safely: only regular files of a bounded size are
// read, and a write replaces the file atomically, keeping its permission bits, group and (for
// root) owner, and goes through a symbolic link only to a file of the link's own owner. Every
// failure says what went wrong.
class SettingsFile {
 public:
  // Far above any real document (the largest shipped one is under 50 KB).
  static constexpr size_t kMaxBytes = 4 * 1024 * 1024;
  // Documents that only libplist's parser reads (comments, data, dates, character references)
  // are refused above this size: that parser's time grows with the square of a long
  // dictionary or array.
  static constexpr size_t kMaxGeneralBytes = 128 * 1024;
  // Deeper property lists are refused as a whole by both readers.
  static constexpr int kMaxDepth = 256;

  enum class Problem {
    None,
    Missing,
    DanglingLink,
    NotRegularFile,
    TooLarge,
    TooLargeForGeneralReader,
    Unreadable,
    NotPropertyList,
    TooDeep,
    WrongShape,
    ReadOnly,
    WriteFailed,
    LinkToOtherOwner,
    NotEditableInPlace,
  };

  // What happened to one file; `error` is the system's errno where one applies.
  struct Status {
    Problem problem = Problem::None;
    std::string path;
    int error = 0;
    std::string detail;  // for WrongShape: what was expected

    bool Ok() const { return problem == Problem::None; }
    // "<path> is not a property list", "<path> could not be written (No space left on device)".
    std::string Describe() const;
    // What the user can do about a file that is there but cannot be used: "; remove it to get
    // the shipped copy again"; empty where there is nothing to say.
    std::string Remedy() const;
  };

  // The whole text of a regular file of at most maxBytes; a FIFO or device never blocks.
  static std::optional<std::string> Read(const std::string& path, Status* status = nullptr,
                                         size_t maxBytes = kMaxBytes);

  // Replaces the file with text: a temporary file in the target's folder, synced, renamed over
  // it, then the folder synced. A symbolic link is written through only to a file owned by the
  // link's owner (and, below root, by the real user); a dangling one, or a file without write
  // permission (for root: without its owner's write bit), is refused.
  static bool Write(const std::string& path, std::string_view text, Status* status = nullptr);

  // The file a write to path would replace: path itself, or the target of the symbolic links
  // it names. Empty when a link dangles or loops.
  static std::string WriteTarget(const std::string& path, int* error = nullptr);

  // Something, even a dangling link, is at the path.
  static bool Present(const std::string& path);
};
