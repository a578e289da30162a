#pragma once

#include <QWidget>
#include <string>

#include "Log.h"
#include "TabView.h"

namespace settings {

// The page of a tab whose view is not built yet: it shows nothing and edits nothing, but it
// takes part in the tab protocol like every view.
class EmptyTabPage : public QWidget, public TabView {
 public:
  EmptyTabPage(std::string identifier, Log& log, QWidget* parent = nullptr);

  void SetLanguage(const LanguageXml&) override {}
  void LanguageChange(const LanguageXml&) override {}
  void DeviceChange(int32_t deviceID, const UIXml*, TabDocument) override { m_DeviceID = deviceID; }
  void BeUnActive() override {}
  void BeActive() override {}
  void ButtonPush(int32_t buttonIndex, const std::string& buttonType) override;
  void DPIPush(int32_t buttonIndex, const std::string& buttonType, int32_t value) override;

  const std::string& Identifier() const { return m_Identifier; }
  int32_t DeviceID() const { return m_DeviceID; }
  // The last push received: index and type; -1 and empty before any.
  int32_t LastPushIndex() const { return m_PushIndex; }
  const std::string& LastPushType() const { return m_PushType; }

 private:
  std::string m_Identifier;
  Log& m_Log;
  int32_t m_DeviceID = 0;
  int32_t m_PushIndex = -1;
  std::string m_PushType;
};

}  // namespace settings
