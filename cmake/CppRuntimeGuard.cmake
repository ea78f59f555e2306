# The DLL's own POSIX thread functions, in src/comprobe/windows/cppruntime.cpp, stand in for those of
# MinGW-w64's thread library, which would keep the DLL from unloading cleanly. Nothing else would
# notice if a new toolchain pulled that library in again, so the link map is read after each link:
# the build fails when it shows a member of the library, or one of the functions defined elsewhere.
#
# Included after the target `comprobe` is declared; run by its link as a script.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(map "${PROJECT_BINARY_DIR}/comprobe.map")
  target_link_options(comprobe PRIVATE "-Wl,-Map=${map}")
  add_custom_command(TARGET comprobe POST_BUILD
    COMMAND "${CMAKE_COMMAND}" "-DMAP=${map}"
      "-DSOURCE=${PROJECT_SOURCE_DIR}/src/comprobe/windows/cppruntime.cpp"
      -P "${CMAKE_CURRENT_LIST_FILE}"
    VERBATIM)
  return()
endif()
cmake_minimum_required(VERSION 3.25)

# The functions that the source defines at the start of a line, such as
# "int pthread_once(pthread_once_t* done, void (*action)()) {".
file(STRINGS "${SOURCE}" definitions REGEX "^[a-z].* pthread_[a-z_]+\\(")
list(TRANSFORM definitions REPLACE "^[^(]* (pthread_[a-z_]+)\\(.*" "\\1" OUTPUT_VARIABLE functions)
if(NOT functions)
  message(FATAL_ERROR "${SOURCE} defines no POSIX thread function")
endif()

# The map first lists each archive member that the link pulled in, alone on a line.
file(STRINGS "${MAP}" members REGEX "^[^ ].*/lib(win)?pthread\\.a\\(")
if(members)
  list(JOIN members "\n  " members)
  message(FATAL_ERROR "The DLL links the thread library's own objects:\n  ${members}")
endif()

# Then each object's code section, followed by the functions in it.
file(STRINGS "${MAP}" lines REGEX "^ \\.text |^ +0x[0-9a-f]+ +pthread_[a-z_]+$")
set(object "")
foreach(line IN LISTS lines)
  if(line MATCHES "^ \\.text +0x[0-9a-f]+ +0x[0-9a-f]+ +(.+)$")
    set(object "${CMAKE_MATCH_1}")
  elseif(line MATCHES " (pthread_[a-z_]+)$" AND CMAKE_MATCH_1 IN_LIST functions)
    set(function "${CMAKE_MATCH_1}")
    list(REMOVE_ITEM functions "${function}")
    if(NOT object MATCHES "/cppruntime\\.cpp\\.obj$")
      message(FATAL_ERROR "${function} comes from ${object}, not from cppruntime.cpp")
    endif()
  endif()
endforeach()
if(functions)
  list(JOIN functions ", " functions)
  message(FATAL_ERROR "The DLL has none of these from cppruntime.cpp: ${functions}")
endif()
