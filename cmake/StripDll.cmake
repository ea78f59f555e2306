# Copies a DLL without its symbols and debug sections, under the time stamp of its link.
#
#   cmake -DSTRIP=PROGRAM -DINPUT=FILE -DOUTPUT=FILE -P StripDll.cmake

# A little-endian double word of the file.
function(read_dword offset result)
  file(READ "${INPUT}" bytes OFFSET ${offset} LIMIT 4 HEX)
  string(REGEX REPLACE "^(..)(..)(..)(..)$" "\\4\\3\\2\\1" bytes "${bytes}")
  math(EXPR value "0x${bytes}")
  set(${result} ${value} PARENT_SCOPE)
endfunction()

# The file header follows the signature whose offset is at 3Ch, and holds the time stamp at 8.
read_dword(60 signature)
math(EXPR stamp_offset "${signature} + 8")
read_dword(${stamp_offset} stamp)

# Without this, strip stamps the copy with the present time.
set(ENV{SOURCE_DATE_EPOCH} ${stamp})
execute_process(COMMAND "${STRIP}" -o "${OUTPUT}" "${INPUT}" COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Stripped: ${OUTPUT}")
