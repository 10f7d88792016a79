# The built-in synthesizer (FluidSynth) and the system MIDI ports (RtMidi): kiravo::midi_backends.
find_package(PkgConfig REQUIRED)
pkg_check_modules(RTMIDI REQUIRED IMPORTED_TARGET GLOBAL rtmidi)
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET GLOBAL fluidsynth)
pkg_check_modules(JACK IMPORTED_TARGET GLOBAL jack)

kiravo_room_library(midi_backends
  built_in_synth_backend.cpp
  fluid_synth_engine.cpp
  jack_server_probe.cpp
  rtmidi_backend.cpp
  soundfont_search.cpp
  system_backends.cpp
)
target_link_libraries(kiravo_midi_backends
  PUBLIC kiravo::midi
  PRIVATE PkgConfig::RTMIDI PkgConfig::FLUIDSYNTH)
if(JACK_FOUND)
  target_link_libraries(kiravo_midi_backends PRIVATE PkgConfig::JACK)
  target_compile_definitions(kiravo_midi_backends PRIVATE KIRAVO_HAVE_JACK)
endif()
