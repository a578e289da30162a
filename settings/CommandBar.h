#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Clock.h"
#include "CommandBarView.h"
#include "Log.h"
#include "PlistValue.h"

class LanguageXml;

namespace settings {

// What a tab does for its commands. A tab configures these once; the bar runs the flow.
struct CommandBarActions {
  // Writes the tab's document; false when nothing was written.
  std::function<bool()> save;
  // Tells the other programs after a successful save.
  std::function<void()> notify;
  // The working document takes the shipped values, in memory only.
  std::function<void()> loadDefault;
  // What Apply would write now; without it the tab never counts as changed.
  std::function<PlistDict()> pending;
  // Why the last save failed ("<file> is read-only"); empty when unknown.
  std::function<std::string()> whyNotSaved;
};

// The Apply / OK / Cancel / Default flow of every editing tab and its busy period: after a
// save or a Default the four commands are disabled and a progress bar runs for 16 ticks of
// 0.2 s; when OK started it, the application quits at its end. A save that fails posts
// nothing, starts no busy period, does not quit, and says so on the status line.
class CommandBar {
 public:
  static constexpr double kTickSeconds = 0.2;
  static constexpr int kLastTick = 15;

  // All must outlive the bar; quit ends the application.
  CommandBar(Clock& clock, Log& log, CommandBarView& view, std::function<void()> quit);
  ~CommandBar();
  CommandBar(const CommandBar&) = delete;
  CommandBar& operator=(const CommandBar&) = delete;

  void Configure(CommandBarActions actions) { actions_ = std::move(actions); }
  // Captions of the status line; nullptr shows the English texts.
  void SetLanguage(const LanguageXml* language) { m_LanguageXml = language; }

  void OnApply();
  void OnOk();
  void OnCancel();
  void OnDefault();

  // What Apply would write now is taken as what the file holds: after a load or a save.
  void MarkSaved();
  // What Apply would write differs from what was loaded or last saved.
  bool HasUnsavedChanges() const;
  // Saves and notifies without a busy period (the window is closing); true when saved.
  bool SaveBeforeClosing();

  bool IsBusy() const { return m_timer.has_value(); }
  int GetTimerCount() const { return m_timerCount; }
  int GetTimerState() const { return m_timerState; }

  void StartTimer();
  void StopTimer();

 private:
  bool SaveAndNotify();
  void TimerFunction();
  std::string Caption(const char* key, const char* fallback) const;

  Clock& clock_;
  Log& log_;
  CommandBarView& view_;
  std::function<void()> quit_;
  CommandBarActions actions_;
  const LanguageXml* m_LanguageXml = nullptr;
  std::optional<PlistDict> saved_;
  std::optional<Clock::TimerId> m_timer;
  int m_timerCount = 0;
  int m_timerState = 0;
};

}  // namespace settings
