#include "MouseTabModel.h"

#include "ButtonXml.h"
#include "MouseXmlManager.h"

namespace settings {

const MouseTabModel::SpecialScroll* MouseTabModel::FindSpecialScroll(std::string_view subtype) {
  for (const SpecialScroll& special : kSpecialScrolls)
    if (subtype == special.subtype) return &special;
  return nullptr;
}

bool MouseTabModel::SpecialScrollOn(const ButtonXml& button) {
  return FindSpecialScroll(button.GetButtonSubType()) && button.GetButtonValue() == 1;
}

const MouseTabModel::SpecialScroll* MouseTabModel::CaptionedSpecialScroll(const ButtonXml& button) {
  const SpecialScroll* special = FindSpecialScroll(button.GetButtonSubType());
  return special && button.GetButtonValue() > 0 ? special : nullptr;
}

bool MouseTabModel::SetSpecialScroll(ButtonXml& button, std::string_view subtype, int32_t value) {
  if (!FindSpecialScroll(subtype) || subtype != button.GetButtonSubType()) return false;
  button.SetButtonValue(value);
  return true;
}

void MouseTabModel::FollowFunction(ButtonXml& button) {
  if (button.GetButtonSubType() != "MouseHardwareMacroKey") return;
  const FunctionXml& function = button.GetFunctionXml();
  button.SetButtonValue(function.GetFuncGroup() == "Mouse" && function.GetFuncName() == "HardwareKeyStroke" ? 1 : 0);
}

int32_t MouseTabModel::CursorSpeed() const { return manager_ ? manager_->GetMouseXml().GetCursorSpeed() : 0; }

int32_t MouseTabModel::DoubleClickTime() const { return manager_ ? manager_->GetMouseXml().GetDoubleClickTime() : 0; }

}  // namespace settings
