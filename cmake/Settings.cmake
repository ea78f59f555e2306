# Values that differ by maker or release. They reach the code through the generated "settings.h".
set(COMPROBE_VERSION "1.0.0.0A" CACHE STRING
  "Product version: four dotted numbers and a build letter")
set(COMPROBE_SCRAMBLER_KEY
  "Nine baud rates, one plug, and a byte that comes back as it went..." CACHE STRING
  "Key of scrambled XML files: 67 printable ASCII characters")
set(COMPROBE_MAKER_PCI_VENDOR_ID "0x7E57" CACHE STRING
  "PCI vendor and sub-vendor id of the management processor's IPMI function")
set(COMPROBE_APPARATUS_TYPE "OPTION" CACHE STRING
  "Type of the apparatus whose setting GetSystemApparatusEnable reads: one word")
set(COMPROBE_XMC_GEN2_VENDOR_ID "0x7A12" CACHE STRING
  "PCI vendor id of the older management processor")
set(COMPROBE_XMC_GEN3_VENDOR_ID "0x7A13" CACHE STRING
  "PCI vendor id of the newer management processor")
set(COMPROBE_TRANSACTION_GUARD_WORD "XmcXfer" CACHE STRING
  "Guard word of the management processor's I2C and loopback commands: up to 8 letters")
set(COMPROBE_EEPROM_ACCESS_GUARD_WORD "XmcProm" CACHE STRING
  "Guard word of the management processor's EEPROM access: 7 characters")
set(COMPROBE_USER_RESET_GUARD_WORD "XmcWipe" CACHE STRING
  "Guard word of the management processor's user reset: 7 characters")

if(NOT COMPROBE_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+[A-Za-z]?$")
  message(FATAL_ERROR "COMPROBE_VERSION must look like 1.2.3.4A")
endif()

configure_file("${CMAKE_CURRENT_LIST_DIR}/settings.h.in" "${PROJECT_BINARY_DIR}/generated/settings.h" @ONLY)
