# lb_gtest_names(out source [CASES]): the gtest suites that a test source defines with TEST,
# TEST_F and TEST_P (a TEST_P suite under any instantiation), or with CASES its cases as
# Suite.Case, read from the line of each macro. A test macro whose names are not on its line (a
# formatter may break it after the suite) stops the configure with the file and line: read
# otherwise, its test would be registered under a name that selects nothing, and pass unrun.
function(lb_gtest_names out source)
  cmake_parse_arguments(T "CASES" "" "" ${ARGN})
  set(macro "^[ \t]*TEST(_F|_P)?\\(")
  if(T_CASES)
    set(readable "${macro}([A-Za-z0-9_]+),[ \t]*([A-Za-z0-9_]+)\\)")
    set(form "TEST(Suite, Case)")
  else()
    set(readable "${macro}([A-Za-z0-9_]+),")
    set(form "TEST(Suite, ...")
  endif()
  file(READ ${source} text)
  # The characters that would split or join a CMake list's items; none is part of a name.
  string(REGEX REPLACE "[][;\\\\\r]" " " text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(names)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*(TYPED_)?TEST(_F|_P)?[ \t]*\\(")
      continue()
    endif()
    if(NOT line MATCHES "${readable}")
      message(FATAL_ERROR "${source}:${number}: the test's names cannot be read from this line; "
        "write TEST, TEST_F or TEST_P with them on the macro's line: ${form}")
    endif()
    if(T_CASES)
      list(APPEND names ${CMAKE_MATCH_2}.${CMAKE_MATCH_3})
    else()
      list(APPEND names ${CMAKE_MATCH_2})
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()
