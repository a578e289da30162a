#include "ButtonItem.h"

void ButtonItem::SetParam(std::string_view buttonType, int32_t buttonIndex, uint8_t mouseButton,
                          uint32_t modifyKey, int32_t buttonFlag) {
  m_ButtonType.assign(buttonType.data(), buttonType.size());
  m_ButtonIndex = buttonIndex;
  m_MouseButton = mouseButton;
  m_ModifyKey = modifyKey;
  m_ButtonFlag = buttonFlag;
}
