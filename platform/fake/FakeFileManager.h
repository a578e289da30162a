#pragma once

#include <functional>
#include <string>
#include <vector>

#include "FileManager.h"

// Records every request; answers as told (a file manager and no file search by default).
class FakeFileManager : public FileManager {
 public:
  struct Request {
    std::string what;  // "folder" or "search"
    std::string argument;
    bool operator==(const Request&) const = default;
  };

  bool ShowFolder(const std::string& folderUrl) override { return Record({"folder", folderUrl}, hasFileManager_); }
  bool OpenFileSearch(const std::string& text) override { return Record({"search", text}, hasFileSearch_); }

  void SetFileManager(bool present) { hasFileManager_ = present; }
  void SetFileSearch(bool present) { hasFileSearch_ = present; }
  void SetObserver(std::function<void(const Request&, bool answered)> observer) { observer_ = std::move(observer); }
  const std::vector<Request>& Requests() const { return requests_; }

 private:
  bool Record(Request request, bool answered) {
    requests_.push_back(request);
    if (observer_) observer_(request, answered);
    return answered;
  }

  bool hasFileManager_ = true;
  bool hasFileSearch_ = false;
  std::vector<Request> requests_;
  std::function<void(const Request&, bool)> observer_;
};
