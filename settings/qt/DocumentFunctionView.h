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
    m_Manager = manager ? *manager : nullptr;
    return m_Manager != nullptr;
  }
  ProfileArrayXml* WorkingProfiles() override {
    return m_Manager ? &(m_Manager->*Working)().GetProfileArray() : nullptr;
  }
  ProfileArrayXml* DefaultProfiles() override {
    return m_Manager ? &(m_Manager->*Default)().GetProfileArray() : nullptr;
  }
  bool SaveDocument() override { return m_Manager && (m_Manager->*Save)(std::nullopt); }
  PlistDict PendingDocument() override {
    StoreShown();
    return m_Manager ? m_Manager->UserDictionary() : PlistDict{};
  }
  std::string WhyNotSaved() const override {
    if (!m_Manager || m_Manager->UserPath().empty()) return {};
    return m_Manager->UserFileStatus().Describe();
  }
  // Puts what the tab's own controls show into the document before it is compared or saved.
  virtual void StoreShown() {}

  // The manager the controller gave; nullptr before the first device or without one.
  Manager* GetManager() const { return m_Manager; }
  Doc* Document() const { return m_Manager ? &(m_Manager->*Working)() : nullptr; }

 private:
  Manager* m_Manager = nullptr;
};

}  // namespace settings
