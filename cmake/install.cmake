# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and the Debian package. `cmake --install BUILD` (prefix
# /usr/local unless --prefix is given) lays out:
#   bin/saturnchart
#   share/man/man1/saturnchart.1.gz             from packaging/saturnchart.1.scd (scdoc)
#   share/applications/saturnchart.desktop      the window, with --user-settings
#   share/icons/hicolor/scalable/apps/saturnchart.svg and
#   share/icons/hicolor/NxN/apps/saturnchart.png drawn by tools/draw_icon.py
#   share/saturnchart/examples/EYEPIECE.TXT, OBJFL.TXT
#   share/doc/saturnchart/copyright               packaging/copyright (copyright-format 1.0)
# CPack makes saturnchart_VERSION_amd64.deb of the same files under /usr
# (scripts/package.sh), its Depends worked out by dpkg-shlibdeps.
include(GNUInstallDirs)

# The program finds the examples from its own place (bin/ beside share/), so
# an installation may be moved or given another prefix; a program that is not
# in such a place (the build tree) names the configured installation.
set(SATURNCHART_EXAMPLES_SUBDIR ${CMAKE_INSTALL_DATADIR}/saturnchart/examples)
target_compile_definitions(saturn_installation PRIVATE
  SATURNCHART_VERSION="${PROJECT_VERSION}"
  SATURNCHART_BINDIR="${CMAKE_INSTALL_BINDIR}"
  SATURNCHART_EXAMPLES_SUBDIR="${SATURNCHART_EXAMPLES_SUBDIR}"
  SATURNCHART_INSTALL_PREFIX="${CMAKE_INSTALL_PREFIX}")

# --- manual page --------------------------------------------------------------
find_program(SCDOC_PROGRAM scdoc REQUIRED)
set(MAN_SOURCE ${CMAKE_SOURCE_DIR}/packaging/saturnchart.1.scd)
set(MAN_PAGE ${CMAKE_BINARY_DIR}/share/saturnchart.1.gz)
add_custom_command(
  OUTPUT ${MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share
  COMMAND sh -c "'${SCDOC_PROGRAM}' < '${MAN_SOURCE}' | gzip -9n > '${MAN_PAGE}'"
  DEPENDS ${MAN_SOURCE}
  COMMENT "Manual page saturnchart(1)"
  VERBATIM)

# --- icon -----------------------------------------------------------------------
set(ICON_SIZES 16 24 32 48 64 128 256)
set(ICON_DIR ${CMAKE_BINARY_DIR}/share/icons)
set(ICON_FILES ${ICON_DIR}/saturnchart.svg)
foreach(size ${ICON_SIZES})
  list(APPEND ICON_FILES ${ICON_DIR}/saturnchart-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${ICON_FILES}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/draw_icon.py ${ICON_DIR} ${ICON_SIZES}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/draw_icon.py
  COMMENT "Drawing the icon")

add_custom_target(saturnchart_share ALL DEPENDS ${MAN_PAGE} ${ICON_FILES})

# --- what is installed -------------------------------------------------------------
install(TARGETS saturnchart RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The program's licence and the shipped data's sources and terms, in
# Debian's machine-readable copyright format.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/examples/EYEPIECE.TXT ${CMAKE_SOURCE_DIR}/examples/OBJFL.TXT
        DESTINATION ${SATURNCHART_EXAMPLES_SUBDIR})
if(SATURNCHART_WINDOW)
  # The menu entry and its icon open the window; a build without it has none.
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/saturnchart.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  set(HICOLOR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${ICON_DIR}/saturnchart.svg DESTINATION ${HICOLOR}/scalable/apps)
  foreach(size ${ICON_SIZES})
    install(FILES ${ICON_DIR}/saturnchart-${size}.png DESTINATION ${HICOLOR}/${size}x${size}/apps
            RENAME saturnchart.png)
  endforeach()
endif()

# --- Debian package (cpack, scripts/package.sh) ------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME saturnchart)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "saturnchart developers <saturnchart@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "animated chart of Saturn's nine classical moons")
set(CPACK_PACKAGE_DESCRIPTION "An animated chart of Mimas, Enceladus, Tethys, Dione, Rhea, Titan,
Hyperion, Iapetus and Phoebe around Saturn's globe and rings, as they stand for
an observer on Earth, with the moons' shadows on the globe and an eyepiece
view. It runs in a window or headless, prints ephemeris and event tables and
draws a track chart.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # saturnchart_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)   # Depends: the SDL2, libpng, ERFA, C++ runtimes
set(CPACK_DEBIAN_PACKAGE_DEPENDS tzdata)  # and the zone database that --tz reads
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)

# --- the installation's test ---------------------------------------------------------
# A DESTDIR install of this build and the package CPack makes of it, checked
# file by file and with Debian's tools (tests/install/).
if(SATURNCHART_TESTS)
  add_executable(test_install ${CMAKE_SOURCE_DIR}/tests/install/install_test.cpp)
  target_link_libraries(test_install PRIVATE GTest::gtest_main)
  target_compile_definitions(test_install PRIVATE
    SATURNCHART_VERSION="${PROJECT_VERSION}"
    SATURNCHART_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    SATURNCHART_BUILD_DIR="${CMAKE_BINARY_DIR}"
    CMAKE_COMMAND="${CMAKE_COMMAND}"
    CPACK_COMMAND="${CMAKE_CPACK_COMMAND}"
    SATURNCHART_WINDOW_BUILT=$<BOOL:${SATURNCHART_WINDOW}>)
  add_dependencies(test_install saturnchart saturnchart_share)
  gtest_discover_tests(test_install DISCOVERY_TIMEOUT 60)
endif()
