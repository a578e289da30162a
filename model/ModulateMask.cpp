/*
 * Translates between an array of side names and a bit mask through one table that both directions
 * walk. The array is the only state; the mask is worked out on each call.
 */
#include "ModulateMask.h"

namespace {
struct SideBit {
  const char* name;
  int32_t bit;
};
constexpr SideBit kSides[] = {{"LeftSide", 1}, {"RightSide", 2}, {"TopSide", 4}, {"BottomSide", 8}};
}  // namespace

void ModulateMask::SetWithArray(const PlistArray* array) {
  if (array) {
    m_DicArray = *array;
  } else {
    m_DicArray.clear();
  }
}

bool ModulateMask::HaveSide(std::string_view side) const {
  for (const PlistValue& name : m_DicArray) {
    if (const std::string* s = name.AsString(); s && *s == side) return true;
  }
  return false;
}

int32_t ModulateMask::ModulateMaskValue() const {
  int32_t mask = 0;
  for (const SideBit& side : kSides) {
    if (HaveSide(side.name)) mask |= side.bit;
  }
  return mask;
}

// A mask of 5 (1 + 4) stores "LeftSide" and "TopSide"; bits outside the table, and unknown names
// held before, are lost.
void ModulateMask::SetModulateMask(int32_t mask) {
  m_DicArray.clear();
  for (const SideBit& side : kSides) {
    if (mask & side.bit) m_DicArray.emplace_back(side.name);
  }
}
