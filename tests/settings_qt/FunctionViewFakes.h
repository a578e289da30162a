#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ApplicationChooser.h"
#include "BaseView.h"
#include "FcBaseView.h"
#include "FunctionEditorSource.h"

// An editor that records what the view hands it and reports as a real one would.
class FakeEditor : public settings::FcBaseView {
 public:
  void SetParent(settings::BaseView* parent) override { parent_ = parent; ++setParents; }
  void SetParam(const std::string& param1, const std::string& param2, bool enable) override {
    params.push_back({param1, param2, enable});
  }
  void SetSpecParam(int value, bool enable) override { specParams.push_back({value, enable}); }
  void CancelSheet() override { ++cancels; }
  // What the user's edit sends.
  void Edit(const std::string& group, const std::string& name, const std::string& param1) {
    if (parent_) parent_->FunctionParamChange(group, name, param1, "");
  }
  void Toggle(const std::string& key, int value) {
    if (parent_) parent_->SpecialParamChange(key, value);
  }
  settings::BaseView* Parent() const { return parent_; }

  struct Param {
    std::string param1, param2;
    bool enable;
  };
  std::vector<Param> params;
  std::vector<std::pair<int, bool>> specParams;
  int setParents = 0;
  int cancels = 0;

 private:
  settings::BaseView* parent_ = nullptr;
};

// One fake of every editor; the views borrow them.
class FakeEditorSource : public settings::FunctionEditorSource {
 public:
  FakeEditorSource() {
    for (auto& editor : editors_) editor = std::make_unique<FakeEditor>();
    for (auto& editor : specials_) editor = std::make_unique<FakeEditor>();
  }
  ~FakeEditorSource() override {
    for (auto& editor : editors_) editor->setParent(nullptr);
    for (auto& editor : specials_) editor->setParent(nullptr);
  }
  settings::FcBaseView* Editor(settings::FunctionEditor which) const override {
    return which == settings::FunctionEditor::None ? nullptr : editors_[static_cast<size_t>(which)].get();
  }
  settings::FcBaseView* Special(settings::SpecialOption which) const override {
    return specials_[static_cast<size_t>(which)].get();
  }
  void SetDPIMenu(const settings::UIDPIMenuXml* menu) override { dpiMenu = menu; }
  FakeEditor& Get(settings::FunctionEditor which) { return *editors_[static_cast<size_t>(which)]; }
  FakeEditor& Get(settings::SpecialOption which) { return *specials_[static_cast<size_t>(which)]; }

  const settings::UIDPIMenuXml* dpiMenu = nullptr;

 private:
  std::array<std::unique_ptr<FakeEditor>, 8> editors_;
  std::array<std::unique_ptr<FakeEditor>, 3> specials_;
};

// Answers when the test says so, as the user closing the dialog would.
class FakeApplicationChooser : public settings::ApplicationChooser {
 public:
  void Choose(QWidget*, Answer answer) override {
    ++asked;
    answer_ = std::move(answer);
  }
  void Cancel() override {
    if (answer_) ++cancels;
    answer_ = nullptr;
  }
  const settings::ChosenApplication* Find(const std::string& identifier) override {
    for (const settings::ChosenApplication& application : installed)
      if (application.identifier == identifier) return &application;
    return nullptr;
  }
  bool Open() const { return static_cast<bool>(answer_); }
  void Pick(const settings::ChosenApplication& chosen) {
    Answer answer = std::move(answer_);
    answer_ = nullptr;
    if (answer) answer(chosen);
  }
  int asked = 0;
  int cancels = 0;
  // What Find knows.
  std::vector<settings::ChosenApplication> installed;

 private:
  Answer answer_;
};

// The whole file as bytes.
inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The function item of a pull-down's menu (any depth) by its function index.
inline QAction* FindAction(QMenu* menu, int tag) {
  for (QAction* action : menu->actions()) {
    if (action->menu()) {
      if (QAction* found = FindAction(action->menu(), tag)) return found;
    } else if (action->data().isValid() && action->data().toInt() == tag) {
      return action;
    }
  }
  return nullptr;
}
