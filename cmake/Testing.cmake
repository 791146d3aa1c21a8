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

# lb_add_test(name [MOUSE_CURSOR] [ISOLATED | ISOLATED_SUITES] SOURCES ... LIBS ...): one gtest
# executable registered as one CTest test; it links the shared test helpers (testsupport/).
# MOUSE_CURSOR: the test moves or confines the mouse cursor, which is one for the whole display,
# so such tests never run at the same time.
# ISOLATED (Windows): the program runs in a Wine environment of its own (scripts/wine-isolated),
# for one that needs the display to itself (the active window, top-most windows), which can then
# run beside the others. ISOLATED_SUITES: one such CTest test per suite (lb_add_isolated_suites).
# The i686 build registers none: its programs cannot run on this host.
function(lb_add_test name)
  cmake_parse_arguments(T "MOUSE_CURSOR;ISOLATED;ISOLATED_SUITES" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} lb_test_support GTest::gtest_main)
  if(T_ISOLATED_SUITES)
    lb_add_isolated_suites(${name})
  elseif(T_ISOLATED AND LEVELBENCH_RUN_WINE_TESTS)
    add_test(NAME ${name} COMMAND ${LB_WINE_ISOLATED} $<TARGET_FILE:${name}>
      WORKING_DIRECTORY $<TARGET_FILE_DIR:${name}>)
  elseif(NOT WIN32 OR LEVELBENCH_RUN_WINE_TESTS)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY $<TARGET_FILE_DIR:${name}>)
    if(T_MOUSE_CURSOR)
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK mouse_cursor)
    endif()
  endif()
endfunction()

# lb_add_test_cases(target source...): registers each gtest case of the sources, as written in
# them (TEST(Suite, Name) and TEST_F), as a CTest test of its own named target.Suite.Name, run
# in a process of its own. Read at configure time, so a new case runs without being listed.
function(lb_add_test_cases target)
  if(WIN32 AND NOT LEVELBENCH_RUN_WINE_TESTS)
    return()
  endif()
  foreach(source ${ARGN})
    get_filename_component(path ${source} ABSOLUTE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(STRINGS ${path} lines REGEX "^TEST(_F)?\\(")
    foreach(line ${lines})
      string(REGEX REPLACE "^TEST(_F)?\\(([A-Za-z0-9_]+), *([A-Za-z0-9_]+)\\).*" "\\2.\\3" case
        "${line}")
      add_test(NAME ${target}.${case} COMMAND ${target} --gtest_filter=${case}
        WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>)
    endforeach()
  endforeach()
endfunction()

# lb_add_isolated_suites(target): registers each gtest suite of the target's sources (TEST,
# TEST_F, and TEST_P under any instantiation) as a CTest test of its own named target.Suite, run
# through scripts/wine-isolated: its own display, Wine prefix and server, so that it shares
# neither the mouse, the focus nor the registry with other tests and needs no lock. Read at
# configure time, so a new suite runs without being listed.
function(lb_add_isolated_suites target)
  if(NOT LEVELBENCH_RUN_WINE_TESTS)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  set(suites)
  foreach(source ${sources})
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${folder})
    set_property(DIRECTORY ${folder} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(STRINGS ${path} lines REGEX "^TEST(_F|_P)?\\(")
    foreach(line ${lines})
      string(REGEX REPLACE "^TEST(_F|_P)?\\(([A-Za-z0-9_]+),.*" "\\2" suite "${line}")
      list(APPEND suites ${suite})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  foreach(suite ${suites})
    add_test(NAME ${target}.${suite}
      COMMAND ${LB_WINE_ISOLATED} $<TARGET_FILE:${target}>
        --gtest_filter=${suite}.*:*/${suite}.*
      WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>)
  endforeach()
endfunction()
