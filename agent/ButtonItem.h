#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One held logical button: which mouse buttons and modifier keys it holds down.
class ButtonItem {
 public:
  ButtonItem() = default;

  // Reuses the type string's storage, so re-pressing a known button never allocates.
  void SetParam(std::string_view buttonType, int32_t buttonIndex, uint8_t mouseButton, uint32_t modifyKey,
                int32_t buttonFlag);

  const std::string& GetButtonType() const { return m_ButtonType; }
  int32_t GetButtonIndex() const { return m_ButtonIndex; }
  uint8_t GetMouseButton() const { return m_MouseButton; }
  uint32_t GetModifyKey() const { return m_ModifyKey; }
  int32_t GetButtonFlag() const { return m_ButtonFlag; }

  bool IsButton(std::string_view buttonType, int32_t buttonIndex) const {
    return m_ButtonIndex == buttonIndex && m_ButtonType == buttonType;
  }
  bool IsLock() const { return (m_ButtonFlag & 1) != 0; }

 private:
  std::string m_ButtonType;
  int32_t m_ButtonIndex = 0;
  uint8_t m_MouseButton = 0;
  uint32_t m_ModifyKey = 0;
  int32_t m_ButtonFlag = 0;
};
