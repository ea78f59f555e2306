# What to build, and the compiler flags that every target shares.
option(COMPROBE_TESTS "Build the tests" ON)
option(COMPROBE_BENCHMARKS "Build the benchmarks" OFF)
option(COMPROBE_FUZZERS "Build the fuzzers (needs clang)" OFF)
option(COMPROBE_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
option(COMPROBE_WERROR "Treat warnings as errors" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

if(WIN32)
  add_link_options(-static)
endif()

if(COMPROBE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endif()

if(COMPROBE_FUZZERS)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Linked by our own targets only, so that GoogleTest is built by its own rules.
add_library(comprobe_options INTERFACE)
target_compile_options(comprobe_options INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wformat-security -Wno-sign-conversion -Wno-missing-field-initializers
  $<$<BOOL:${COMPROBE_WERROR}>:-Werror>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 sees overlapping copies in ordinary std::string concatenation (GCC bug 105329).
  target_compile_options(comprobe_options INTERFACE -Wno-restrict)
endif()
if(WIN32)
  target_compile_definitions(comprobe_options INTERFACE NOMINMAX WIN32_LEAN_AND_MEAN)
endif()
