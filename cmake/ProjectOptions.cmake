# Warnings and sanitizers for the project's own targets only (never for outside code).
add_library(minihub_options INTERFACE)
target_compile_options(minihub_options INTERFACE -Wall -Wextra -Werror)
if(MINIHUB_BUILD_FUZZ)
  # Coverage for the fuzzer, plus the sanitizers it runs under; the fuzz targets link the runtime.
  target_compile_options(minihub_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
endif()
if(MINIHUB_SANITIZE)
  target_compile_options(minihub_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(minihub_options INTERFACE -fsanitize=address,undefined)
endif()

# minihub_library(<name> SOURCES ... DEPS ...): one library per layer.
function(minihub_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    # A layer with no code yet: keep its place in the dependency graph.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE minihub_options ${ARG_PRIVATE_DEPS})
endfunction()
