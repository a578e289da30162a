#pragma once

#include <string_view>

#include "PlistValue.h"

namespace settings {

// What the view switch classes share: the dictionary as read, and the parts (controls) read
// from its keys. Derived names its parts with VisitParts(f), calling f(key, part) per part.
template <class Derived>
class UISwitchDicXml {
 public:
  // Keeps the dictionary and hands each part key present (as a dictionary) to its part.
  void SetWithDic(const PlistDict& dic) {
    m_Dic = dic;
    m_bSetDic = true;
    static_cast<Derived*>(this)->VisitParts([this](std::string_view key, auto& part) {
      if (const PlistDict* partDic = plist::DictAt(m_Dic, key)) part.SetWithDic(*partDic);
    });
  }
  // Writes back only the parts whose own dictionary was given.
  void ReloadData() {
    static_cast<Derived*>(this)->VisitParts([this](std::string_view key, auto& part) {
      if (!part.BeSetDic()) return;
      part.ReloadData();
      m_Dic.insert_or_assign(std::string(key), PlistValue(part.GetDic()));
    });
  }
  const PlistDict& GetDic() const { return m_Dic; }
  bool BeSetDic() const { return m_bSetDic; }

 protected:
  PlistDict m_Dic;
  bool m_bSetDic = false;
};

}  // namespace settings
