# The frame's pictures and desktop files: the icon in every desktop size (drawn by
# kiravo_icon_gen from the same code the program draws its window icon with), the desktop entry and
# the AppStream metainfo. Toolbar images are XPM files included by the shell's sources.
find_package(Qt6 REQUIRED COMPONENTS Gui)

# The desktop id, shared by the icon, desktop entry, metainfo and the program; and the build date
# the About picture and --version show.
set(KIRAVO_APP_ID "org.example.Kiravo" CACHE INTERNAL "reverse-DNS id of the program")
string(TIMESTAMP kiravo_build_date "%Y-%m-%d" UTC)
set(KIRAVO_BUILD_DATE "${kiravo_build_date}" CACHE INTERNAL "day the build was configured")

# A build tool: no sanitizer, so the sanitizer build runs it like the plain one.
add_executable(kiravo_icon_gen icon_gen.cpp kiravo_icon.cpp)
target_include_directories(kiravo_icon_gen PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(kiravo_icon_gen PRIVATE -Wall -Wextra -Wpedantic)
target_link_libraries(kiravo_icon_gen PRIVATE Qt6::Gui)

set(KIRAVO_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons CACHE INTERNAL "the generated icons")
# The sizes kiravo_icon_gen draws (KiravoIconSizes).
set(KIRAVO_ICON_SIZES 16 32 48 64 128 256 CACHE INTERNAL "icon sizes in pixels")
set(kiravo_icon_files ${KIRAVO_ICON_DIR}/icon.svg)
foreach(size IN LISTS KIRAVO_ICON_SIZES)
  list(APPEND kiravo_icon_files ${KIRAVO_ICON_DIR}/icon-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${kiravo_icon_files}
  COMMAND kiravo_icon_gen ${KIRAVO_ICON_DIR}
  DEPENDS kiravo_icon_gen
  COMMENT "Drawing the icons"
  VERBATIM)
add_custom_target(kiravo_icons ALL DEPENDS ${kiravo_icon_files})

configure_file(org.example.Kiravo.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${KIRAVO_APP_ID}.metainfo.xml @ONLY)
set(KIRAVO_METAINFO ${CMAKE_CURRENT_BINARY_DIR}/${KIRAVO_APP_ID}.metainfo.xml
    CACHE INTERNAL "the configured metainfo file")
set(KIRAVO_DESKTOP_ENTRY ${CMAKE_CURRENT_SOURCE_DIR}/${KIRAVO_APP_ID}.desktop
    CACHE INTERNAL "the desktop entry")
