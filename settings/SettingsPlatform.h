#pragma once

#include "Clock.h"
#include "Displays.h"
#include "Locations.h"
#include "Log.h"
#include "Notifications.h"
#include "Preferences.h"

namespace settings {

// Everything the settings application reaches outside itself, handed to its controller.
struct SettingsPlatform {
  Clock& clock;
  Log& log;
  Notifications& notifications;
  Preferences& preferences;
  Displays& displays;
  Locations locations;
};

}  // namespace settings
