# Warnings are errors in our own code only; third-party headers come in as SYSTEM.
# -Wrestrict is off: GCC 12 reports false overlaps in std::string concatenation at -O3.
# GCC's local-only shadow warning is -Wshadow=local; clang's nearest is plain -Wshadow.
set(CASINO_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND CASINO_WARNINGS -Wshadow=local -Wno-restrict)
else()
  list(APPEND CASINO_WARNINGS -Wshadow)
endif()

function(casino_warnings target)
  target_compile_options(${target} PRIVATE ${CASINO_WARNINGS})
endfunction()

# A library made of every .cpp in the calling folder (recursively).
function(casino_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  casino_warnings(${name})
endfunction()

