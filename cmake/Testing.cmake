# GoogleTest is built from its sources (Debian's package googletest, which scripts/setup.sh
# installs) in every configuration, so the MinGW builds get a Windows gtest from the same sources
# as the native one.
set(LEVELBENCH_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
  "The GoogleTest source tree built with the tests")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${LEVELBENCH_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL
  SYSTEM)

# Windows test executables run once each under Wine through the emulator wrapper
# (scripts/wine-run); per-test discovery would start Wine once per test.
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-run)
endif()
set(LB_WINE_ISOLATED ${CMAKE_SOURCE_DIR}/scripts/wine-isolated)
include(${CMAKE_CURRENT_LIST_DIR}/GTestNames.cmake)
# The reading of the names, tried on sources of its own by a script (run by the native builds).
if(NOT WIN32)
  add_test(NAME gtest_names_test COMMAND ${CMAKE_COMMAND} -DWORK=${CMAKE_BINARY_DIR}/gtest-names
    -P ${CMAKE_CURRENT_LIST_DIR}/tests/GTestNamesTest.cmake)
endif()

# lb_add_test(name [ISOLATED | ISOLATED_SUITES | ISOLATED_CASES] SOURCES ... LIBS ...): one
# gtest executable registered as one CTest test; it links the shared test helpers (testsupport/).
# ISOLATED (Windows): the program runs in a Wine environment of its own (scripts/wine-isolated),
# for one that needs the display to itself (the mouse cursor, the active window, top-most
# windows, the screen's pixels), which can then run beside the others. ISOLATED_SUITES: one such
# CTest test per suite, ISOLATED_CASES one per test case (lb_add_isolated_tests). The i686 build
# registers none: its programs cannot run on this host.
function(lb_add_test name)
  cmake_parse_arguments(T "ISOLATED;ISOLATED_SUITES;ISOLATED_CASES" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} lb_test_support GTest::gtest_main)
  if(T_ISOLATED_SUITES)
    lb_add_isolated_tests(${name})
  elseif(T_ISOLATED_CASES)
    lb_add_isolated_tests(${name} CASES)
  elseif(T_ISOLATED AND LEVELBENCH_RUN_WINE_TESTS)
    add_test(NAME ${name} COMMAND ${LB_WINE_ISOLATED} $<TARGET_FILE:${name}>
      WORKING_DIRECTORY $<TARGET_FILE_DIR:${name}>)
  elseif(NOT WIN32 OR LEVELBENCH_RUN_WINE_TESTS)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY $<TARGET_FILE_DIR:${name}>)
  endif()
endfunction()

# lb_add_isolated_tests(target [CASES]): registers each gtest suite of the target's sources (TEST,
# TEST_F, and TEST_P under any instantiation) as a CTest test of its own named target.Suite, or
# with CASES each case as target.Suite.Case, run through scripts/wine-isolated: its own display,
# Wine prefix and server, so that it shares neither the mouse, the focus nor the registry with
# other tests and needs no lock. Read at configure time, so a new suite or case runs without being
# listed; a test macro whose names are not on its line stops the configure (lb_gtest_names).
function(lb_add_isolated_tests target)
  cmake_parse_arguments(T "CASES" "" "" ${ARGN})
  if(NOT LEVELBENCH_RUN_WINE_TESTS)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  set(names)
  foreach(source ${sources})
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${folder})
    set_property(DIRECTORY ${folder} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    lb_gtest_names(found ${path} ${ARGN})
    list(APPEND names ${found})
  endforeach()
  list(REMOVE_DUPLICATES names)
  foreach(name ${names})
    if(T_CASES)
      set(filter ${name}:*/${name}/*)
    else()
      set(filter ${name}.*:*/${name}.*)
    endif()
    add_test(NAME ${target}.${name}
      COMMAND ${LB_WINE_ISOLATED} $<TARGET_FILE:${target}> --gtest_filter=${filter}
      WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>)
  endforeach()
endfunction()
