# Installs the build into a folder of its own and fails when the DLL there still has debug sections.
#
#   cmake -DBUILD=FOLDER -DOBJDUMP=PROGRAM -P installeddll.cmake
set(prefix "${BUILD}/installed")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${OBJDUMP}" -h "${prefix}/bin/comprobe.dll"
  OUTPUT_VARIABLE sections COMMAND_ERROR_IS_FATAL ANY)
if(NOT sections MATCHES " \\.text ")
  message(FATAL_ERROR "The installed DLL has no code:\n${sections}")
endif()
if(sections MATCHES " (\\.debug[_a-z]*) ")
  message(FATAL_ERROR "The installed DLL keeps ${CMAKE_MATCH_1}")
endif()
