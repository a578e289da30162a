/*
 * Maps the rows of a function tab to buttons in the profiles of a working document and edits them
 * there. Attach comes first, as it stores the documents and counts the rows that bound every later
 * row lookup. A row leads to a description button by its UI index, and that button's index and
 * type lead to the button in the chosen profile. Edits change the working document in memory; the
 * defaults are the source for new profiles and for a full reset.
 */
#include "FunctionTabModel.h"

#include <memory>

#include "ButtonXml.h"
#include "ProfileArrayXml.h"
#include "ProfileXml.h"
#include "UIButtonXml.h"
#include "UITool.h"
#include "UIXml.h"

namespace settings {

namespace {
// Returned by reference when there is no such profile, so it needs static lifetime; a local string
// would dangle.
const std::string kNone;
}  // namespace

void FunctionTabModel::Attach(ProfileArrayXml* working, ProfileArrayXml* defaults, const UIXml* description) {
  working_ = working;
  defaults_ = defaults;
  description_ = description;
  rows_ = CountRows();
}

int FunctionTabModel::CountRows() const {
  if (!Editable()) return 0;
  const ProfileXml* global =
      working_->GetProfileWithIndex(working_->FindProfileIndexWithAppIdentifier(kGlobalAppIdentifier));
  if (!global) return 0;
  // A description button the global profile lacks gets no row: with 8 described buttons and 6 of
  // them in the profile, the count is 6.
  int count = 0;
  for (const UIButtonXml& button : description_->GetUIButtonArray())
    if (global->FindButton(button.GetButtonIndex(), button.GetButtonType()) != -1) ++count;
  return count;
}

int FunctionTabModel::ProfileCount() const { return working_ ? working_->ProfileNumber() : 0; }

const std::string& FunctionTabModel::ProfileIdentifier(int profile) const {
  const ProfileXml* found = working_ ? working_->GetProfileWithIndex(profile) : nullptr;
  return found ? found->GetAppIdentifier() : kNone;
}

const std::string& FunctionTabModel::ProfileName(int profile) const {
  const ProfileXml* found = working_ ? working_->GetProfileWithIndex(profile) : nullptr;
  return found ? found->GetProfileName() : kNone;
}

bool FunctionTabModel::ProfileDeletable(int profile) const {
  if (!Editable() || profile < 0 || profile >= ProfileCount()) return false;
  const std::string& identifier = ProfileIdentifier(profile);
  return identifier != kGlobalAppIdentifier && identifier != kTCompanyAppIdentifier;
}

const UIButtonXml* FunctionTabModel::RowButton(int row) const {
  if (!description_ || row < 0 || row >= rows_) return nullptr;
  // With a uiIndexBase_ of 10, row 2 is UI index 13; RowOf goes back with 13 - 10 - 1 = 2.
  return description_->GetUIButtonWithUIIndex(uiIndexBase_ + row + 1);
}

int FunctionTabModel::RowOf(int32_t buttonIndex, std::string_view buttonType) const {
  const UIButtonXml* button = description_ ? description_->GetUIButton(buttonIndex, buttonType) : nullptr;
  if (!button) return -1;
  const int row = button->GetButtonUIIndex() - uiIndexBase_ - 1;
  return row >= 0 && row < rows_ ? row : -1;
}

ButtonXml* FunctionTabModel::Button(int profile, int row) const {
  const UIButtonXml* described = RowButton(row);
  const ProfileXml* found = working_ ? working_->GetProfileWithIndex(profile) : nullptr;
  if (!described || !found) return nullptr;
  return found->GetButton(described->GetButtonIndex(), described->GetButtonType());
}

bool FunctionTabModel::SetFunction(int profile, int row, std::string_view group, std::string_view name) {
  ButtonXml* button = Button(profile, row);
  // A button found here implies that RowButton(row) is not null, so its result is used without a
  // second test.
  if (!button || !RowButton(row)->EnableSetFunction() || group.empty() || name.empty()) return false;
  std::string param1, param2;
  UITool::GetDefaultParam(group, name, &param1, &param2);
  button->GetFunctionXml().SetFun(group, name, param1, param2);
  return true;
}

bool FunctionTabModel::SetParameters(int profile, int row, std::string_view group, std::string_view param1,
                                     std::string_view param2) {
  ButtonXml* button = Button(profile, row);
  if (!button || !RowButton(row)->EnableSetFunction()) return false;
  FunctionXml& function = button->GetFunctionXml();
  if (group != function.GetFuncGroup()) return false;
  // Copies, because SetFun rewrites the object these are read from, and the group and name must
  // stay while the parameters change.
  const std::string keptGroup = function.GetFuncGroup(), keptName = function.GetFuncName();
  function.SetFun(keptGroup, keptName, param1, param2);
  return true;
}

int FunctionTabModel::AddApplication(std::string_view name, std::string_view identifier, int32_t fileType) {
  // The settings window keeps its own fixed profile.
  if (!Editable() || identifier == kTCompanyAppIdentifier) return -1;
  const ProfileXml* global =
      defaults_->GetProfileWithIndex(defaults_->FindProfileIndexWithAppIdentifier(kGlobalAppIdentifier));
  if (!global) return -1;
  auto profile = std::make_unique<ProfileXml>();
  // GetProfileDic is not const, hence the cast. The new profile is filled from this dictionary
  // first, so that the name, file type and identifier set afterwards replace the global ones.
  const PlistDict dic = const_cast<ProfileXml*>(global)->GetProfileDic();
  profile->SetProfileWithDic(&dic);
  profile->SetProfileName(name);
  profile->SetAppFileType(fileType);
  profile->SetAppIdentifier(identifier.empty() ? std::string_view(" ") : identifier);
  working_->AddProfile(std::move(profile));
  // The new profile is the last one: with 3 profiles before, its index is 3.
  return working_->ProfileNumber() - 1;
}

bool FunctionTabModel::DeleteProfile(int profile) {
  if (!ProfileDeletable(profile)) return false;
  working_->RemoveProfileWithIndex(profile);
  return true;
}

void FunctionTabModel::LoadDefaults() {
  if (!working_ || !defaults_) return;
  PlistArray copy = defaults_->GetProfileDicArray();
  working_->LoadXmlWithArray(&copy);
}

}  // namespace settings
