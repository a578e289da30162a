#pragma once

#include <cstdint>

#include "FunctionShortcuts.h"
#include "TagButtonEventData.h"

class CTabletDevice;
class FunctionXml;

// The application switcher's keys: the modifier held while the button is, the key tapped.
inline constexpr uint16_t kSwitchAppHeldKey = chord::SwitchApp.modifiers[0];
inline constexpr uint16_t kSwitchAppTabKey = chord::SwitchApp.key;

// The one entry of the event stages: carries out the function bound to a button event.
// With bAllowPress false a press is dropped (after releasing any click lock); releases
// always pass.
void FunctionGeneral(uint32_t deviceID, uint32_t locationID, const TagButtonEventData* event, FunctionXml* function,
                     CTabletDevice* device, bool bAllowPress);
// Releases the key held by the application switcher and every click lock.
void ReleaseAllLockButton();

// The group handlers behind FunctionGeneral.
// "T_SET": the button-push message to the settings application.
void FuncTCompanyGroup(uint32_t deviceID, uint32_t locationID, const TagButtonEventData* event, FunctionXml* function);
// "Click": mouse buttons with modifiers, double and triple click, click lock.
void FuncClickGroup(uint32_t deviceID, uint32_t locationID, const TagButtonEventData* event, FunctionXml* function);
// "Scroll": one step in one of four directions.
void FuncScrollGroup(uint32_t deviceID, uint32_t locationID, const TagButtonEventData* event, FunctionXml* function);
// "Scroll2": scrolling by the event's amounts, or a function of another group by their sign.
void FuncScroll2Group(uint32_t deviceID, uint32_t locationID, const TagButtonEventData* event, FunctionXml* function);
// "Pen": pressure hold, pen/eraser, absolute/relative switch.
void FuncPenGroup(uint32_t deviceID, uint32_t locationID, const TagButtonEventData* event, FunctionXml* function,
                  CTabletDevice* device);
// Every other group: the application switcher, or forwarding to the function manager.
void FuncAnotherGroup(uint32_t deviceID, uint32_t locationID, const TagButtonEventData* event, FunctionXml* function);
