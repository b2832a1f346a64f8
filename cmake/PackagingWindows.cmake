# Packs the Windows program as a ZIP: the exe, which needs nothing but Windows itself, the
# README (also as README.txt for Windows) and the licence. Included by the root
# CMakeLists.txt once the zanvik target exists.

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

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME zanvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zanvik developers")
set(CPACK_PACKAGE_FILE_NAME zanvik-${PROJECT_VERSION}-windows-x64)

include(CPack)
