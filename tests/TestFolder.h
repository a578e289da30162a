#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// A temporary folder removed with the object.
class TestFolder {
 public:
  TestFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("suite-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TestFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  std::string Path() const { return path_.string(); }
  std::string File(const std::string& relative) const { return (path_ / relative).string(); }

  // Writes text to a file below the folder, creating its folders.
  std::string Write(const std::string& relative, const std::string& text) const {
    auto full = path_ / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
    return full.string();
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A copy of the shipped installation tree (Applications/, Resources/) with an empty home.
  void CopyShippedData() const {
    std::filesystem::copy(SUITE_DATA_DIR "/Applications", path_ / "Applications",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy(SUITE_DATA_DIR "/Resources", path_ / "Resources", std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(path_ / "home");
  }

 private:
  std::filesystem::path path_;
};

// A property list document around the given body.
inline std::string PlistText(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n" +
         body + "\n</plist>\n";
}
