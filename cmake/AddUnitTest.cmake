include(GoogleTest)
find_package(GTest REQUIRED)

# add_unit_test(name SOURCES ... [LIBS ...] [LABEL label])
# One test executable per test folder; its tests are listed when ctest runs, so a slow
# sanitizer build does not also run every binary at build time.
function(add_unit_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE kova_settings kova_test_support ${ARG_LIBS}
    GTest::gmock GTest::gtest GTest::gtest_main)
  if(NOT ARG_LABEL)
    set(ARG_LABEL ${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
    PROPERTIES LABELS ${ARG_LABEL})
endfunction()
