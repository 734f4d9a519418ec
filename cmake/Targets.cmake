include(GoogleTest)

# Built resources lie beside the programs as they do after installing: bin/../share/quillori.
set(QUILLORI_RESOURCE_DIR ${CMAKE_BINARY_DIR}/share/quillori)
add_custom_target(resources ALL)

# Reading the standard headers is most of what a file costs to compile, so that is done once for the libraries
# and once, with GoogleTest's, for the tests.
file(CONFIGURE OUTPUT empty.cpp CONTENT "")
function(quillori_precompile name)
  add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/empty.cpp)
  target_link_libraries(${name} PRIVATE fmt::fmt)
  target_precompile_headers(${name} PRIVATE <algorithm> <array> <chrono> <cmath> <filesystem> <functional> <map>
    <memory> <optional> <set> <span> <string> <variant> <vector> <fmt/core.h> ${ARGN})
endfunction()
quillori_precompile(common_headers)
quillori_precompile(test_headers <gmock/gmock.h>)
target_link_libraries(test_headers PRIVATE GTest::gmock)

# The sources of the current folder and those below it. A program's main.cpp is not part of its library.
function(quillori_sources variable)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# quillori_library(<name> [PUBLIC <libraries>] [PRIVATE <libraries>]): the current folder as quillori_<name>.
function(quillori_library name)
  quillori_sources(sources)
  add_library(quillori_${name} STATIC ${sources})
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR PARENT_PATH parent)
  target_include_directories(quillori_${name} PUBLIC ${parent})
  target_link_libraries(quillori_${name} PUBLIC fmt::fmt nlohmann_json::nlohmann_json ${ARGN})
  # The tools are optimised in every preset, which the precompiled headers are not.
  if(NOT parent STREQUAL ${PROJECT_SOURCE_DIR}/tools)
    target_precompile_headers(quillori_${name} REUSE_FROM common_headers)
  endif()
endfunction()

# quillori_tests(<name> <libraries>): the current folder as the test program <name>_tests.
function(quillori_tests name)
  quillori_sources(sources)
  add_executable(${name}_tests ${sources} ${PROJECT_SOURCE_DIR}/tests/support/PinnedDrivers.cpp)
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name}_tests PRIVATE ${ARGN} GTest::gmock GTest::gtest_main ${CMAKE_DL_LIBS})
  target_precompile_headers(${name}_tests REUSE_FROM test_headers)
  add_dependencies(${name}_tests resources)
  gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# quillori_benchmark(<name> <libraries>): the current folder as the program <name>_bench, built on request.
add_custom_target(benchmarks)
function(quillori_benchmark name)
  quillori_sources(sources)
  add_executable(${name}_bench EXCLUDE_FROM_ALL ${sources})
  target_include_directories(${name}_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name}_bench PRIVATE ${ARGN})
  add_dependencies(${name}_bench resources)
  add_dependencies(benchmarks ${name}_bench)
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt.
function(quillori_add_subdirectories)
  file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory(${folder})
  endforeach()
endfunction()
