# mc_precompile(TARGET [EXTRA headers...]): precompiles the heavy headers most of the tree
# pulls in (the JSON library behind scene fields, GLM, the common standard headers), so each
# source file does not parse them again. MC_PCH=OFF turns it off (for checking that every
# file includes what it uses).
function(mc_precompile target)
  if(MC_PCH)
    target_precompile_headers(${target} PRIVATE <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp>
      <algorithm> <functional> <memory> <string> <vector> ${ARGN})
  endif()
endfunction()

# mc_library(NAME [PUBLIC libs...] [PRIVATE libs...])
# Builds every .cpp of the calling folder into one static library.
function(mc_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  target_compile_definitions(${name} PRIVATE MC_ASSET_DIR="${MC_ASSET_DIR}")
  mc_precompile(${name})
endfunction()

# mc_test(NAME LIBS...): one GoogleTest program from every .cpp of the calling folder.
function(mc_test name)
  _mc_test(${name} OFF ${CMAKE_CURRENT_SOURCE_DIR}/data ${ARGN})
endfunction()

# mc_gl_test(NAME [DATA DIR] LIBS...): like mc_test, for programs that open a GL window
# (label "render"; they skip without a display). They get PinGlDriver()
# (tests/support/GlDriverPin.h): call it once a window is open, so that the sanitizer
# run can name the GL driver's process-wide allocations and suppress them.
function(mc_gl_test name)
  cmake_parse_arguments(ARG "" "DATA" "" ${ARGN})
  if(NOT ARG_DATA)
    set(ARG_DATA ${CMAKE_CURRENT_SOURCE_DIR}/data)
  endif()
  _mc_test(${name} ON ${ARG_DATA} ${ARG_UNPARSED_ARGUMENTS})
endfunction()

function(_mc_test name gl data)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(gl)
    list(APPEND _sources ${CMAKE_SOURCE_DIR}/tests/support/GlDriverPin.cpp)
  endif()
  add_executable(${name} ${_sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main ${CMAKE_DL_LIBS})
  mc_precompile(${name} <gtest/gtest.h>)
  target_compile_definitions(${name} PRIVATE MC_ASSET_DIR="${MC_ASSET_DIR}"
    MC_TEST_DATA_DIR="${data}" MC_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(_properties TIMEOUT 300)
  if(gl)
    list(APPEND _properties LABELS render)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${_properties})
endfunction()

# mc_bench(NAME LIBS...): one Google Benchmark program from every .cpp of the calling folder.
function(mc_bench name)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
  mc_precompile(${name} <benchmark/benchmark.h>)
  target_compile_definitions(${name} PRIVATE MC_ASSET_DIR="${MC_ASSET_DIR}")
endfunction()

# Adds every subfolder that has a CMakeLists.txt.
function(mc_add_subfolders)
  file(GLOB _children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(child ${_children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
