#include "FunctionSetTabModel.h"

#include "FunctionSetXmlManager.h"

namespace settings {

void FunctionSetTabModel::Attach(FunctionSetXmlManager* manager) {
  manager_ = manager && !manager->UserPath().empty() ? manager : nullptr;
}

FunctionSetTabModel::Values FunctionSetTabModel::Shown() const {
  if (!manager_) return {};
  const FunctionSetXml& document = manager_->GetFunctionSetXml();
  return {document.HaveShowStr(),
          {document.GetColorR(), document.GetColorG(), document.GetColorB(), document.GetColorA()},
          document.GetStrSize()};
}

void FunctionSetTabModel::Store(bool showText, Color color, std::optional<int32_t> textSize) {
  if (!manager_) return;
  FunctionSetXml& document = manager_->GetFunctionSetXml();
  document.SetColor(color.red, color.green, color.blue, color.alpha);
  document.SetShowStr(showText);
  if (textSize) document.SetStrSize(*textSize);
}

FunctionSetTabModel::Values FunctionSetTabModel::LoadDefaults() {
  if (manager_ && !manager_->DefaultPath().empty()) manager_->LoadDefault();
  return Shown();
}

bool FunctionSetTabModel::Save() { return manager_ && manager_->SaveFunctionSetFile(); }

}  // namespace settings
