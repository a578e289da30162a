#pragma once

// Releases the Command key held by the application switcher and every click lock.
void ReleaseAllLockButton();
