#pragma once

#include <cstdint>

// Announcements of attached and removed devices to the settings application.
void PostDeviceAddMessage(uint32_t deviceID);
void PostDeviceRemoveMessage(uint32_t deviceID);
