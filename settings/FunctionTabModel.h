#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class ButtonXml;
class ProfileArrayXml;

namespace settings {

class UIButtonXml;
class UIXml;

// What a function tab edits, without widgets: the profiles of its document (which exist, which
// may be deleted, adding one for an application, Default), the rows the description shows (a
// row per description button the global profile has) and each row's function in each profile.
// The widgets render it and hand it the user's choices.
class FunctionTabModel {
 public:
  // Row r stands for the description button with UI index uiIndexBase + r + 1.
  explicit FunctionTabModel(int uiIndexBase) : uiIndexBase_(uiIndexBase) {}

  // The documents and description to edit; any nullptr leaves nothing to edit. They must
  // outlive the model or the next Attach.
  void Attach(ProfileArrayXml* working, ProfileArrayXml* defaults, const UIXml* description);
  bool Editable() const { return working_ && defaults_ && description_; }

  int ProfileCount() const;
  const std::string& ProfileIdentifier(int profile) const;
  const std::string& ProfileName(int profile) const;
  // Every profile but the global one and the settings window's own.
  bool ProfileDeletable(int profile) const;
  // Rows: the description buttons the global profile has, counted once when attached.
  int RowCount() const { return rows_; }
  const UIButtonXml* RowButton(int row) const;
  // The row of a pushed button; -1 when no shown row stands for it.
  int RowOf(int32_t buttonIndex, std::string_view buttonType) const;
  // A profile's button of a row; nullptr when any link is missing.
  ButtonXml* Button(int profile, int row) const;
  // The row's function becomes group/name with that function's starting parameters; false when
  // the row's button takes no function or nothing is named.
  bool SetFunction(int profile, int row, std::string_view group, std::string_view name);
  // New parameters for the row's function, only while its group is still group (an editor may
  // answer for a function the row no longer has).
  bool SetParameters(int profile, int row, std::string_view group, std::string_view param1, std::string_view param2);
  // A profile for an application, a copy of the shipped global one; its index, or -1 for the
  // settings window itself or without a shipped global profile. An empty identifier is " ".
  int AddApplication(std::string_view name, std::string_view identifier, int32_t fileType);
  bool DeleteProfile(int profile);
  // Every profile takes the shipped ones, in memory only.
  void LoadDefaults();

 private:
  int CountRows() const;

  const int uiIndexBase_;
  ProfileArrayXml* working_ = nullptr;
  ProfileArrayXml* defaults_ = nullptr;
  const UIXml* description_ = nullptr;
  int rows_ = 0;
};

}  // namespace settings
