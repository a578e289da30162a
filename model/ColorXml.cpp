#include "ColorXml.h"

void ColorXml::SetColorWithDic(const PlistDict& dic) {
  m_Dic = dic;
  plist::ReadFloat(m_Dic, "r", m_r);
  plist::ReadFloat(m_Dic, "g", m_g);
  plist::ReadFloat(m_Dic, "b", m_b);
  plist::ReadFloat(m_Dic, "a", m_a);
}

void ColorXml::SetColor(float red, float green, float blue, float alpha) {
  m_r = red;
  m_g = green;
  m_b = blue;
  m_a = alpha;
}

void ColorXml::ReloadData() {
  m_Dic.insert_or_assign("r", PlistValue(double{m_r}));
  m_Dic.insert_or_assign("g", PlistValue(double{m_g}));
  m_Dic.insert_or_assign("b", PlistValue(double{m_b}));
  m_Dic.insert_or_assign("a", PlistValue(double{m_a}));
}

const PlistDict& ColorXml::GetColorDic() {
  ReloadData();
  return m_Dic;
}
