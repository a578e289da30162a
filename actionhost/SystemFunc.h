#pragma once

#include <string>

#include "EventDriverHandle.h"

class EventPoster;
class KeyPoster;
class Log;
class ProcessList;
class SystemProcess;
class Workspace;

// System actions: menu shortcuts, recorded keystrokes, opening items, brightness keys and
// the requests to the system process.
class SystemFunc {
 public:
  SystemFunc(KeyPoster& keys, EventPoster& events, Workspace& workspace, SystemProcess& systemProcess,
             ProcessList& processes, Log& log);

  void Quit();
  void FileNew();
  void FileOpen();
  void MoveToTrash();
  void EjectImage();
  void CloseWindow();
  void CaptureScreen();
  void CaptureRectSection();
  void Keystroke(int flags, int key);
  void OpenItem(const std::string& item);
  void ZoomIn();
  void ZoomOut();
  void Finder();
  void PageUp();
  void PageDown();
  void Forward();
  void Back();
  void FileSearch();
  void BrightnessInc();
  void BrightnessDec();
  void ShutDown();
  void Restart();
  void Sleep();

 private:
  KeyPoster& m_Keys;
  Workspace& m_Workspace;
  SystemProcess& m_SystemProcess;
  ProcessList& m_Processes;
  Log& m_Log;
  EventDriverHandle m_AuxKeyDriver;
};
