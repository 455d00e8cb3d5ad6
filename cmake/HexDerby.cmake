# Shared helpers for the project's CMake files.

# Warnings for our own code only. In the GCC builds the engine, the game and the app treat them as errors
# (HD_WERROR=OFF turns that off for a local experiment); tests, tools and benchmarks keep them warnings.
option(HD_WERROR "warnings are errors in engine/, game/ and app/ (GCC builds)" ON)
function(hd_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  file(RELATIVE_PATH _dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(HD_WERROR AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND _dir MATCHES "^(engine|game|app)(/|$)")
    target_compile_options(${target} PRIVATE -Werror)
  endif()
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
# GL_DRIVER: the test (or a process it starts) draws through the system's GL driver. The driver is
# unloaded before the sanitizer's leak check runs, so its own allocations show up as leaks from an
# unknown module that no suppression can name; such tests keep every other sanitizer check but not the
# leak check. Visual tests are GL_DRIVER tests.
function(hd_test name)
  cmake_parse_arguments(ARG "GL_DRIVER" "LABEL" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  set(_environment "")
  if(ARG_GL_DRIVER OR ARG_LABEL STREQUAL "visual")
    set(_environment ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  hd_warnings(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES LABELS ${ARG_LABEL} ${_environment}
    DISCOVERY_TIMEOUT 60)
endfunction()
