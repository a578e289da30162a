#pragma once

#include <string>

#include "Clipboard.h"
#include "Clock.h"
#include "EventPoster.h"
#include "FileManager.h"
#include "FunctionTextView.h"
#include "KeyPoster.h"
#include "Locations.h"
#include "Log.h"
#include "MediaPlayer.h"
#include "Notifications.h"
#include "Preferences.h"
#include "ResolutionView.h"
#include "SmartSearchPanelView.h"
#include "SystemProcess.h"
#include "Workspace.h"

// Everything the function manager reaches outside itself, handed to its controller at
// construction: the services its actions use and its three windows.
struct ActionHostPlatform {
  Clock& clock;
  Log& log;
  Notifications& notifications;
  KeyPoster& keys;
  EventPoster& events;
  Workspace& workspace;
  Clipboard& clipboard;
  FileManager& fileManager;
  SystemProcess& systemProcess;
  MediaPlayer& player;
  Preferences& preferences;
  Locations locations;
  // The user's home folder, which the file manager shows.
  std::string homeFolder;
  FunctionTextView& functionText;
  ResolutionView& resolution;
  SmartSearchPanelView& searchPanel;
};
