#include "EmptyTabPage.h"

#include "SettingsGlobals.h"

namespace settings {

EmptyTabPage::EmptyTabPage(std::string identifier, Log& log, QWidget* parent)
    : QWidget(parent), m_Identifier(std::move(identifier)), m_Log(log) {
  setObjectName(QString::fromStdString(m_Identifier));
}

void EmptyTabPage::ButtonPush(int32_t buttonIndex, const std::string& buttonType) {
  m_PushIndex = buttonIndex;
  m_PushType = buttonType;
  if (g_bDebug)
    m_Log.Write(Log::Sink::System,
                "page " + m_Identifier + ": ButtonPush " + std::to_string(buttonIndex) + " " + buttonType);
}

void EmptyTabPage::DPIPush(int32_t buttonIndex, const std::string& buttonType, int32_t value) {
  m_PushIndex = buttonIndex;
  m_PushType = buttonType;
  if (g_bDebug)
    m_Log.Write(Log::Sink::System, "page " + m_Identifier + ": DPIPush " + std::to_string(buttonIndex) + " " +
                                       buttonType + " " + std::to_string(value));
}

}  // namespace settings
