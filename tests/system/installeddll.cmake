# The DLL that `cmake --install` delivers: installed beside a copy of the console, which
# console.cmake runs, and checked for debug sections.
#
#   cmake -DSTEP=install -DBUILD=FOLDER -DINSTALLED=FOLDER -DCONSOLE=PROGRAM -P installeddll.cmake
#   cmake -DSTEP=sections -DINSTALLED=FOLDER -DOBJDUMP=PROGRAM -P installeddll.cmake
if(STEP STREQUAL "install")
  file(REMOVE_RECURSE "${INSTALLED}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${INSTALLED}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  cmake_path(GET CONSOLE FILENAME console_name)
  file(COPY_FILE "${CONSOLE}" "${INSTALLED}/bin/${console_name}")

elseif(STEP STREQUAL "sections")
  execute_process(COMMAND "${OBJDUMP}" -h "${INSTALLED}/bin/comprobe.dll"
    OUTPUT_VARIABLE sections COMMAND_ERROR_IS_FATAL ANY)
  if(NOT sections MATCHES " \\.text ")
    message(FATAL_ERROR "The installed DLL has no code:\n${sections}")
  endif()
  if(sections MATCHES " (\\.debug[_a-z]*) ")
    message(FATAL_ERROR "The installed DLL keeps ${CMAKE_MATCH_1}")
  endif()

else()
  message(FATAL_ERROR "Unknown step ${STEP}")
endif()
