#include "TouchScrollArray.h"

int32_t TouchScrollArray::GetTouchScrollIndex(int32_t buttonIndex) const {
  const auto& strips = Records();
  for (size_t i = 0; i < strips.size(); ++i) {
    if (strips[i].GetButtonIndex() == buttonIndex) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t TouchScrollArray::GetTouchScrollModel(int32_t buttonIndex) const {
  const TouchScrollXml* strip = GetTouchScrollXml(GetTouchScrollIndex(buttonIndex));
  return strip ? strip->GetTouchScrollModel() : -1;
}

int32_t TouchScrollArray::GetTouchScrollProfileNumber(int32_t buttonIndex) const {
  const TouchScrollXml* strip = GetTouchScrollXml(GetTouchScrollIndex(buttonIndex));
  return strip ? strip->GetProfileNumber() : -1;
}
