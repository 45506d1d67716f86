include(GoogleTest)
find_package(GTest REQUIRED)

# add_unit_test(name SOURCES ... [LIBS ...] [LABEL label...])
# One test executable per test folder; its tests are listed when ctest runs, so a slow
# sanitizer build does not also run every binary at build time.
# The label "threads" marks tests of code that starts threads: the target kova_thread_tests builds
# their executables alone, for the ThreadSanitizer run of scripts/test (ctest -L threads).
function(add_unit_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABEL" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if("threads" IN_LIST ARG_LABEL)
    if(NOT TARGET kova_thread_tests)
      add_custom_target(kova_thread_tests)
    endif()
    add_dependencies(kova_thread_tests ${name})
  endif()
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE kova_settings kova_test_support ${ARG_LIBS}
    GTest::gmock GTest::gtest GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${KOVA_TEST_CODE_OPTIONS})
  if(NOT ARG_LABEL)
    set(ARG_LABEL ${name})
  endif()
  list(GET ARG_LABEL 0 firstLabel)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
    PROPERTIES LABELS ${firstLabel})
  # Test discovery passes one label only; a file read after it gives the discovered tests them all.
  list(LENGTH ARG_LABEL labelCount)
  if(labelCount GREATER 1)
    set(labelsFile "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
    file(WRITE "${labelsFile}" "if(${name}_TESTS)\n"
      "  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${ARG_LABEL}\")\n"
      "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labelsFile}")
  endif()
endfunction()
