#include "FunctionGeneral.h"

#include "AgentGlobals.h"

void FunctionGeneral(uint32_t, uint32_t, const TagButtonEventData*, FunctionXml*, CTabletDevice*, bool) {}

void ReleaseAllLockButton() {
  g_bSetLockButton = false;
  g_bSetMouseButton1Lock = false;
}
