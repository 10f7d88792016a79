# CPU and repaint per key change and per trigger of the whole program on a JACK server; its own
# file, so that refresh_cost.sh builds the same probe in an earlier tree.
add_executable(refresh_cost_probe ${CMAKE_CURRENT_LIST_DIR}/refresh_cost_probe.cpp)
target_link_libraries(refresh_cost_probe PRIVATE kiravo::shell kiravo_jack_test_client
  kiravo_options)
