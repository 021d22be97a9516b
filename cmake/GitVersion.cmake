# Writes OUT (a header with the program version): the project version VERSION, followed by the
# git description of SOURCE_DIR when the sources are a git checkout. Run at every build, it
# rewrites the header only when the text changed, so unchanged builds recompile nothing.
set(text "${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" describe --always --dirty --tags
    WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0 AND described)
    set(text "${VERSION} (git ${described})")
  endif()
endif()
set(content "#pragma once\n// Generated at build time by cmake/GitVersion.cmake.\nnamespace mh::build {\ninline constexpr const char* kVersionText = \"${text}\";\n}  // namespace mh::build\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUT}" "${content}")
endif()
