# Cross-builds Windows x64 programs with Debian's MinGW-w64 (the posix thread model,
# which std::thread and std::mutex need), and runs them under Wine for ctest.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZANVIK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZANVIK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZANVIK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZANVIK_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZANVIK_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread go into each exe, so it needs only the DLLs
# that come with Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# A release exe is the one that ships: without its symbol table.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT -s)

# ctest and GoogleTest's discovery start the test programs through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
