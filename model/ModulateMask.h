#pragma once

#include <cstdint>
#include <string_view>

#include "PlistValue.h"

// A set of board edge strips kept as the array of side names the document holds:
// "LeftSide" = 1, "RightSide" = 2, "TopSide" = 4, "BottomSide" = 8.
class ModulateMask {
 public:
  // Takes the array's elements as they are; nullptr empties the set.
  void SetWithArray(const PlistArray* array);
  const PlistArray& GetDicArray() const { return m_DicArray; }
  bool HaveSide(std::string_view side) const;
  // The OR of the bits of the names held (unknown names ignored). Named apart from the
  // class, which C++ reserves for the constructor.
  int32_t ModulateMaskValue() const;
  // Replaces the names by those of the set bits, in the order left, right, top, bottom.
  void SetModulateMask(int32_t mask);

 private:
  PlistArray m_DicArray;
};
