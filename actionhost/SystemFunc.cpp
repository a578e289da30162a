#include "SystemFunc.h"

#include "KeyPoster.h"
#include "PostKeyChord.h"

SystemFunc::SystemFunc(KeyPoster& keys, EventPoster& events, Workspace& workspace, SystemProcess& systemProcess,
                       FileManager& fileManager, Log& log, const std::string& homeFolder)
    : m_Keys(keys),
      m_Workspace(workspace),
      m_SystemProcess(systemProcess),
      m_Files(fileManager, workspace, log, homeFolder),
      m_AuxKeyDriver(events) {}

void SystemFunc::Quit() { PostKeyChord(m_Keys, chord::Quit); }
void SystemFunc::FileNew() { PostKeyChord(m_Keys, chord::FileNew); }
void SystemFunc::FileOpen() { PostKeyChord(m_Keys, chord::FileOpen); }
void SystemFunc::MoveToTrash() { PostKeyChord(m_Keys, chord::MoveToTrash); }
void SystemFunc::EjectImage() { PostKeyChord(m_Keys, chord::EjectImage); }
void SystemFunc::CloseWindow() { PostKeyChord(m_Keys, chord::CloseWindow); }
void SystemFunc::CaptureScreen() { PostKeyChord(m_Keys, chord::CaptureScreen); }
void SystemFunc::CaptureRectSection() { PostKeyChord(m_Keys, chord::CaptureRectSection); }
void SystemFunc::ZoomIn() { PostKeyChord(m_Keys, chord::ZoomIn); }
void SystemFunc::ZoomOut() { PostKeyChord(m_Keys, chord::ZoomOut); }
void SystemFunc::PageUp() { PostKeyChord(m_Keys, chord::PageUp); }
void SystemFunc::PageDown() { PostKeyChord(m_Keys, chord::PageDown); }
void SystemFunc::Forward() { PostKeyChord(m_Keys, chord::Forward); }
void SystemFunc::Back() { PostKeyChord(m_Keys, chord::Back); }

void SystemFunc::Finder() { m_Files.ShowHomeFolder(); }
void SystemFunc::FileSearch() { m_Files.SearchFiles({}); }

void SystemFunc::Keystroke(int flags, int key) {
  const bool command = flags & modifierflag::kCommand;
  const bool control = flags & modifierflag::kControl;
  const bool option = flags & modifierflag::kOption;
  const bool shift = flags & modifierflag::kShift;
  if (command) m_Keys.PostKey(keycode::kCommand, true);
  if (control) m_Keys.PostKey(keycode::kControl, true);
  if (option) m_Keys.PostKey(keycode::kOption, true);
  if (shift) m_Keys.PostKey(keycode::kShift, true);
  if (key != -1) {
    const auto code = static_cast<uint16_t>(key & 0xFFFF);
    m_Keys.PostKey(code, true);
    m_Keys.PostKey(code, false);
  }
  if (shift) m_Keys.PostKey(keycode::kShift, false);
  if (option) m_Keys.PostKey(keycode::kOption, false);
  if (control) m_Keys.PostKey(keycode::kControl, false);
  if (command) m_Keys.PostKey(keycode::kCommand, false);
}

void SystemFunc::OpenItem(const std::string& item) { OpenAddress(m_Workspace, item); }

void SystemFunc::BrightnessInc() { HIDPostAuxKey(m_AuxKeyDriver, 2); }
void SystemFunc::BrightnessDec() { HIDPostAuxKey(m_AuxKeyDriver, 3); }

void SystemFunc::ShutDown() { SendAppleEventToSystemProcess(m_SystemProcess, "shut"); }
void SystemFunc::Restart() { SendAppleEventToSystemProcess(m_SystemProcess, "rest"); }
void SystemFunc::Sleep() { SendAppleEventToSystemProcess(m_SystemProcess, "slep"); }
