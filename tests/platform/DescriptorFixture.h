#pragma once

#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Reads a report descriptor kept as hex text: pairs of hex digits, '#' starts a comment.
inline std::vector<uint8_t> LoadDescriptor(const std::string& name) {
  std::ifstream file(std::string(SUITE_TEST_DIR) + "/platform/descriptors/" + name);
  std::vector<uint8_t> bytes;
  std::string line;
  while (std::getline(file, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string word;
    while (words >> word) bytes.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
  }
  return bytes;
}
