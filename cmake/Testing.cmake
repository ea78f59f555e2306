# GoogleTest, and the function that makes a test program.
include(GoogleTest)

set(COMPROBE_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH
  "GoogleTest's sources, for when no built copy suits the target")

find_package(GTest CONFIG QUIET)
if(TARGET GTest::gmock)
  set(COMPROBE_GOOGLETEST ON)
elseif(EXISTS "${COMPROBE_GOOGLETEST_SOURCE}/CMakeLists.txt")
  set(INSTALL_GTEST OFF)
  add_subdirectory("${COMPROBE_GOOGLETEST_SOURCE}" googletest EXCLUDE_FROM_ALL SYSTEM)
  set(COMPROBE_GOOGLETEST ON)
else()
  # The library builds with the toolchain alone; scripts/test installs GoogleTest and configures again.
  message(STATUS "GoogleTest is not in ${COMPROBE_GOOGLETEST_SOURCE}:"
    " configuring without the tests")
  set(COMPROBE_GOOGLETEST OFF)
endif()

# comprobe_test(<name> [SOURCES ...] [WINDOWS_SOURCES ...] DEPENDS <module>...)
#
# The program <name>_test. CTest runs each of its tests in a process of its own, because the library
# decides many things once per process. Without SOURCES the program exists only on Windows.
function(comprobe_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;WINDOWS_SOURCES;DEPENDS")
  if(WIN32)
    list(APPEND arg_SOURCES ${arg_WINDOWS_SOURCES})
  endif()
  if(NOT arg_SOURCES)
    return()
  endif()
  set(target ${name}_test)
  list(TRANSFORM arg_DEPENDS PREPEND comprobe_)

  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE comprobe_testsupport ${arg_DEPENDS})
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    # Wine's programs exit with 0 when they are ended from outside: this goes by their own report.
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR
      "${PROJECT_SOURCE_DIR}/tests/support/run-gtest" ${CMAKE_CROSSCOMPILING_EMULATOR})
  endif()
  gtest_discover_tests(${target}
    TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES)
  set_property(GLOBAL APPEND PROPERTY COMPROBE_TEST_PROGRAMS "${name}.\t$<TARGET_FILE:${target}>")
endfunction()

# Lists the test programs in <build>/testprograms.txt, "prefix<TAB>program" a line, so that
# scripts/test can check that ctest ran every test that they hold.
function(comprobe_list_test_programs)
  get_property(programs GLOBAL PROPERTY COMPROBE_TEST_PROGRAMS)
  list(JOIN programs "\n" programs)
  file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/testprograms.txt" CONTENT "${programs}\n")
endfunction()
