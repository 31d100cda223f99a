# mc_library(NAME [PUBLIC libs...] [PRIVATE libs...])
# Builds every .cpp of the calling folder into one static library.
function(mc_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  target_compile_definitions(${name} PRIVATE MC_ASSET_DIR="${MC_ASSET_DIR}")
endfunction()

# mc_test(NAME LIBS...): one GoogleTest program from every .cpp of the calling folder.
function(mc_test name)
  _mc_test(${name} OFF ${ARGN})
endfunction()

# mc_gl_test(NAME LIBS...): like mc_test, for programs that open a GL window (label
# "render"). The GL driver is a shared library SDL loads and unloads again; under the
# sanitizers its process-wide allocations show up as leaks of an unknown module, which
# no suppression can name, so leak checking is off for these programs only.
function(mc_gl_test name)
  _mc_test(${name} ON ${ARGN})
endfunction()

function(_mc_test name gl)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE MC_ASSET_DIR="${MC_ASSET_DIR}"
    MC_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data" MC_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(_properties TIMEOUT 300)
  if(gl)
    list(APPEND _properties LABELS render)
    if(MC_SANITIZE)
      list(APPEND _properties ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
    endif()
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${_properties})
endfunction()

# mc_bench(NAME LIBS...): one Google Benchmark program from every .cpp of the calling folder.
function(mc_bench name)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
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
