# The Win32 backend: the window layer on USER32, GDI32 and the common controls.
target_sources(zanvik_platform PRIVATE
  win32/App.cpp
  win32/Dialog.cpp
  win32/Gdi.cpp
  win32/Resources.cpp
  win32/ScreenSaver.cpp
  win32/TemplateBuilder.cpp
  win32/Text.cpp
  win32/Wnd.cpp
)
target_include_directories(zanvik_platform PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/win32)
# Windows 7 and later: SetCurrentProcessExplicitAppUserModelID, MonitorFromWindow.
target_compile_definitions(zanvik_platform PUBLIC _WIN32_WINNT=0x0601 WINVER=0x0601)
target_link_libraries(zanvik_platform PUBLIC user32 gdi32 comctl32 shell32)
