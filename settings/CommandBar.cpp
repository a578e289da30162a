#include "CommandBar.h"

#include "Caption.h"
#include "LanguageXml.h"
#include "SettingsGlobals.h"

namespace settings {

CommandBar::CommandBar(Clock& clock, Log& log, CommandBarView& view, std::function<void()> quit)
    : clock_(clock), log_(log), view_(view), quit_(std::move(quit)) {
  view_.ShowProgress(false, 0);
}

CommandBar::~CommandBar() {
  if (m_timer) clock_.StopTimer(*m_timer);
}

std::string CommandBar::Caption(const char* key, const char* fallback) const {
  return CaptionOf(m_LanguageXml, key, fallback);
}

bool CommandBar::SaveAndNotify() {
  if (!actions_.save || !actions_.save()) {
    std::string text = Caption("VIEW_BASE_SAVE_FAILED", "The settings could not be saved.");
    const std::string why = actions_.whyNotSaved ? actions_.whyNotSaved() : std::string();
    if (!why.empty()) text += " " + why + ".";
    view_.ShowStatus(text, true);
    return false;
  }
  MarkSaved();
  if (actions_.notify) actions_.notify();
  view_.ShowStatus(Caption("VIEW_BASE_SAVED", "Settings saved."), false);
  return true;
}

void CommandBar::MarkSaved() {
  if (actions_.pending) saved_ = actions_.pending();
}

bool CommandBar::HasUnsavedChanges() const {
  return actions_.pending && saved_ && actions_.pending() != *saved_;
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
  if (quit_) quit_();
}

void CommandBar::OnDefault() {
  if (IsBusy() || !actions_.loadDefault) return;
  actions_.loadDefault();
  view_.ShowStatus(Caption("VIEW_BASE_DEFAULT_SHOWN", "Default settings shown; Apply or OK saves them."), false);
  StartTimer();
}

void CommandBar::StartTimer() {
  if (g_bDebug) log_.Write(Log::Sink::System, "start timer");
  if (m_timer) clock_.StopTimer(*m_timer);
  m_timerCount = 0;
  m_timer = clock_.StartTimer(kTickSeconds, true, [this] { TimerFunction(); });
  view_.SetCommandsEnabled(false);
  view_.ShowProgress(true, 0);
}

void CommandBar::TimerFunction() {
  if (m_timerCount < kLastTick) {
    ++m_timerCount;
    view_.ShowProgress(true, m_timerCount * 100 / kLastTick);
    return;
  }
  StopTimer();
}

void CommandBar::StopTimer() {
  if (g_bDebug) log_.Write(Log::Sink::System, "stop timer");
  if (m_timer) clock_.StopTimer(*m_timer);
  m_timer.reset();
  m_timerCount = 0;
  view_.SetCommandsEnabled(true);
  view_.ShowProgress(false, 0);
  if (m_timerState == 1) {
    m_timerState = 0;
    if (quit_) quit_();
  }
}

}  // namespace settings
