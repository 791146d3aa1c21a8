# lb_gtest_names(out source [CASES]): the gtest suites that a test source defines with TEST,
# TEST_F and TEST_P (a TEST_P suite under any instantiation), or with CASES its cases as
# Suite.Case, read from the lines that begin with the macro.
function(lb_gtest_names out source)
  cmake_parse_arguments(T "CASES" "" "" ${ARGN})
  file(STRINGS ${source} lines REGEX "^TEST(_F|_P)?\\(")
  set(names)
  foreach(line ${lines})
    if(T_CASES)
      string(REGEX REPLACE "^TEST(_F|_P)?\\(([A-Za-z0-9_]+), *([A-Za-z0-9_]+)\\).*" "\\2.\\3"
        name "${line}")
    else()
      string(REGEX REPLACE "^TEST(_F|_P)?\\(([A-Za-z0-9_]+),.*" "\\2" name "${line}")
    endif()
    list(APPEND names ${name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()
