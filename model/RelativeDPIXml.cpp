/*
 * Keeps two factors beside their source dictionary, which takes on changed factors in ReloadData,
 * run by GetRelativeDPIDic.
 */
#include "RelativeDPIXml.h"

#include "ReadMappingNumber.h"

// An absent key keeps the factor held before, 1 at first.
void RelativeDPIXml::SetRelativeDPIWithDic(const PlistDict& dic) {
  m_RelativeDPIDic = dic;
  ReadMappingNumber(dic, "X", m_X);
  ReadMappingNumber(dic, "Y", m_Y);
}

void RelativeDPIXml::SetRelativeDPI(float x, float y) {
  m_X = x;
  m_Y = y;
}

void RelativeDPIXml::ReloadData() {
  m_RelativeDPIDic["X"] = MappingNumberValue(m_X);
  m_RelativeDPIDic["Y"] = MappingNumberValue(m_Y);
}

const PlistDict& RelativeDPIXml::GetRelativeDPIDic() {
  ReloadData();
  return m_RelativeDPIDic;
}
