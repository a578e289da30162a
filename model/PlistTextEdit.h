#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Replaces one value of a property-list text in place, so that everything else in the file
// (layout, comments, numbers the value type cannot hold) stays byte for byte as it was.
class PlistTextEdit {
 public:
  // A dictionary key or an array position, from the root down.
  using Step = std::variant<std::string, size_t>;
  using Path = std::vector<Step>;

  // The text with the value element at path replaced by element; nullopt when the path is not
  // found or the text is not laid out as plain elements (the caller then writes the whole
  // document). The caller checks the result by reading it back.
  static std::optional<std::string> ReplaceValue(std::string_view xml, const Path& path, std::string_view element);
};
