# The page build (emscripten): the libraries the desktop build finds as Debian packages, made here as the
# same targets. Header-only ones come from Debian's headers, through a folder that links only them (never
# all of /usr/include, whose C library is not emscripten's); SDL2 and Bullet come from
# build/web-deps/prefix (scripts/web-deps builds them from Debian's source packages); OpenAL and the
# WebGL 2 headers are emscripten's own.
set(HD_WEB_DEPS_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "SDL2 and Bullet built for the page")
if(NOT EXISTS "${HD_WEB_DEPS_PREFIX}/lib/libSDL2.a" OR NOT EXISTS "${HD_WEB_DEPS_PREFIX}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "SDL2 or Bullet for the page is missing in ${HD_WEB_DEPS_PREFIX}: run scripts/web-deps")
endif()

set(_host_headers "${PROJECT_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${_host_headers}")
foreach(_dir glm nlohmann spdlog fmt CLI stb)
  if(NOT EXISTS "/usr/include/${_dir}")
    message(FATAL_ERROR "/usr/include/${_dir} is missing: run scripts/install-deps")
  endif()
  if(NOT EXISTS "${_host_headers}/${_dir}")
    file(CREATE_LINK "/usr/include/${_dir}" "${_host_headers}/${_dir}" SYMBOLIC)
  endif()
endforeach()

function(_hd_web_interface name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;DEFINES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(ARG_INCLUDES)
    target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
  endif()
  target_compile_definitions(${name} INTERFACE ${ARG_DEFINES})
  target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  target_link_options(${name} INTERFACE ${ARG_OPTIONS})
endfunction()

_hd_web_interface(glm::glm INCLUDES ${_host_headers})
_hd_web_interface(nlohmann_json::nlohmann_json INCLUDES ${_host_headers})
_hd_web_interface(fmt::fmt INCLUDES ${_host_headers} DEFINES FMT_HEADER_ONLY)
_hd_web_interface(spdlog::spdlog INCLUDES ${_host_headers} DEFINES SPDLOG_HEADER_ONLY LIBS fmt::fmt)
_hd_web_interface(CLI11::CLI11 INCLUDES ${_host_headers})
# Debian's libstb has the font rasteriser compiled in; here it is compiled from the same header.
file(WRITE "${PROJECT_BINARY_DIR}/stb_truetype_impl.c"
  "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n")
add_library(hd_web_stb STATIC "${PROJECT_BINARY_DIR}/stb_truetype_impl.c")
target_include_directories(hd_web_stb SYSTEM PRIVATE ${_host_headers}/stb)
_hd_web_interface(PkgConfig::STB INCLUDES ${_host_headers}/stb LIBS hd_web_stb)
_hd_web_interface(PkgConfig::EPOXY) # WebGL 2 comes through emscripten's GLES3 headers instead
_hd_web_interface(OpenAL::OpenAL LIBS openal)
_hd_web_interface(SDL2::SDL2
  INCLUDES ${HD_WEB_DEPS_PREFIX}/include ${HD_WEB_DEPS_PREFIX}/include/SDL2
  LIBS ${HD_WEB_DEPS_PREFIX}/lib/libSDL2.a)

set(BULLET_INCLUDE_DIRS ${HD_WEB_DEPS_PREFIX}/include/bullet)
set(BULLET_LIBRARIES
  ${HD_WEB_DEPS_PREFIX}/lib/libBulletDynamics.a ${HD_WEB_DEPS_PREFIX}/lib/libBulletCollision.a
  ${HD_WEB_DEPS_PREFIX}/lib/libLinearMath.a)

# C++ exceptions are caught in a few places (file system errors, resolve errors): keep them working.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The routines' coroutines hand control straight to the next one (symmetric transfer), which clang
# compiles to tail calls: WebAssembly's tail-call feature (in the major browsers since 2023-24).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# The build-time generators run under node, writing into the build folder like native ones.
# (synchronous start-up: this emscripten would fetch() the .wasm, which newer node cannot do for a path)
set(HD_WEB_TOOL_LINK_OPTIONS -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sWASM_ASYNC_COMPILATION=0)

set(HD_WEB_OUTPUT_DIR "${PROJECT_BINARY_DIR}/page" CACHE PATH "where the page's files go")
option(HD_WEB_DEBUG "page build with emscripten's run-time assertions" OFF)

# hd_web_program(TARGET): the game as the page's program. Its files land in HD_WEB_OUTPUT_DIR:
# index.html (web/index.html), <target>.js and .wasm, and <target>.data holding the data assets
# (/assets) and the generated ones (/built). web/storage.js keeps the save folder (/save) in IndexedDB.
function(hd_web_program target)
  set(_web ${PROJECT_SOURCE_DIR}/web)
  # the data file is packed at the link: a changed asset must link the program again
  file(GLOB_RECURSE _assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${HD_WEB_OUTPUT_DIR}
    LINK_DEPENDS "${_web}/storage.js;${_assets}")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
    --pre-js ${_web}/storage.js
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${HD_ASSETS_BUILD_DIR}@/built")
  if(HD_WEB_DEBUG)
    target_link_options(${target} PRIVATE -sASSERTIONS=1 -sSAFE_HEAP=1 --profiling-funcs)
  endif()
  # the page around the program, copied whenever it changes (with or without a new program)
  add_custom_command(OUTPUT ${HD_WEB_OUTPUT_DIR}/index.html ${HD_WEB_OUTPUT_DIR}/page.js
    COMMAND ${CMAKE_COMMAND} -E copy ${_web}/index.html ${HD_WEB_OUTPUT_DIR}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${_web}/page.js ${HD_WEB_OUTPUT_DIR}/page.js
    DEPENDS ${_web}/index.html ${_web}/page.js
    VERBATIM)
  add_custom_target(${target}_page DEPENDS ${HD_WEB_OUTPUT_DIR}/index.html ${HD_WEB_OUTPUT_DIR}/page.js)
  add_dependencies(${target} ${target}_page)
endfunction()
