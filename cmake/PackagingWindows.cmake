# Packs the Windows program as a ZIP: the exe, which needs nothing but Windows itself, the
# README and the licence. Included by the root CMakeLists.txt once the zanvik target exists.

install(TARGETS zanvik RUNTIME DESTINATION .)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/../README.md" "${CMAKE_CURRENT_LIST_DIR}/../LICENSE" DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME zanvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zanvik developers")
set(CPACK_PACKAGE_FILE_NAME zanvik-${PROJECT_VERSION}-windows-x64)

include(CPack)
