# The suite laid out the Linux way by `cmake --install` and packed as a Debian package by
# `cpack -G DEB`:
#   bin/                        the programs users start (or the session starts)
#   libexec/<suite>/            helpers nobody starts by hand
#   share/<suite>/              the installation tree (Company/Project/...) and UIInfo.xml
#   share/applications, share/icons, share/polkit-1/actions, lib/udev/rules.d, lib/modules-load.d
set(SUITE_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/${SUITE_PACKAGE_NAME})
# Installing and packing take the programs as built; they do not build every test first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(SUITE_HELPER_DIR ${CMAKE_INSTALL_LIBEXECDIR}/${SUITE_PACKAGE_NAME})

# Programs by name; a name without a target in this build is skipped.
function(suite_install_programs)
  cmake_parse_arguments(ARG "" "" "BIN;HELPERS" ${ARGN})
  foreach(program IN LISTS ARG_BIN)
    if(TARGET ${program})
      install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
  endforeach()
  foreach(program IN LISTS ARG_HELPERS)
    if(TARGET ${program})
      install(TARGETS ${program} RUNTIME DESTINATION ${SUITE_HELPER_DIR})
    endif()
  endforeach()
endfunction()

suite_install_programs(
  BIN T_PenBridge T_ActionHost T_NivoCenter Uninstaller tablet-record
  HELPERS AutoStarter AutoStarter10_5 RemovalHelper)

set(SUITE_DATA ${PROJECT_SOURCE_DIR}/data)
install(DIRECTORY ${SUITE_DATA}/Applications/ DESTINATION ${SUITE_SHARE_DIR})
install(FILES ${SUITE_DATA}/Resources/UIInfo.xml DESTINATION ${SUITE_SHARE_DIR})
install(FILES ${SUITE_DATA}/udev/70-tablet-suite.rules DESTINATION lib/udev/rules.d)
file(WRITE ${CMAKE_BINARY_DIR}/modules-load/${SUITE_PACKAGE_NAME}.conf "# The virtual pen, mouse and keyboard\nuinput\n")
install(FILES ${CMAKE_BINARY_DIR}/modules-load/${SUITE_PACKAGE_NAME}.conf DESTINATION lib/modules-load.d)

# Desktop entries and icons, wherever under data/ their makers put them.
file(GLOB_RECURSE SUITE_DESKTOP_ENTRIES CONFIGURE_DEPENDS ${SUITE_DATA}/*.desktop)
if(SUITE_DESKTOP_ENTRIES)
  install(FILES ${SUITE_DESKTOP_ENTRIES} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
if(IS_DIRECTORY ${SUITE_DATA}/icons)
  install(DIRECTORY ${SUITE_DATA}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

# The GNOME Shell extension that tells the agent the focused application on GNOME: one uuid
# for GNOME 45 and later (an ES module), one for GNOME 43 and 44 (Debian 12); each shell
# loads only the one whose shell-version names it.
install(DIRECTORY ${SUITE_DATA}/gnome-shell/extensions/focused-app@tabletsuite.tavrin
                  ${SUITE_DATA}/gnome-shell/extensions/focused-app-legacy@tabletsuite.tavrin
        DESTINATION ${CMAKE_INSTALL_DATADIR}/gnome-shell/extensions)

# The administrator right, and pkexec's leave to run each helper as root: the policy names
# the helpers by their full installed paths, known once the prefix is. Beside the helpers, the
# programs the login-item tools accept as root, fixed the same way.
install(CODE "
  set(programs \"\${CMAKE_INSTALL_PREFIX}/${SUITE_HELPER_DIR}/suite-programs\")
  message(STATUS \"Installing: \$ENV{DESTDIR}\${programs}\")
  file(WRITE \"\$ENV{DESTDIR}\${programs}\"
       \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/T_PenBridge\\n\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/T_ActionHost\\n\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\$ENV{DESTDIR}\${programs}\")
  set(SUITE_ADMIN_ACTION \"${SUITE_ADMIN_ACTION}\")
  set(SUITE_HELPER_FULL_DIR \"\${CMAKE_INSTALL_PREFIX}/${SUITE_HELPER_DIR}\")
  set(policy \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/polkit-1/actions/${SUITE_ADMIN_ACTION}.policy\")
  message(STATUS \"Installing: \$ENV{DESTDIR}\${policy}\")
  configure_file(\"${SUITE_DATA}/polkit/suite.policy.in\" \"\$ENV{DESTDIR}\${policy}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\$ENV{DESTDIR}\${policy}\")
")

# Last rule: the list of every file installed, for the removal helper, as paths after
# installation (without a staging DESTDIR), the list itself included.
install(CODE "
  set(manifest \"\${CMAKE_INSTALL_PREFIX}/${SUITE_SHARE_DIR}/install_manifest.txt\")
  set(listed \"\")
  foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    if(NOT \"\$ENV{DESTDIR}\" STREQUAL \"\")
      string(REPLACE \"\$ENV{DESTDIR}\" \"\" file \"\${file}\")
    endif()
    string(APPEND listed \"\${file}\\n\")
  endforeach()
  message(STATUS \"Installing: \$ENV{DESTDIR}\${manifest}\")
  file(WRITE \"\$ENV{DESTDIR}\${manifest}\" \"\${listed}\${manifest}\\n\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\$ENV{DESTDIR}\${manifest}\")
")

# Debian package: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME ${SUITE_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "User-space driver for USB pen tablets")
set(CPACK_PACKAGE_CONTACT "Tablet suite maintainers <tablet-suite@example.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the binaries do not link but load or run: Qt's Wayland platform and SVG icon plugins (X11's
# platform comes with libqt6gui6), a session bus for the programs' notifications, xdg-open for the
# URLs the function manager opens, and what the maintainer scripts and the uninstaller run.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-wayland, libqt6svg6, default-dbus-session-bus | dbus-session-bus, xdg-utils, udev, kmod, pkexec | policykit-1, polkitd | policykit-1")
# Programs without their debugging symbols, as Debian ships them; gzip packs faster than xz.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(SUITE_PACKAGE_BIN /usr/${CMAKE_INSTALL_BINDIR})
set(SUITE_PACKAGE_HELPERS /usr/${SUITE_HELPER_DIR})
foreach(script postinst prerm postrm)
  configure_file(${SUITE_DATA}/debian/${script}.in ${CMAKE_BINARY_DIR}/debian/${script} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_BINARY_DIR}/debian/postinst ${CMAKE_BINARY_DIR}/debian/prerm ${CMAKE_BINARY_DIR}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
