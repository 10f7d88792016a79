# Helpers shared by tests and benchmarks; include() it where a target needs them.
if(NOT TARGET kiravo_jack_test_client)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(KIRAVO_TEST_JACK REQUIRED IMPORTED_TARGET GLOBAL jack)
  add_library(kiravo_jack_test_client STATIC ${CMAKE_CURRENT_LIST_DIR}/jack_test_client.cpp)
  target_link_libraries(kiravo_jack_test_client PUBLIC kiravo_options PkgConfig::KIRAVO_TEST_JACK)
endif()
set(KIRAVO_WITH_JACK_PEER ${CMAKE_CURRENT_LIST_DIR}/with-jack-peer.sh)
