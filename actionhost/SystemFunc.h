#pragma once

#include <string>

#include "DesktopFiles.h"
#include "EventDriverHandle.h"

class EventPoster;
class FileManager;
class KeyPoster;
class Log;
class SystemProcess;
class Workspace;

// System actions: menu shortcuts, recorded keystrokes, opening items, the file manager and
// file search, brightness keys and the requests to the system process.
class SystemFunc {
 public:
  SystemFunc(KeyPoster& keys, EventPoster& events, Workspace& workspace, SystemProcess& systemProcess,
             FileManager& fileManager, Log& log, const std::string& homeFolder);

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
  KeyPoster& keys_;
  Workspace& workspace_;
  SystemProcess& systemProcess_;
  DesktopFiles files_;
  EventDriverHandle auxKeyDriver_;
};
