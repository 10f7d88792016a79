# The application, document, main frame and About box; the version and desktop id come from the
# project and res/frame.cmake through the configured app_version.cpp.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/app_version.cpp.in
               ${CMAKE_CURRENT_BINARY_DIR}/app_version.cpp @ONLY)
list(APPEND KIRAVO_SHELL_SOURCES
  about_dlg.cpp
  app_command_line.cpp
  app_settings.cpp
  kiravo_app.cpp
  kiravo_doc.cpp
  main_frame.cpp
  open_in_shell.cpp
  ${PROJECT_SOURCE_DIR}/res/kiravo_icon.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/app_version.cpp
)
