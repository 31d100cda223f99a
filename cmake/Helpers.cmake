# mc_precompile(TARGET [EXTRA headers...]): precompiles the heavy headers most of the tree
# pulls in (the JSON library behind scene fields, GLM, the common standard headers), so each
# source file does not parse them again. MC_PCH=OFF turns it off (for checking that every
# file includes what it uses).
#
# The precompiled header is made once per set of extra headers (the libraries', the tests' with
# GoogleTest, the benchmarks' with Google Benchmark) and every target with that set reuses it.
# A fuzzing build (clang, with coverage flags on some libraries only) makes one per target.
set(MC_PCH_HEADERS <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp>
  <algorithm> <functional> <memory> <string> <vector>)

function(mc_precompile target)
  if(NOT MC_PCH)
    return()
  endif()
  if(MC_FUZZ)
    target_precompile_headers(${target} PRIVATE ${MC_PCH_HEADERS} ${ARGN})
    return()
  endif()
  # Libraries whose flags define macros the system headers read (SDL's -D_REENTRANT...) make
  # a header of their own: a precompiled header is only valid under the same macros.
  get_target_property(_libs ${target} LINK_LIBRARIES)
  set(_flagged)
  foreach(_lib ${_libs})
    if(_lib MATCHES "^PkgConfig::" AND TARGET ${_lib})
      get_target_property(_options ${_lib} INTERFACE_COMPILE_OPTIONS)
      get_target_property(_definitions ${_lib} INTERFACE_COMPILE_DEFINITIONS)
      if(_options OR _definitions)
        list(APPEND _flagged ${_lib})
      endif()
    endif()
  endforeach()
  list(SORT _flagged)
  string(MAKE_C_IDENTIFIER "mc_pch${ARGN}${_flagged}" _owner)
  if(NOT TARGET ${_owner})
    # An object library of one empty file, which only builds the precompiled header.
    set(_source ${CMAKE_BINARY_DIR}/${_owner}.cpp)
    if(NOT EXISTS ${_source})
      file(WRITE ${_source} "// Builds the shared precompiled header.\n")
    endif()
    add_library(${_owner} OBJECT ${_source})
    set_target_properties(${_owner} PROPERTIES UNITY_BUILD OFF)
    target_link_libraries(${_owner} PRIVATE glm::glm nlohmann_json::nlohmann_json ${_flagged})
    if("${ARGN}" MATCHES "gtest")
      target_link_libraries(${_owner} PRIVATE GTest::gtest GTest::gmock)
      # The test programs' flags: their precompiled header is only valid under the same ones.
      separate_arguments(_flags UNIX_COMMAND "${MC_TEST_FLAGS}")
      target_compile_options(${_owner} PRIVATE ${_flags})
    elseif("${ARGN}" MATCHES "benchmark")
      target_link_libraries(${_owner} PRIVATE benchmark::benchmark)
    endif()
    target_precompile_headers(${_owner} PRIVATE ${MC_PCH_HEADERS} ${ARGN})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${_owner})
endfunction()

# mc_library(NAME [PUBLIC libs...] [PRIVATE libs...])
# Builds every .cpp of the calling folder into one static library.
function(mc_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  mc_precompile(${name})
endfunction()

# mc_assets(TARGET): the target reads the game's assets folder from where the source tree
# has it, through MC_ASSET_DIR.
function(mc_assets target)
  target_compile_definitions(${target} PRIVATE MC_ASSET_DIR="${MC_ASSET_DIR}")
endfunction()

# mc_test(NAME [ASSETS] LIBS...): one GoogleTest program from every .cpp of the calling
# folder; with ASSETS it reads the game's assets (mc_assets).
function(mc_test name)
  cmake_parse_arguments(ARG "ASSETS" "" "" ${ARGN})
  _mc_test(${name} OFF ${CMAKE_CURRENT_SOURCE_DIR}/data "${ARG_ASSETS}" ${ARG_UNPARSED_ARGUMENTS})
endfunction()

# mc_gl_test(NAME [ASSETS] [DATA DIR] LIBS...): like mc_test, for programs that open a GL
# window (label "render"; they skip without a display). They get PinGlDriver()
# (tests/support/GlDriverPin.h): call it once a window is open, so that the sanitizer
# run can name the GL driver's process-wide allocations and suppress them.
function(mc_gl_test name)
  cmake_parse_arguments(ARG "ASSETS" "DATA" "" ${ARGN})
  if(NOT ARG_DATA)
    set(ARG_DATA ${CMAKE_CURRENT_SOURCE_DIR}/data)
  endif()
  _mc_test(${name} ON ${ARG_DATA} "${ARG_ASSETS}" ${ARG_UNPARSED_ARGUMENTS})
endfunction()

# mc_test_library(NAME SOURCES... [LIBS libs...]): test helpers of the calling folder that other
# test programs use too, compiled once into a library (with the test programs' flags) instead
# of into each program. The folder's own test program links it and leaves those files out.
function(mc_test_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(_sources)
  foreach(_source ${ARG_UNPARSED_ARGUMENTS})
    list(APPEND _sources ${CMAKE_CURRENT_SOURCE_DIR}/${_source})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY MC_TEST_LIBRARY_SOURCES ${_sources})
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} GTest::gtest GTest::gmock)
  separate_arguments(_flags UNIX_COMMAND "${MC_TEST_FLAGS}")
  target_compile_options(${name} PRIVATE ${_flags})
  mc_precompile(${name} <gtest/gtest.h>)
endfunction()

function(_mc_test name gl data assets)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  get_property(_shared DIRECTORY PROPERTY MC_TEST_LIBRARY_SOURCES)
  if(_shared)
    list(REMOVE_ITEM _sources ${_shared})
  endif()
  if(gl)
    list(APPEND _sources ${CMAKE_SOURCE_DIR}/tests/support/GlDriverPin.cpp)
  endif()
  add_executable(${name} ${_sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main ${CMAKE_DL_LIBS})
  separate_arguments(_flags UNIX_COMMAND "${MC_TEST_FLAGS}")
  target_compile_options(${name} PRIVATE ${_flags})
  mc_precompile(${name} <gtest/gtest.h>)
  target_compile_definitions(${name} PRIVATE MC_TEST_DATA_DIR="${data}" MC_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(assets)
    mc_assets(${name})
  endif()
  set(_properties TIMEOUT 300)
  if(gl)
    list(APPEND _properties LABELS render)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${_properties})
endfunction()

# mc_bench(NAME [ASSETS] LIBS...): one Google Benchmark program from every .cpp of the
# calling folder; with ASSETS it reads the game's assets (mc_assets).
function(mc_bench name)
  cmake_parse_arguments(ARG "ASSETS" "" "" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${ARG_UNPARSED_ARGUMENTS} benchmark::benchmark benchmark::benchmark_main)
  mc_precompile(${name} <benchmark/benchmark.h>)
  if(ARG_ASSETS)
    mc_assets(${name})
  endif()
endfunction()

# mc_add_subfolders([EXCEPT names...]): adds every subfolder that has a CMakeLists.txt, but
# those named (added from elsewhere).
function(mc_add_subfolders)
  cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
  file(GLOB _children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(child ${_children})
    get_filename_component(_name ${child} NAME)
    if(_name IN_LIST ARG_EXCEPT)
      continue()
    endif()
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
