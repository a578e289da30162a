#pragma once

#include <QWidget>
#include <functional>

#include "TabView.h"

class QLabel;
class QPushButton;

namespace settings {

// The about tab: the application's version, the company folder name and a button that quits.
class AboutView : public QWidget, public TabView {
 public:
  explicit AboutView(std::function<void()> quit, QWidget* parent = nullptr);

  void SetLanguage(const LanguageXml&) override {}
  void LanguageChange(const LanguageXml& language) override;
  void DeviceChange(int32_t, const UIXml*, TabDocument) override {}
  void BeUnActive() override {}
  void BeActive() override {}
  void ButtonPush(int32_t, const std::string&) override {}
  void DPIPush(int32_t, const std::string&, int32_t) override {}

  void OnClose();
  // The application's information: "CFBundleVersion" is its version; empty for other keys.
  static QString infoValueForKey(const QString& key);

  QLabel* VersionValue() const { return m_tfAppVersionValue; }
  QLabel* CompanyName() const { return m_tfCompanyName; }
  QPushButton* CloseButton() const { return m_btClose; }

 private:
  QLabel* m_stfAppVersion;
  QLabel* m_stfCompany;
  QLabel* m_tfAppVersionValue;
  QLabel* m_tfCompanyName;
  QPushButton* m_btClose;
  std::function<void()> quit_;
};

}  // namespace settings
