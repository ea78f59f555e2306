# comprobe.dll: every module whole, called by an export or not, and what `cmake --install` delivers.
# Include this once all modules are declared.
enable_language(RC)
include(GNUInstallDirs)

block()
  set(folder "${PROJECT_SOURCE_DIR}/src/comprobe/windows")
  set(resource "${PROJECT_BINARY_DIR}/generated/version.rc")
  string(REGEX MATCHALL "[0-9]+" version_numbers "${COMPROBE_VERSION}")
  list(JOIN version_numbers "," version_numbers)
  configure_file("${folder}/version.rc.in" "${resource}" @ONLY)

  get_property(modules GLOBAL PROPERTY COMPROBE_MODULES)
  list(TRANSFORM modules REPLACE ".+" "$<TARGET_OBJECTS:\\0>" OUTPUT_VARIABLE objects)

  add_library(comprobe SHARED
    "${folder}/cppruntime.cpp" "${folder}/dllmain.cpp" "${folder}/comprobe.def" "${resource}" ${objects})
  target_link_libraries(comprobe PRIVATE comprobe_options ${modules})
  target_include_directories(comprobe INTERFACE "${PROJECT_SOURCE_DIR}/include")
  set_target_properties(comprobe PROPERTIES PREFIX "")
  include(CppRuntimeGuard)
endblock()

install(TARGETS comprobe RUNTIME ARCHIVE)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/include/" TYPE INCLUDE)

# The static C++ runtime brings symbols and debug sections that double the DLL's size, and a front
# end needs neither: the installed DLL is the one that the tests ran, without them.
install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\" \"-DSTRIP=${CMAKE_STRIP}\"
  \"-DINPUT=$<TARGET_FILE:comprobe>\"
  \"-DOUTPUT=\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:comprobe>\"
  -P \"${CMAKE_CURRENT_LIST_DIR}/StripDll.cmake\" COMMAND_ERROR_IS_FATAL ANY)")
