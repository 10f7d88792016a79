# The form's cursors 141 and 142 and the back arrow 159, drawn as XPM text. kiravo_shell compiles
# them in through the resource file named here (shell/form.cmake adds it to the shell's sources).
set_property(GLOBAL PROPERTY KIRAVO_FORM_RESOURCES ${CMAKE_CURRENT_SOURCE_DIR}/kiravo_form.qrc)
