# Warnings, sanitizers and the helpers every room uses to declare its targets.

add_library(kiravo_options INTERFACE)
target_compile_features(kiravo_options INTERFACE cxx_std_20)
target_include_directories(kiravo_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(kiravo_options INTERFACE -Wall -Wextra -Wpedantic)
if(KIRAVO_WERROR)
  target_compile_options(kiravo_options INTERFACE -Werror)
endif()
if(KIRAVO_SANITIZE)
  target_compile_options(kiravo_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(kiravo_options INTERFACE -fsanitize=address,undefined)
endif()

# kiravo_room_library(NAME <sources...>): static library kiravo_NAME with alias kiravo::NAME.
function(kiravo_room_library name)
  add_library(kiravo_${name} STATIC ${ARGN})
  add_library(kiravo::${name} ALIAS kiravo_${name})
  target_link_libraries(kiravo_${name} PUBLIC kiravo_options)
endfunction()

# kiravo_gtest(NAME [LABEL <label>] SOURCES <...> LIBS <...> [ENVIRONMENT <VAR=value...>]): a
# GoogleTest binary whose tests CTest runs under the label (unit unless told otherwise).
function(kiravo_gtest name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock kiravo_options)
  set(properties LABELS ${T_LABEL})
  if(T_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
