# Shared helpers for the project's CMake files.

# Warnings for our own code only.
function(hd_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# hd_library(NAME SOURCES... DEPS ...) — one library target per engine module / game area.
# Includes are rooted at the repository ("engine/core/Math.h").
function(hd_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  hd_warnings(${name})
  if(HD_DEV_TOOLS)
    target_compile_definitions(${name} PUBLIC HD_DEV_TOOLS=1)
  endif()
endfunction()

# hd_test(NAME LABEL SOURCES... DEPS ...) — one gtest executable, its cases labelled for CTest.
function(hd_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  hd_warnings(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES LABELS ${ARG_LABEL}
    DISCOVERY_TIMEOUT 60)
endfunction()
