# Installs the clock as a desktop program and packs it as a Debian package.
# Included by the root CMakeLists.txt once the zanvik target exists.

include(GNUInstallDirs)

set(ZANVIK_LINUX_DIR "${CMAKE_CURRENT_LIST_DIR}/../res/linux")
set(ZANVIK_ICON_DIR "${CMAKE_CURRENT_LIST_DIR}/../res/icons")
set(ZANVIK_MAINTAINER "The Zanvik developers <zanvik@zanvik.example>")
# Debian keeps games apart from other programs.
set(ZANVIK_GAMES_DIR games)

# A date as the Debian changelog writes it ("Tue, 22 Dec 2026 00:00:00 +0000"),
# from YYYY-MM-DD; the weekday by Sakamoto's method.
function(zanvik_rfc2822_date iso out)
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" matched "${iso}")
  if(NOT matched)
    message(FATAL_ERROR "not a YYYY-MM-DD date: ${iso}")
  endif()
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  set(shift 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET shift ${index} monthShift)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${monthShift} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekdayName)
  list(GET months ${index} monthName)
  set(${out} "${weekdayName}, ${CMAKE_MATCH_3} ${monthName} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()
zanvik_rfc2822_date(${ZANVIK_RELEASE_DATE} ZANVIK_RELEASE_DATE_RFC2822)

# The texts that name the version are made from the one in project().
set(ZANVIK_METAINFO "${CMAKE_BINARY_DIR}/linux/${ZANVIK_APP_ID}.metainfo.xml")
# msgfmt finds the rules for AppStream's texts by the file's name.
set(zanvik_metainfo_english "${CMAKE_BINARY_DIR}/linux/english/${ZANVIK_APP_ID}.metainfo.xml")
configure_file("${ZANVIK_LINUX_DIR}/${ZANVIK_APP_ID}.metainfo.xml.in" "${zanvik_metainfo_english}" @ONLY)

# The desktop entry and AppStream carry the catalogs' translations, as msgfmt merges them in.
find_program(MSGFMT msgfmt REQUIRED)
set(ZANVIK_DESKTOP "${CMAKE_BINARY_DIR}/linux/${ZANVIK_APP_ID}.desktop")
file(STRINGS "${PROJECT_SOURCE_DIR}/po/LINGUAS" zanvik_languages REGEX "^[^#]")
list(TRANSFORM zanvik_languages PREPEND "${PROJECT_SOURCE_DIR}/po/" OUTPUT_VARIABLE zanvik_catalogs)
list(TRANSFORM zanvik_catalogs APPEND ".po")
add_custom_command(OUTPUT "${ZANVIK_DESKTOP}"
                   COMMAND ${MSGFMT} --desktop --template=${ZANVIK_LINUX_DIR}/${ZANVIK_APP_ID}.desktop
                           -d ${PROJECT_SOURCE_DIR}/po --output-file=${ZANVIK_DESKTOP}
                   DEPENDS "${ZANVIK_LINUX_DIR}/${ZANVIK_APP_ID}.desktop" ${zanvik_catalogs} "${PROJECT_SOURCE_DIR}/po/LINGUAS"
                   VERBATIM)
add_custom_command(OUTPUT "${ZANVIK_METAINFO}"
                   COMMAND ${MSGFMT} --xml --template=${zanvik_metainfo_english}
                           -d ${PROJECT_SOURCE_DIR}/po --output-file=${ZANVIK_METAINFO}
                   DEPENDS "${zanvik_metainfo_english}" ${zanvik_catalogs} "${PROJECT_SOURCE_DIR}/po/LINGUAS"
                   VERBATIM)
add_custom_target(zanvik_desktop_files ALL DEPENDS "${ZANVIK_DESKTOP}" "${ZANVIK_METAINFO}")
configure_file("${ZANVIK_LINUX_DIR}/zanvik.6.in" "${CMAKE_BINARY_DIR}/linux/zanvik.6" @ONLY)
configure_file("${ZANVIK_LINUX_DIR}/changelog.in" "${CMAKE_BINARY_DIR}/linux/changelog" @ONLY)

# Debian wants the manual page and the changelog compressed to the utmost, with
# no name or time stamp in the gzip header.
find_program(GZIP gzip REQUIRED)
set(zanvik_compressed)
foreach(name IN ITEMS zanvik.6 changelog)
  set(plain "${CMAKE_BINARY_DIR}/linux/${name}")
  add_custom_command(OUTPUT "${plain}.gz"
                     COMMAND ${GZIP} -9nkf "${plain}"
                     DEPENDS "${plain}"
                     VERBATIM)
  list(APPEND zanvik_compressed "${plain}.gz")
endforeach()
add_custom_target(zanvik_docs ALL DEPENDS ${zanvik_compressed})

# Full RELRO, as Debian builds its packages.
target_link_options(zanvik PRIVATE LINKER:-z,relro,-z,now)

install(TARGETS zanvik RUNTIME DESTINATION ${ZANVIK_GAMES_DIR})
install(FILES "${CMAKE_BINARY_DIR}/linux/zanvik.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES "${ZANVIK_DESKTOP}" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${ZANVIK_METAINFO}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS ZANVIK_ICON_SIZES)
  install(FILES "${ZANVIK_ICON_DIR}/zanvik-${size}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ZANVIK_APP_ID}.png)
endforeach()
install(FILES "${ZANVIK_ICON_DIR}/zanvik.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ZANVIK_APP_ID}.svg)
# Debian looks for the licence and the changelog of a package in its doc folder;
# a package made by its own authors has a changelog.gz, not a changelog.Debian.gz.
install(FILES "${ZANVIK_LINUX_DIR}/copyright" "${CMAKE_BINARY_DIR}/linux/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zanvik)
install(FILES "${ZANVIK_LINUX_DIR}/zanvik.lintian-overrides"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zanvik)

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
# Strips what Debian's own packaging strips besides the symbols.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/StripNotes.cmake")

set(CPACK_DEBIAN_PACKAGE_NAME zanvik)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZANVIK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program loads by name at run time, which dpkg-shlibdeps cannot see:
# the metric-compatible face behind "Arial", the face with the Chinese, Japanese and
# Korean glyphs that fontconfig falls back to, the sound library opened on the first
# beep and the event sounds it plays, and Qt's translations of its own texts (a field's
# edit menu). The xcb platform plugin ships in libqt6gui6 on Debian 12, which shlibdeps finds.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-noto-cjk, libcanberra0, sound-theme-freedesktop, qt6-translations-l10n")

include(CPack)
