# Packs the Windows program twice: as a ZIP and as an installer for one user (NSIS), each
# with the exe, which needs nothing but Windows itself, the README (also as README.txt for
# Windows) and the licence. Included by the root CMakeLists.txt once the zanvik target exists.

set(readme_md "${CMAKE_CURRENT_LIST_DIR}/../README.md")
set(readme_txt "${CMAKE_BINARY_DIR}/README.txt")
add_custom_command(OUTPUT "${readme_txt}"
                   COMMAND ${CMAKE_COMMAND} -DINPUT=${readme_md} -DOUTPUT=${readme_txt}
                           -P ${CMAKE_CURRENT_LIST_DIR}/ReadmeForWindows.cmake
                   DEPENDS "${readme_md}" "${CMAKE_CURRENT_LIST_DIR}/ReadmeForWindows.cmake"
                   COMMENT "README.txt for the Windows ZIP")
add_custom_target(zanvik_readme_txt ALL DEPENDS "${readme_txt}")

install(TARGETS zanvik RUNTIME DESTINATION .)
install(FILES "${readme_md}" "${readme_txt}" "${CMAKE_CURRENT_LIST_DIR}/../LICENSE" DESTINATION .)
# The installer writes these, one by one, and the uninstaller removes them while they are
# still the ones it wrote (cmake/nsis/NSIS.template.in).
set(installed_files zanvik.exe README.md README.txt LICENSE)
list(TRANSFORM installed_files PREPEND "!insertmacro ZANVIK_FILE " OUTPUT_VARIABLE writes)
list(JOIN writes "\n" CPACK_ZANVIK_FILES)
list(TRANSFORM installed_files PREPEND "!insertmacro ZANVIK_UNFILE " OUTPUT_VARIABLE removals)
list(JOIN removals "\n" CPACK_ZANVIK_UNFILES)
# The mutex the running program holds (platform/win32/App.cpp), in the session's namespace;
# its backslash doubled, as CPack writes the value into its configuration unescaped.
set(CPACK_ZANVIK_RUNNING_MUTEX "Local\\\\${ZANVIK_APP_ID}")

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME zanvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zanvik developers")
set(CPACK_PACKAGE_FILE_NAME zanvik-${PROJECT_VERSION}-windows-x64)
# Each generator's own file name: zanvik-VERSION-setup.exe for the installer.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/nsis/FileNames.cmake")

# The installer is our own template (cmake/nsis/NSIS.template.in), built with Debian's makensis.
set(CPACK_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}/nsis")
set(CPACK_NSIS_PACKAGE_NAME Zanvik)
set(CPACK_NSIS_DISPLAY_NAME Zanvik)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zanvik)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Zanvik)
set(CPACK_NSIS_INSTALLED_ICON_NAME zanvik.exe)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
cmake_path(SET CPACK_NSIS_MUI_ICON NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../res/win32/zanvik.ico")
set(CPACK_NSIS_MUI_UNIICON "${CPACK_NSIS_MUI_ICON}")

include(CPack)
