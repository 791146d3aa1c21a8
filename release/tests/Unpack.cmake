# Unpacks the release zip into an empty folder, checks that it holds exactly the one program
# folder with its seven files, then adds only the stand-ins: the radio API library beside the
# program and the plug-in in a folder of its own.
# -Dzip=<zip> -Dfolder=<empty folder to make> -Dname=<folder in the zip> -Dradio=<dll> -Dplugin=<zpx>
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder}/unpacked ${folder}/plugin)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${folder}/unpacked
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${zip}")
endif()
file(GLOB_RECURSE files RELATIVE ${folder}/unpacked ${folder}/unpacked/*)
list(SORT files)
set(expected ${name}/README.txt ${name}/levelbench.chm ${name}/levelbench.exe
  ${name}/levelcore.dll ${name}/levelcore.h ${name}/levelcore.def ${name}/liblevelcore.dll.a)
list(SORT expected)
if(NOT files STREQUAL expected)
  message(FATAL_ERROR "the zip holds\n  ${files}\ninstead of\n  ${expected}")
endif()
file(COPY ${radio} DESTINATION ${folder}/unpacked/${name})
file(COPY ${plugin} DESTINATION ${folder}/plugin)
