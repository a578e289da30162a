// tablet-replay: the whole pipeline on virtual time, driven by a trace.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>

#include "Replay.h"
#include "SettingsFile.h"
#include "Trace.h"

#ifndef SUITE_DATA_DIR
#error "SUITE_DATA_DIR must name the shipped data folder"
#endif

namespace {
// Checks the arguments and the trace first, so a bad call or an unparsable trace ends with status
// 2 before any folder is made. The parsed trace then runs once against a root folder, with the
// results on standard output and the program's own messages on standard error. Without --root that
// folder is a throwaway copy of the shipped data, removed after the run unless --keep is given.
int Usage() {
  std::fprintf(stderr, "usage: tablet-replay [--root DIR] [--keep] TRACE\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  std::string root, tracePath;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    // A --root with no value after it fails this test and falls through to the usage error. A lone
    // "-" counts as a trace path.
    if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
      root = argv[++i];
    } else if (std::strcmp(argv[i], "--keep") == 0) {
      keep = true;
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      return Usage();
    } else if (tracePath.empty()) {
      tracePath = argv[i];
    } else {
      return Usage();
    }
  }
  if (tracePath.empty()) return Usage();

  // The error code keeps a missing path from throwing here; the read below then reports it.
  std::error_code ec;
  if (std::filesystem::is_directory(tracePath, ec)) {
    std::fprintf(stderr, "tablet-replay: %s is a folder, not a trace\n", tracePath.c_str());
    return 2;
  }
  // As a settings file: a FIFO or device never blocks, /dev/zero never fills the memory.
  SettingsFile::Status status;
  std::optional<std::string> text = SettingsFile::Read(tracePath, &status, Trace::kMaxBytes);
  if (!text) {
    std::fprintf(stderr, "tablet-replay: %s\n", status.Describe().c_str());
    return 2;
  }
  std::string error;
  auto trace = Trace::Parse(*text, error);
  if (!trace) {
    std::fprintf(stderr, "tablet-replay: %s: %s\n", tracePath.c_str(), error.c_str());
    return 2;
  }

  bool temporary = root.empty();
  if (temporary) {
    std::random_device rd;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tablet-replay-" + std::to_string(rd()) + std::to_string(rd()));
    // Also creates dir itself, which both copies need as their parent.
    std::filesystem::create_directories(dir / "home");
    std::filesystem::copy(SUITE_DATA_DIR "/Applications", dir / "Applications",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy(SUITE_DATA_DIR "/Resources", dir / "Resources", std::filesystem::copy_options::recursive);
    root = dir.string();
  } else {
    std::filesystem::create_directories(std::filesystem::path(root) / "home");
  }

  Replay(root, std::cout).Run(*trace);
  std::cout.flush();

  if (temporary) {
    if (keep) {
      std::fprintf(stderr, "%s\n", root.c_str());
    } else {
      // With an error code, a failed removal neither throws nor changes the exit status.
      std::error_code ec;
      std::filesystem::remove_all(root, ec);
    }
  }
  return 0;
}
