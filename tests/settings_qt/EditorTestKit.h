#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "BaseView.h"
#include "FakeKeyboardLayout.h"
#include "FakePreferences.h"
#include "FunctionEditorViews.h"
#include "ItemChooser.h"
#include "LanguageXml.h"
#include "actionhost_qt/WidgetsTestApp.h"

// What the editors report, one line per call: "group|name|param1|param2" or "key=number".
class RecordingView : public settings::BaseView {
 public:
  void FunctionParamChange(const std::string& group, const std::string& name, const std::string& param1,
                           const std::string& param2) override {
    calls.push_back(group + "|" + name + "|" + param1 + "|" + param2);
  }
  void SpecialParamChange(const std::string& key, int number) override {
    calls.push_back(key + "=" + std::to_string(number));
  }
  std::vector<std::string> calls;
};

// A chooser answered by the test.
class FakeItemChooser : public settings::ItemChooser {
 public:
  void Choose(QWidget*, const QString& startFolder, std::function<void(const QString&)> answer) override {
    ++asked;
    this->startFolder = startFolder;
    pending = std::move(answer);
  }
  void Cancel() override { pending = nullptr; }
  bool Open() const { return static_cast<bool>(pending); }
  void Answer(const QString& path) {
    auto answer = std::move(pending);
    pending = nullptr;
    if (answer) answer(path);
  }

  int asked = 0;
  QString startFolder;

 private:
  std::function<void(const QString&)> pending;
};

// The shipped language tables, one of them selected by its file name.
class ShippedLanguage {
 public:
  explicit ShippedLanguage(const std::string& name) : language(preferences) {
    language.LaodLanguage(SUITE_DATA_DIR "/Applications/Tavrin/Borvale/String");
    language.SetLanguageIndex(language.FindLanguageIndexWithID(name));
  }
  FakePreferences preferences;
  LanguageXml language;
};

// The editors as the application holds them, on a US layout, with a view to report to.
struct WithWidgetsApp {
  WithWidgetsApp() { EnsureWidgetsApp(); }
};

struct EditorKit : WithWidgetsApp {
  FakeKeyboardLayout layout;
  FakeItemChooser chooser;
  settings::FunctionEditorViews editors{layout, chooser};
  RecordingView view;
};
