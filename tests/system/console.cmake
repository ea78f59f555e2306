# Runs the console on the simulated machine, in its own folder, and checks how it ends: with its
# exit status, and with its totals. A Windows program that is ended from outside exits with 0, so
# it is the totals, which it prints after its last test, that show that the run was whole. With
# INSTALLED, the installed copy of the console, which runs the installed DLL, must then end as the
# built one does and say the same.
#
#   cmake -DCONSOLE=PROGRAM -DEMULATOR=PROGRAM -DARGUMENTS=LIST -DSTATUS=CODE -DTOTALS=TEXT
#         [-DINSTALLED=FOLDER] -P console.cmake
#
# The console loads comprobe.dll from its own folder first, so its copy in the installed folder runs
# the installed DLL, and the built console the built one.

# Sets <label>_output, <label>_status and, to show on a failure, <label>_report.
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
string(FIND "${built_output}" "\n${TOTALS}" totals)
if(totals EQUAL -1)
  message(FATAL_ERROR "${built_report}\nIts totals should say \"${TOTALS}\".")
endif()

if(INSTALLED)
  cmake_path(GET CONSOLE FILENAME console_name)
  run_console(installed "${INSTALLED}/bin/${console_name}")
  if(NOT installed_status STREQUAL built_status OR NOT installed_output STREQUAL built_output)
    message(FATAL_ERROR "${built_report}\n${installed_report}")
  endif()
endif()
