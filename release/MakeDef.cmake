# Writes the module-definition file that the release ships for linking with levelcore.dll: the
# names of levelcore.def as the DLL's own symbols give them, with the stdcall argument size
# (Name@N) where the 32-bit build has one, so an import library made from the file links callers
# of the header's __stdcall functions and imports the undecorated names the DLL exports.
#     cmake -Dnames=<levelcore.def> -Dnm=<nm> -Ddll=<unstripped levelcore.dll> -Dout=<file>
#       -P MakeDef.cmake
file(STRINGS ${names} lines)
set(exports "")
set(in_exports FALSE)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(in_exports AND line)
    list(APPEND exports ${line})
  elseif(line STREQUAL "EXPORTS")
    set(in_exports TRUE)
  endif()
endforeach()

execute_process(COMMAND ${nm} ${dll} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${nm} could not read ${dll}")
endif()
set(text "LIBRARY levelcore.dll\r\nEXPORTS\r\n")
foreach(name IN LISTS exports)
  if(symbols MATCHES " T _${name}(@[0-9]+)\n")
    string(APPEND text "    ${name}${CMAKE_MATCH_1}\r\n")
  elseif(symbols MATCHES " T ${name}\n")
    string(APPEND text "    ${name}\r\n")
  else()
    message(FATAL_ERROR "${dll} defines no function ${name}")
  endif()
endforeach()
file(WRITE ${out} "${text}")
