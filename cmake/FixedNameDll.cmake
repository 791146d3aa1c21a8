# Libraries that programs load by a fixed file name: the stand-ins, levelcore and the test-only
# libraries each keep the name the program asks for, whatever their target is called.

# Variants of a library (an export left out, another version, another behaviour) lie in a folder
# each under variants/, so that a test can put one folder's library beside a program; the export
# check does not look there.
set(LB_VARIANTS_DIR ${CMAKE_BINARY_DIR}/variants)

# lb_add_fixed_name_dll(target NAME <file name> FOLDER <folder> SOURCES ... [DEF <.def file>]):
# a DLL written as <folder>/<file name>, with any extension (.dll, .zpx, .ocx). Its import library
# stays in this folder's build tree, so that variants of one name never share one.
function(lb_add_fixed_name_dll target)
  cmake_parse_arguments(D "" "NAME;FOLDER;DEF" "SOURCES" ${ARGN})
  add_library(${target} SHARED ${D_SOURCES} ${D_DEF})
  get_filename_component(stem ${D_NAME} NAME_WLE)
  get_filename_component(extension ${D_NAME} LAST_EXT)
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${stem} SUFFIX ${extension}
    RUNTIME_OUTPUT_DIRECTORY ${D_FOLDER}
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/implib/${target})
  if(D_DEF AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    # The .def files name the __stdcall entries undecorated.
    target_link_options(${target} PRIVATE -Wl,--enable-stdcall-fixup)
  endif()
endfunction()

# lb_def_without(def entry output): a copy of a .def file without one entry, in the build tree
# (so the export check of the source tree's .def files does not see it).
function(lb_def_without def entry output)
  file(STRINGS ${def} lines)
  list(FILTER lines EXCLUDE REGEX "^[ \t]*${entry}[ \t]*$")
  list(JOIN lines "\n" text)
  file(WRITE ${output} "${text}\n")
endfunction()
