#pragma once

#include <cstdint>
#include <string>

#include "PlistValue.h"
#include "ScrollParseIndexXmlArray.h"

// One scroll control of the board (touch strip, slider, wheel): its button index, kind
// and the board scroll channels that wake it.
class ScrollTypeXml {
 public:
  void SetWithDic(const PlistDict& dic);
  void ReloadData();
  const PlistDict& GetDic();

  const std::string& GetScrollType() const { return m_ScrollType; }
  int32_t GetButtonIndex() const { return m_ButtonIndex; }
  const ScrollParseIndexXmlArray& GetScrollParseIndexXmlArray() const { return m_ScrollParseIndexArray; }

  // Whether one of the control's channels lies in 0 .. count - 1 and has a non-zero flag.
  // The raw type plays no part.
  bool DataChange(int32_t rawDataType, const int32_t* flags, int32_t count) const;

 private:
  PlistDict m_Dic;
  int32_t m_ButtonIndex = 0;
  std::string m_ScrollType;
  ScrollParseIndexXmlArray m_ScrollParseIndexArray;
};
