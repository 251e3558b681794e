# How a folder becomes a target.

set(TOVEK_CLIENT_DIR ${PROJECT_BINARY_DIR}/client)

# Everything that a runnable client needs, staged in TOVEK_CLIENT_DIR.
add_custom_target(client)

# tovek_sources(<variable> <folder>): the sources below a folder.
function(tovek_sources variable folder)
  cmake_path(ABSOLUTE_PATH folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# tovek_headers(<target> <PUBLIC|PRIVATE|INTERFACE> [<folder>])
#
# Lets the headers of a folder (by default the current one) be included by their path from the
# root of the tree. The root itself is on no include path, so including a header of a target that
# is not linked fails to build.
function(tovek_headers target scope)
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGN)
    cmake_path(ABSOLUTE_PATH ARGN NORMALIZE OUTPUT_VARIABLE folder)
  endif()
  file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${folder})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  cmake_path(GET path PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  file(CREATE_LINK ${folder} ${root}/${path} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# tovek_stage(<target> <path>): builds a library or program at that path of the staged client.
function(tovek_stage target path)
  cmake_path(GET path PARENT_PATH folder)
  cmake_path(GET path FILENAME name)
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX "" OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${TOVEK_CLIENT_DIR}/${folder}
    RUNTIME_OUTPUT_DIRECTORY ${TOVEK_CLIENT_DIR}/${folder})
  # Under clang the sanitizers' run-time is in the program alone, so libraries leave it undefined.
  if(NOT TOVEK_FUZZ)
    target_link_options(${target} PRIVATE LINKER:--no-undefined)
  endif()
  add_dependencies(client ${target})
endfunction()

# tovek_test(<target> <folder> <library>...): a test program of the sources below a folder. CTest
# runs each of its tests in a process of its own, in which each paint of what has changed in a window
# is compared with a paint of the whole, and a difference ends the test.
function(tovek_test target folder)
  tovek_sources(sources ${folder})
  add_executable(${target} ${sources})
  tovek_headers(${target} PRIVATE ${folder})
  target_link_libraries(${target} PRIVATE ${ARGN} test_main)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT 300 LABELS ${target} ENVIRONMENT TOVEK_CHECK_DAMAGE=1)
endfunction()
