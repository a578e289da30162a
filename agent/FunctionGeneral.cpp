#include "FunctionGeneral.h"

#include "AgentGlobals.h"

void ReleaseAllLockButton() {
  g_bSetLockButton = false;
  g_bSetMouseButton1Lock = false;
}
