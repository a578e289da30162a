#pragma once

#include <cstdint>
#include <vector>

#include "PlistValue.h"

// "ScrollParseIndex" of a scroll control: positions in the decoded board scroll data.
// The values are kept as read; their integers are converted once, on setting.
class ScrollParseIndexXmlArray {
 public:
  // nullptr empties the list.
  void SetWithArray(const PlistArray* array);
  const PlistArray& GetDicArray() const { return m_DicArray; }
  int32_t GetCountOfParseIndex() const { return static_cast<int32_t>(m_DicArray.size()); }
  // The element as read, or nullptr outside the list.
  const PlistValue* GetParseIndexAtIndex(int32_t position) const;
  // Its integer value, or -1 outside the list.
  int32_t GetParseIndexValueAtindex(int32_t position) const;

 private:
  PlistArray m_DicArray;
  std::vector<int32_t> values_;
};
