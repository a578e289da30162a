#include "CommandBar.h"

#include "Caption.h"
#include "LanguageXml.h"
#include "SettingsGlobals.h"

namespace settings {

CommandBar::CommandBar(Clock& clock, Log& log, CommandBarView& view, std::function<void()> quit)
    : m_Clock(clock), m_Log(log), m_View(view), m_Quit(std::move(quit)) {
  m_View.ShowProgress(false, 0);
}

CommandBar::~CommandBar() {
  if (m_timer) m_Clock.StopTimer(*m_timer);
}

std::string CommandBar::Caption(const char* key, const char* fallback) const {
  return CaptionOf(m_LanguageXml, key, fallback);
}

bool CommandBar::SaveAndNotify() {
  if (!m_Actions.save || !m_Actions.save()) {
    std::string text = Caption("VIEW_BASE_SAVE_FAILED", "The settings could not be saved.");
    const std::string why = m_Actions.whyNotSaved ? m_Actions.whyNotSaved() : std::string();
    if (!why.empty()) text += " " + why + ".";
    m_View.ShowStatus(text, true);
    return false;
  }
  MarkSaved();
  if (m_Actions.notify) m_Actions.notify();
  m_View.ShowStatus(Caption("VIEW_BASE_SAVED", "Settings saved."), false);
  return true;
}

void CommandBar::MarkSaved() {
  if (m_Actions.pending) m_Saved = m_Actions.pending();
}

bool CommandBar::HasUnsavedChanges() const {
  return m_Actions.pending && m_Saved && m_Actions.pending() != *m_Saved;
}

bool CommandBar::SaveBeforeClosing() { return !HasUnsavedChanges() || SaveAndNotify(); }

void CommandBar::OnApply() {
  if (IsBusy() || !SaveAndNotify()) return;
  StartTimer();
}

void CommandBar::OnOk() {
  if (IsBusy() || !SaveAndNotify()) return;
  m_timerState = 1;
  StartTimer();
}

void CommandBar::OnCancel() {
  if (m_Quit) m_Quit();
}

void CommandBar::OnDefault() {
  if (IsBusy() || !m_Actions.loadDefault) return;
  m_Actions.loadDefault();
  m_View.ShowStatus(Caption("VIEW_BASE_DEFAULT_SHOWN", "Default settings shown; Apply or OK saves them."), false);
  StartTimer();
}

void CommandBar::StartTimer() {
  if (g_bDebug) m_Log.Write(Log::Sink::System, "start timer");
  if (m_timer) m_Clock.StopTimer(*m_timer);
  m_timerCount = 0;
  m_timer = m_Clock.StartTimer(kTickSeconds, true, [this] { TimerFunction(); });
  m_View.SetCommandsEnabled(false);
  m_View.ShowProgress(true, 0);
}

void CommandBar::TimerFunction() {
  if (m_timerCount < kLastTick) {
    ++m_timerCount;
    m_View.ShowProgress(true, m_timerCount * 100 / kLastTick);
    return;
  }
  StopTimer();
}

void CommandBar::StopTimer() {
  if (g_bDebug) m_Log.Write(Log::Sink::System, "stop timer");
  if (m_timer) m_Clock.StopTimer(*m_timer);
  m_timer.reset();
  m_timerCount = 0;
  m_View.SetCommandsEnabled(true);
  m_View.ShowProgress(false, 0);
  if (m_timerState == 1) {
    m_timerState = 0;
    if (m_Quit) m_Quit();
  }
}

}  // namespace settings
