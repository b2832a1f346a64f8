# Installs the clock as a desktop program and packs it as a Debian package.
# Included by the root CMakeLists.txt once the zanvik target exists.

include(GNUInstallDirs)

set(ZANVIK_LINUX_DIR "${CMAKE_CURRENT_LIST_DIR}/../res/linux")
set(ZANVIK_ICON_DIR "${CMAKE_CURRENT_LIST_DIR}/../res/icons")
set(ZANVIK_ICON_SIZES 16 24 32 48 64 128 256)

install(TARGETS zanvik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${ZANVIK_LINUX_DIR}/${ZANVIK_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${ZANVIK_LINUX_DIR}/${ZANVIK_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS ZANVIK_ICON_SIZES)
  install(FILES "${ZANVIK_ICON_DIR}/zanvik-${size}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ZANVIK_APP_ID}.png)
endforeach()
install(FILES "${ZANVIK_ICON_DIR}/zanvik.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ZANVIK_APP_ID}.svg)
# Debian looks for the licence of a package in its doc folder, under this name.
install(FILES "${CMAKE_CURRENT_LIST_DIR}/../LICENSE"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zanvik
        RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zanvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zanvik developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chess clock for one to six players")
# Line breaks are kept: Debian wants the long description wrapped.
set(CPACK_PACKAGE_DESCRIPTION "Zanvik shows up to six big clocks in one resizable window. The clock on
move counts down in tenths of a second; each turn ends with a plain
increment or a Bronstein delay, and a flag fall pauses the game and moves
play on. Escape and the keypad plus switch a two-player clock, the space
bar passes the move.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME zanvik)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Zanvik developers <zanvik@zanvik.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program loads by name at run time, which dpkg-shlibdeps cannot see:
# the metric-compatible face behind "Arial" and the event sounds. The xcb
# platform plugin ships in libqt6gui6 on Debian 12, which shlibdeps finds.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, sound-theme-freedesktop")

include(CPack)
