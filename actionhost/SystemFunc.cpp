/*
 * Carries out system actions by passing each to the service that can perform it. Menu shortcuts
 * and recorded keystrokes become key posts, brightness goes out as auxiliary key events, and power
 * requests go to the system process. The file actions are left to the DesktopFiles member. No
 * action reports a result to its caller.
 */
#include "SystemFunc.h"

#include "KeyPoster.h"
#include "PostKeyChord.h"

// The services are held by reference and must outlive this object, while files_ and auxKeyDriver_
// are its own members, built on those services.
SystemFunc::SystemFunc(KeyPoster& keys, EventPoster& events, Workspace& workspace, SystemProcess& systemProcess,
                       FileManager& fileManager, Log& log, const std::string& homeFolder)
    : keys_(keys),
      workspace_(workspace),
      systemProcess_(systemProcess),
      files_(fileManager, workspace, log, homeFolder),
      auxKeyDriver_(events) {}

void SystemFunc::Quit() { PostKeyChord(keys_, chord::Quit); }
void SystemFunc::FileNew() { PostKeyChord(keys_, chord::FileNew); }
void SystemFunc::FileOpen() { PostKeyChord(keys_, chord::FileOpen); }
void SystemFunc::MoveToTrash() { PostKeyChord(keys_, chord::MoveToTrash); }
void SystemFunc::EjectImage() { PostKeyChord(keys_, chord::EjectImage); }
void SystemFunc::CloseWindow() { PostKeyChord(keys_, chord::CloseWindow); }
void SystemFunc::CaptureScreen() { PostKeyChord(keys_, chord::CaptureScreen); }
void SystemFunc::CaptureRectSection() { PostKeyChord(keys_, chord::CaptureRectSection); }
void SystemFunc::ZoomIn() { PostKeyChord(keys_, chord::ZoomIn); }
void SystemFunc::ZoomOut() { PostKeyChord(keys_, chord::ZoomOut); }
void SystemFunc::PageUp() { PostKeyChord(keys_, chord::PageUp); }
void SystemFunc::PageDown() { PostKeyChord(keys_, chord::PageDown); }
void SystemFunc::Forward() { PostKeyChord(keys_, chord::Forward); }
void SystemFunc::Back() { PostKeyChord(keys_, chord::Back); }

void SystemFunc::Finder() { files_.ShowHomeFolder(); }
void SystemFunc::FileSearch() { files_.SearchFiles({}); }

// Replays a recorded keystroke, nesting the modifiers so that the last one pressed is the first
// released. With flags 0x120000 (command and shift) and key 5 the posts are command down, shift
// down, 5 down, 5 up, shift up, command up.
void SystemFunc::Keystroke(int flags, int key) {
  const bool command = flags & modifierflag::kCommand;
  const bool control = flags & modifierflag::kControl;
  const bool option = flags & modifierflag::kOption;
  const bool shift = flags & modifierflag::kShift;
  if (command) keys_.PostKey(keycode::kCommand, true);
  if (control) keys_.PostKey(keycode::kControl, true);
  if (option) keys_.PostKey(keycode::kOption, true);
  if (shift) keys_.PostKey(keycode::kShift, true);
  // A key of -1 stands for modifiers alone: they are pressed and released with nothing between
  // them.
  if (key != -1) {
    const auto code = static_cast<uint16_t>(key & 0xFFFF);
    keys_.PostKey(code, true);
    keys_.PostKey(code, false);
  }
  if (shift) keys_.PostKey(keycode::kShift, false);
  if (option) keys_.PostKey(keycode::kOption, false);
  if (control) keys_.PostKey(keycode::kControl, false);
  if (command) keys_.PostKey(keycode::kCommand, false);
}

void SystemFunc::OpenItem(const std::string& item) { OpenAddress(workspace_, item); }

// Both brightness actions share one driver handle, and do nothing when it yields no driver.
void SystemFunc::BrightnessInc() { HIDPostAuxKey(auxKeyDriver_, 2); }
void SystemFunc::BrightnessDec() { HIDPostAuxKey(auxKeyDriver_, 3); }

void SystemFunc::ShutDown() { SendAppleEventToSystemProcess(systemProcess_, "shut"); }
void SystemFunc::Restart() { SendAppleEventToSystemProcess(systemProcess_, "rest"); }
void SystemFunc::Sleep() { SendAppleEventToSystemProcess(systemProcess_, "slep"); }
