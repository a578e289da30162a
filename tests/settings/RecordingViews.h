#pragma once

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "CommandBarView.h"
#include "MainWindow.h"
#include "TabView.h"

namespace settings {
inline void PrintTo(const PopUpItem& item, std::ostream* out) { *out << '"' << item.title << "\" " << item.tag; }
}  // namespace settings

// Every call a view receives, as "view: call" lines in one shared journal, so that the order
// across views shows.
class RecordingTabView : public settings::TabView {
 public:
  RecordingTabView(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
  void SetLanguage(const LanguageXml&) override { Note("SetLanguage"); }
  void LanguageChange(const LanguageXml&) override { Note("LanguageChange"); }
  void DeviceChange(int32_t deviceID, const settings::UIXml* description, settings::TabDocument document) override {
    lastDescription = description;
    lastDocument = document;
    Note("DeviceChange " + std::to_string(deviceID) + (description ? "" : " none") +
         (std::holds_alternative<std::monostate>(document) ? "" : " document"));
  }
  void BeUnActive() override { Note("BeUnActive"); }
  void BeActive() override { Note("BeActive"); }
  void ButtonPush(int32_t index, const std::string& type) override {
    Note("ButtonPush " + std::to_string(index) + " " + type);
  }
  void DPIPush(int32_t index, const std::string& type, int32_t value) override {
    Note("DPIPush " + std::to_string(index) + " " + type + " " + std::to_string(value));
  }

  const settings::UIXml* lastDescription = nullptr;
  settings::TabDocument lastDocument;

 private:
  void Note(const std::string& call) { journal_.push_back(name_ + ": " + call); }
  std::string name_;
  std::vector<std::string>& journal_;
};

class RecordingWindow : public settings::MainWindow {
 public:
  void ShowDeviceList(const std::vector<settings::PopUpItem>& items, int selected) override {
    devices = items;
    selectedDevice = selected;
  }
  void ShowLanguageList(const std::vector<settings::PopUpItem>& items, int selected) override {
    languages = items;
    selectedLanguage = selected;
  }
  void ShowCaptions(const std::string& device, const std::string& language) override {
    deviceCaption = device;
    languageCaption = language;
  }
  void ShowTabs(const std::vector<settings::TabItem>& shown) override {
    tabs = shown;
    selectedTab = -1;
  }
  void ShowSelectedTab(int index) override { selectedTab = index; }
  void ShowStatus(const std::string& text, bool isFailure) override {
    status = text;
    failure = isFailure;
  }

  void ShowDamagedDocument(const std::string& text, const std::string& restoreCaption) override {
    damage = text;
    restoreButton = restoreCaption;
  }

  std::vector<settings::PopUpItem> devices, languages;
  int selectedDevice = -1, selectedLanguage = -1, selectedTab = -1;
  std::vector<settings::TabItem> tabs;
  std::string deviceCaption, languageCaption, status, damage, restoreButton;
  bool failure = false;
};

class RecordingCommandBarView : public settings::CommandBarView {
 public:
  void SetCommandsEnabled(bool value) override { enabled = value; }
  void ShowProgress(bool isVisible, int value) override {
    visible = isVisible;
    if (isVisible) values.push_back(value);
  }
  void ShowStatus(const std::string& text, bool isFailure) override {
    status = text;
    failure = isFailure;
  }
  bool enabled = true;
  bool visible = false;
  std::vector<int> values;
  std::string status;
  bool failure = false;
};
