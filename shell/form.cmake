# The form widget, its keyboard panels, the Link panels and back arrows, and their pictures.
get_property(kiravo_form_resources GLOBAL PROPERTY KIRAVO_FORM_RESOURCES)
list(APPEND KIRAVO_SHELL_SOURCES
  back_arrow.cpp
  form_controls.cpp
  form_pictures.cpp
  form_style.cpp
  keyboard_panel.cpp
  kiravo_view.cpp
  link.cpp
  ${kiravo_form_resources}
)
