#pragma once

#ifndef SUITE_ADMIN_ACTION
#error "SUITE_ADMIN_ACTION must name the polkit action of the administrator right"
#endif

// The administrator right the login-item tools and the uninstaller ask for: the polkit
// action of the suite's policy file.
inline constexpr const char* kAdministratorRight = SUITE_ADMIN_ACTION;
