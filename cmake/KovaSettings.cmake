# Compiler settings shared by every target: each target links kova_settings PRIVATE.
include(GNUInstallDirs)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# Test code is mostly test-framework macros, slow to optimise and quick to run: the test build
# compiles it with these options (e.g. -O0) and the libraries with the build type's flags.
set(KOVA_TEST_CODE_OPTIONS "" CACHE STRING "Extra compile options for test executables only")
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

add_library(kova_settings INTERFACE)
target_compile_features(kova_settings INTERFACE cxx_std_17)
# No fused multiply-add contraction: where the target has FMA (-march=native, or a compiler that
# contracts by default) it changes the last bit, and a fixed seed must give the same run everywhere.
target_compile_options(kova_settings INTERFACE -Wall -Wextra -ffp-contract=off)
if(KOVA_SANITIZE)
  # Any report ends the process, so a test that triggers one fails.
  target_compile_options(kova_settings INTERFACE
    -fsanitize=${KOVA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(kova_settings INTERFACE -fsanitize=${KOVA_SANITIZE})
endif()

# The same settings without sanitizers, for test stand-in programs that tests start many times:
# they are not under test, and an instrumented start costs more than the work they do.
add_library(kova_plain_settings INTERFACE)
target_compile_features(kova_plain_settings INTERFACE cxx_std_17)
target_compile_options(kova_plain_settings INTERFACE -Wall -Wextra)
