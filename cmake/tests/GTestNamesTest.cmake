# lb_gtest_names on small test sources written here: the names it reads, and the configure error
# naming the file and line of a test macro it cannot read. Each source is read by a cmake of its
# own running this script with SOURCE (and MODE, CASES or empty) set, as a configure would.
# A failed case is reported as an error, which makes the script's exit status 1.
# Usage: cmake -DWORK=<scratch folder> -P GTestNamesTest.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../GTestNames.cmake)

if(DEFINED SOURCE)
  lb_gtest_names(names ${SOURCE} ${MODE})
  message("names: ${names}")
  return()
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Writes the source and reads it: sets rc, out and err in the caller.
function(read_source name mode text)
  set(source ${WORK}/${name}.cpp)
  file(WRITE ${source} "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DMODE=${mode}
    -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc ${rc} PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

# The source is read and gives exactly these names, in this order.
function(expect_names name mode text expected)
  read_source(${name} "${mode}" "${text}")
  string(STRIP "${err}" err)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "${name}: refused (exit ${rc}): ${err}")
  elseif(NOT err STREQUAL "names: ${expected}")
    message(SEND_ERROR "${name}: read \"${err}\", expected \"names: ${expected}\"")
  endif()
endfunction()

# The source is refused, and the error names its file and this line.
function(expect_refused name mode text line)
  read_source(${name} "${mode}" "${text}")
  set(place "${WORK}/${name}.cpp:${line}: the test's names cannot be read")
  string(REPLACE "\n" " " flat "${err}")
  string(REGEX REPLACE "[ ]+" " " flat "${flat}")
  string(FIND "${flat}" "${place}" at)
  if(rc EQUAL 0)
    message(SEND_ERROR "${name}: accepted, read \"${err}\"")
  elseif(at EQUAL -1)
    message(SEND_ERROR "${name}: refused without \"${place}\": ${err}")
  endif()
endfunction()

set(well_formed [=[
#include <gtest/gtest.h>

// TEST(InAComment, Ignored)
TEST(Plain, One) {}
TEST_F(Fixture, Two) {
    const char* text = "[;\\"; // characters that a CMake list would take apart
}
TEST_P(Param, Three) {}
INSTANTIATE_TEST_SUITE_P(Some, Param, ::testing::Values(1));
TEST(Plain,Four) {}
]=])
expect_names(suites "" "${well_formed}" "Plain;Fixture;Param;Plain")
expect_names(cases CASES "${well_formed}" "Plain.One;Fixture.Two;Param.Three;Plain.Four")
expect_names(cases_crlf CASES "TEST(Crlf, One) {}\r\nTEST(Crlf, Two) {}\r\n" "Crlf.One;Crlf.Two")
expect_names(cases_indented CASES "namespace n {\n    TEST(Inner, One) {}\n}\n" "Inner.One")
# The suite alone is what a suite's registration needs.
expect_names(suites_case_on_next_line "" "TEST(Suite,\n     CaseOnNextLine) {}\n" "Suite")

# Line 5 follows a line continued with a backslash and one with an unbalanced bracket.
set(before "#define A \\\n    1\nint b[] = {1};\nint c = b[0\n")
expect_refused(cases_case_on_next_line CASES
  "${before}TEST(Suite,\n     CaseOnNextLine) {}\n" 5)
expect_refused(cases_fixture_split CASES "${before}TEST_F(\n    Suite, Case) {}\n" 5)
expect_refused(suites_suite_on_next_line "" "${before}TEST_P(\n    Suite, Case) {}\n" 5)
expect_refused(cases_typed CASES "TYPED_TEST(Typed, One) {}\n" 1)
expect_refused(suites_space_before_parenthesis "" "\n\nTEST (Spaced, One) {}\n" 3)
