# The DLL that `cmake --install` delivers: installed beside a copy of the console, checked for debug
# sections, and run on the simulated machine against the built DLL.
#
#   cmake -DSTEP=install -DBUILD=FOLDER -DINSTALLED=FOLDER -DCONSOLE=PROGRAM -P installeddll.cmake
#   cmake -DSTEP=sections -DINSTALLED=FOLDER -DOBJDUMP=PROGRAM -P installeddll.cmake
#   cmake -DSTEP=run -DINSTALLED=FOLDER -DCONSOLE=PROGRAM -DEMULATOR=PROGRAM -DSTATUS=CODE
#         -DARGUMENTS=LIST -P installeddll.cmake
#
# The console loads comprobe.dll from its own folder first, so its copy in the installed folder runs
# the installed DLL, and the built console the built one.
if(CONSOLE)
  cmake_path(GET CONSOLE FILENAME console_name)
  set(installed_console "${INSTALLED}/bin/${console_name}")
endif()

if(STEP STREQUAL "install")
  file(REMOVE_RECURSE "${INSTALLED}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${INSTALLED}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(COPY_FILE "${CONSOLE}" "${installed_console}")

elseif(STEP STREQUAL "sections")
  execute_process(COMMAND "${OBJDUMP}" -h "${INSTALLED}/bin/comprobe.dll"
    OUTPUT_VARIABLE sections COMMAND_ERROR_IS_FATAL ANY)
  if(NOT sections MATCHES " \\.text ")
    message(FATAL_ERROR "The installed DLL has no code:\n${sections}")
  endif()
  if(sections MATCHES " (\\.debug[_a-z]*) ")
    message(FATAL_ERROR "The installed DLL keeps ${CMAKE_MATCH_1}")
  endif()

elseif(STEP STREQUAL "run")
  # Runs the console in its own folder, and sets <label>_output, <label>_status and, to show on a
  # failure, <label>_report.
  function(run_console label program)
    cmake_path(GET program PARENT_PATH folder)
    execute_process(COMMAND ${EMULATOR} "${program}" ${ARGUMENTS}
      WORKING_DIRECTORY "${folder}" INPUT_FILE /dev/null
      OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
    set(${label}_output "${output}" PARENT_SCOPE)
    set(${label}_status "${status}" PARENT_SCOPE)
    set(${label}_report
      "With the ${label} DLL the console ends with ${status}, and says:\n${output}${errors}"
      PARENT_SCOPE)
  endfunction()

  run_console(built "${CONSOLE}")
  if(NOT built_status STREQUAL STATUS)
    message(FATAL_ERROR "${built_report}\nIt should end with ${STATUS}.")
  endif()
  run_console(installed "${installed_console}")
  if(NOT installed_status STREQUAL built_status OR NOT installed_output STREQUAL built_output)
    message(FATAL_ERROR "${built_report}\n${installed_report}")
  endif()

else()
  message(FATAL_ERROR "Unknown step ${STEP}")
endif()
