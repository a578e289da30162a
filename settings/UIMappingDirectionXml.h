#pragma once

#include <string_view>

#include "PlistValue.h"

namespace settings {

// The tablet directions ("Direction-0" ... "Direction-270") the mapping view offers.
class UIMappingDirectionXml {
 public:
  void SetWithArray(const PlistArray& array) { m_MappingDirectionArray = array; }
  const PlistArray& GetArray() const { return m_MappingDirectionArray; }
  int GetMappingDirectionCount() const { return static_cast<int>(m_MappingDirectionArray.size()); }
  bool HasDirection(std::string_view direction) const;

 private:
  PlistArray m_MappingDirectionArray;
};

}  // namespace settings
