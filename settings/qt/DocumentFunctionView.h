#pragma once

#include <optional>
#include <string>
#include <variant>

#include "FunctionView.h"
#include "ProfileArrayXml.h"

namespace settings {

// A function tab over one kind of document manager: its working and default documents and
// its save, by the manager's own operations.
template <class Manager, class Doc, Doc& (Manager::*Working)(), Doc& (Manager::*Default)(),
          bool (Manager::*Save)(const std::optional<std::string>&)>
class DocumentFunctionView : public FunctionView {
 public:
  using FunctionView::FunctionView;

 protected:
  bool TakeManager(TabDocument document) override {
    Manager* const* manager = std::get_if<Manager*>(&document);
    manager_ = manager ? *manager : nullptr;
    ManagerTaken(manager_);
    return manager_ != nullptr;
  }
  ProfileArrayXml* WorkingProfiles() override {
    return manager_ ? &(manager_->*Working)().GetProfileArray() : nullptr;
  }
  ProfileArrayXml* DefaultProfiles() override {
    return manager_ ? &(manager_->*Default)().GetProfileArray() : nullptr;
  }
  bool SaveDocument() override { return manager_ && (manager_->*Save)(std::nullopt); }
  PlistDict PendingDocument() override {
    StoreShown();
    return manager_ ? manager_->UserDictionary() : PlistDict{};
  }
  std::string WhyNotSaved() const override {
    if (!manager_ || manager_->UserPath().empty()) return {};
    return manager_->UserFileStatus().Describe();
  }
  // Puts what the tab's own controls show into the document before it is compared or saved.
  virtual void StoreShown() {}
  // The manager given (nullptr for none), for a model of the tab's own controls.
  virtual void ManagerTaken(Manager* /*manager*/) {}

  // The manager the controller gave; nullptr before the first device or without one.
  Manager* GetManager() const { return manager_; }

 private:
  Manager* manager_ = nullptr;
};

}  // namespace settings
