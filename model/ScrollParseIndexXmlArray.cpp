/*
 * Keeps a list of values as read and, in step with it, their 32-bit integers, so lookups need no
 * conversion.
 */
#include "ScrollParseIndexXmlArray.h"

void ScrollParseIndexXmlArray::SetWithArray(const PlistArray* array) {
  // Both lists are emptied and filled together, which lets the bounds checks below use one count
  // for either.
  m_DicArray.clear();
  values_.clear();
  if (!array) return;
  m_DicArray = *array;
  values_.reserve(m_DicArray.size());
  for (const PlistValue& item : m_DicArray) values_.push_back(static_cast<int32_t>(item.IntValue()));
}

const PlistValue* ScrollParseIndexXmlArray::GetParseIndexAtIndex(int32_t position) const {
  if (position < 0 || position >= GetCountOfParseIndex()) return nullptr;
  return &m_DicArray[static_cast<size_t>(position)];
}

int32_t ScrollParseIndexXmlArray::GetParseIndexValueAtindex(int32_t position) const {
  if (position < 0 || position >= GetCountOfParseIndex()) return -1;
  return values_[static_cast<size_t>(position)];
}
