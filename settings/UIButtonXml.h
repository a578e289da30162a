#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "PlistValue.h"
#include "UIFunctionMask.h"

namespace settings {

// One button a function view may list: its row ("UIIndex"), the profile button it stands for
// ("Index", "Type"), its picture and which functions the user may choose for it.
class UIButtonXml {
 public:
  // Replaces everything read before; keys of the wrong type count as absent.
  void SetWithDic(const PlistDict& dic);
  const PlistDict& GetDic() const { return m_ButtonDic; }

  const std::string& BitmapPath() const { return m_BitmapPath; }
  // "Enable": absent means no, any value other than "False" yes.
  bool EnableSetFunction() const { return m_bEnable; }
  // "Show": read like "Enable"; no view consults it.
  bool CanShow() const { return m_bShow; }
  int32_t GetButtonIndex() const { return m_ButtonIndex; }
  const std::string& GetButtonType() const { return m_ButtonType; }
  int32_t GetButtonUIIndex() const { return m_UIIndex; }
  // nullptr when the button has no "FunctionMask" array.
  const UIFunctionMask* GetUIFunctionMask() const { return m_FunctionMask ? &*m_FunctionMask : nullptr; }
  // A button without a type, or a question without one, never matches.
  bool IsSameButton(int32_t index, std::string_view type) const {
    return !type.empty() && !m_ButtonType.empty() && m_ButtonIndex == index && m_ButtonType == type;
  }

 private:
  std::string m_BitmapPath;
  bool m_bEnable = false;
  int32_t m_ButtonIndex = -1;
  std::string m_ButtonType;
  bool m_bShow = false;
  int32_t m_UIIndex = -1;
  std::optional<UIFunctionMask> m_FunctionMask;
  PlistDict m_ButtonDic;
};

}  // namespace settings
