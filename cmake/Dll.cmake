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
endblock()

install(TARGETS comprobe RUNTIME ARCHIVE)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/include/" TYPE INCLUDE)
