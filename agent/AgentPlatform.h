#pragma once

#include "Clock.h"
#include "Displays.h"
#include "EventPoster.h"
#include "FrontApplication.h"
#include "KeyPoster.h"
#include "Locations.h"
#include "Log.h"
#include "Notifications.h"
#include "SystemEvents.h"
#include "UsbHost.h"

// Everything the agent reaches outside itself. The controller is handed one at
// construction and publishes it as g_Platform for the agent's plain functions.
struct AgentPlatform {
  Clock& clock;
  Log& log;
  Notifications& notifications;
  UsbHost& usb;
  EventPoster& events;
  KeyPoster& keys;
  Displays& displays;
  FrontApplication& front;
  SystemEvents& system;
  Locations locations;
};
