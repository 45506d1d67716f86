# Install rules and the package config that lets a using program call find_package(Kova).
include(CMakePackageConfigHelpers)

set(KOVA_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/Kova")
set(KOVA_INSTALL_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}/kova")

# kova_install_library(target [HEADERS_FROM dir] [HEADERS_TO subdir])
# Installs the target into the Kova export set and the .h files found under HEADERS_FROM
# into include/kova/HEADERS_TO, keeping the folder structure.
function(kova_install_library target)
  cmake_parse_arguments(ARG "" "HEADERS_FROM;HEADERS_TO" "" ${ARGN})
  install(TARGETS ${target} EXPORT KovaTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    INCLUDES DESTINATION ${KOVA_INSTALL_INCLUDEDIR})
  if(ARG_HEADERS_FROM)
    install(DIRECTORY "${ARG_HEADERS_FROM}/" DESTINATION "${KOVA_INSTALL_INCLUDEDIR}/${ARG_HEADERS_TO}"
      FILES_MATCHING PATTERN "*.h")
  endif()
endfunction()

function(kova_install_package)
  install(TARGETS kova_settings EXPORT KovaTargets)
  install(EXPORT KovaTargets NAMESPACE Kova:: DESTINATION ${KOVA_INSTALL_CMAKEDIR})
  configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/KovaConfig.cmake.in"
    "${PROJECT_BINARY_DIR}/KovaConfig.cmake" INSTALL_DESTINATION ${KOVA_INSTALL_CMAKEDIR})
  write_basic_package_version_file("${PROJECT_BINARY_DIR}/KovaConfigVersion.cmake"
    COMPATIBILITY SameMajorVersion)
  install(FILES "${PROJECT_BINARY_DIR}/KovaConfig.cmake" "${PROJECT_BINARY_DIR}/KovaConfigVersion.cmake"
    DESTINATION ${KOVA_INSTALL_CMAKEDIR})
endfunction()
