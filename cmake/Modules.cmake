# comprobe_module(<name> SOURCES ... [WINDOWS_SOURCES ...] [DEPENDS ...] [WINDOWS_LIBRARIES ...])
#
# One folder of the library, as the static library comprobe_<name>. DEPENDS names other modules.
# Every module is recorded in the global property COMPROBE_MODULES, and the DLL takes each whole.
function(comprobe_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;WINDOWS_SOURCES;DEPENDS;WINDOWS_LIBRARIES")
  set(target comprobe_${name})
  list(TRANSFORM arg_DEPENDS PREPEND comprobe_)

  add_library(${target} STATIC ${arg_SOURCES})
  target_include_directories(${target} PUBLIC
    "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/include" "${PROJECT_BINARY_DIR}/generated")
  target_link_libraries(${target} PUBLIC ${arg_DEPENDS} PRIVATE comprobe_options)
  if(WIN32)
    target_sources(${target} PRIVATE ${arg_WINDOWS_SOURCES})
    target_link_libraries(${target} PUBLIC ${arg_WINDOWS_LIBRARIES})
  else()
    # The stand-ins of tests/host/ take the place of the windows/ folders.
    target_link_libraries(${target} INTERFACE comprobe_host)
  endif()
  set_property(GLOBAL APPEND PROPERTY COMPROBE_MODULES ${target})
endfunction()
