#include "UIInfo.h"

#include "PlistValue.h"

void UIInfo::Load(const std::string& path) {
  company_ = kDefaultCompany;
  project_ = kDefaultProject;
  auto root = PlistValue::ReadFile(path);
  if (!root || !root->IsDict()) return;
  if (const PlistValue* c = root->Find("Company"); c && c->IsString()) company_ = *c->AsString();
  if (const PlistValue* p = root->Find("Project"); p && p->IsString()) project_ = *p->AsString();
}
