#include "SizeXml.h"

#include "ReadMappingNumber.h"

void SizeXml::SetSizeWithDic(const PlistDict& dic) {
  m_SizeDic = dic;
  ReadMappingNumber(dic, "Width", m_Width);
  ReadMappingNumber(dic, "Height", m_Height);
}

void SizeXml::SetSize(float width, float height) {
  m_Width = width;
  m_Height = height;
}

void SizeXml::SetRegionWithSize(CGSizeF size) { SetSize(size.width, size.height); }

void SizeXml::ReloadData() {
  m_SizeDic["Width"] = MappingNumberValue(m_Width);
  m_SizeDic["Height"] = MappingNumberValue(m_Height);
}

const PlistDict& SizeXml::GetSizeDic() {
  ReloadData();
  return m_SizeDic;
}
