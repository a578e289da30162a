#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "Clock.h"
#include "FunctionSetTabModel.h"
#include "Log.h"
#include "Notifications.h"
#include "TabView.h"

class FunctionSetXml;
class FunctionSetXmlManager;
class LanguageXml;
class QCheckBox;
class QComboBox;
class QLabel;

namespace settings {

class ColorWell;
class FunctionStrColorView;
class QtCommandBar;

// The function-text tab: whether the function manager shows a function's name on screen, in
// which colour and size, with a live preview. Its controls change only the preview; Apply and
// OK write "FunctionSet.xml" and tell the function manager.
class FunctionSetView : public QWidget, public TabView {
 public:
  static constexpr int kMinTextSize = 10;
  static constexpr int kMaxTextSize = 70;

  // Everything handed in must outlive the view; quit ends the application.
  FunctionSetView(Clock& clock, Log& log, Notifications& notifications, std::function<void()> quit,
                  QWidget* parent = nullptr);

  void SetLanguage(const LanguageXml& language) override;
  void LanguageChange(const LanguageXml& language) override { SetLanguage(language); }
  void DeviceChange(int32_t deviceID, const UIXml* description, TabDocument document) override;
  void BeUnActive() override {}
  void BeActive() override {}
  void ButtonPush(int32_t, const std::string&) override {}
  void DPIPush(int32_t, const std::string&, int32_t) override {}
  settings::CommandBar* Commands() override;

  void UIInit(const FunctionSetTabModel::Values& values);
  // Copies the controls into the document and writes it; false when nothing was written.
  bool SaveXmlFile();
  // The colour, text size and show switch into the working document.
  void StoreShown();
  void OnColorChange(const QColor& color);
  void OnTextSizeChange();

  // For the window and its tests.
  QtCommandBar& CommandBar() { return *commandBar_; }
  QCheckBox* ShowFunction() const { return m_btShowFunction; }
  ColorWell* ColorWellButton() const { return m_cwColor; }
  QComboBox* TextSize() const { return m_cbTextSize; }
  FunctionStrColorView& Preview() { return *m_ColorView; }

 private:
  std::string Caption(const char* key, const char* fallback) const;
  void ShowCaptions();

  Notifications& notifications_;

  QCheckBox* m_btShowFunction;
  ColorWell* m_cwColor;
  QLabel* m_tfTextColor;
  QComboBox* m_cbTextSize;
  QLabel* m_tfTextSize;
  FunctionStrColorView* m_ColorView;
  QtCommandBar* commandBar_;

  const LanguageXml* m_LanguageXml = nullptr;
  int32_t m_DeviceID = 0;
  const UIXml* m_UIXml = nullptr;
  FunctionSetXmlManager* m_FunctionSetXmlManager = nullptr;
  FunctionSetTabModel model_;
};

}  // namespace settings
