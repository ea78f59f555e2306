# Values that differ by maker or release. They reach the code through the generated "settings.h".
set(COMPROBE_VERSION "1.0.0.0A" CACHE STRING
  "Product version: four dotted numbers and a build letter")
set(COMPROBE_SCRAMBLER_KEY
  "Nine baud rates, one plug, and a byte that comes back as it went..." CACHE STRING
  "Key of scrambled XML files: 67 printable ASCII characters")

if(NOT COMPROBE_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+[A-Za-z]?$")
  message(FATAL_ERROR "COMPROBE_VERSION must look like 1.2.3.4A")
endif()

configure_file("${CMAKE_CURRENT_LIST_DIR}/settings.h.in" "${PROJECT_BINARY_DIR}/generated/settings.h" @ONLY)
