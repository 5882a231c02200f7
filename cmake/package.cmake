# The kit as an installed package: headers under include/doorkit/, the layer
# libraries, a CMake package (find_package(doorkit) then doorkit::kit) and
# doorkit.pc for pkg-config.
include(CMakePackageConfigHelpers)

install(DIRECTORY ${CMAKE_SOURCE_DIR}/kit/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/doorkit/kit
        FILES_MATCHING PATTERN "*.h")
install(FILES ${CMAKE_SOURCE_DIR}/include/doorkit/kit.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/doorkit)

set(DOORKIT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/doorkit)
list(TRANSFORM DOORKIT_LAYERS PREPEND kit_ OUTPUT_VARIABLE DOORKIT_LAYER_TARGETS)
install(TARGETS ${DOORKIT_LAYER_TARGETS} kit EXPORT doorkitTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT doorkitTargets NAMESPACE doorkit:: DESTINATION ${DOORKIT_CMAKE_DIR})

configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/doorkitConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/package/doorkitConfig.cmake
                              INSTALL_DESTINATION ${DOORKIT_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/doorkitConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/doorkitConfig.cmake
              ${CMAKE_BINARY_DIR}/package/doorkitConfigVersion.cmake
        DESTINATION ${DOORKIT_CMAKE_DIR})

# The layers from the top down, as a static link wants them.
set(DOORKIT_PC_LIBS)
foreach(layer ${DOORKIT_LAYERS})
  list(PREPEND DOORKIT_PC_LIBS -ldoorkit_${layer})
endforeach()
list(JOIN DOORKIT_PC_LIBS " " DOORKIT_PC_LIBS)
list(TRANSFORM DOORKIT_WIDE_TYPES PREPEND " -D" OUTPUT_VARIABLE DOORKIT_PC_DEFINES)
list(JOIN DOORKIT_PC_DEFINES "" DOORKIT_PC_DEFINES)
# The .pc file finds the prefix from where it lies, so a moved tree still works.
file(RELATIVE_PATH DOORKIT_PC_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" DOORKIT_PC_PREFIX ${DOORKIT_PC_PREFIX})
configure_file(${CMAKE_SOURCE_DIR}/cmake/doorkit.pc.in ${CMAKE_BINARY_DIR}/package/doorkit.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/doorkit.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Debian has no libtelnet nor fmt for Windows: the kit installed for
# Windows brings those it was built with (tools/build-windows-deps), for the
# doors built on it; libtelnet with a .pc file that finds it where the kit
# lies, fmt with its own CMake package.
if(WIN32)
  get_filename_component(DOORKIT_FMT_PREFIX ${fmt_DIR}/../../.. ABSOLUTE)
  install(DIRECTORY ${DOORKIT_FMT_PREFIX}/include/fmt DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(DIRECTORY ${fmt_DIR} DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake)
  install(FILES ${DOORKIT_FMT_PREFIX}/lib/libfmt.a DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES ${pkgcfg_lib_LIBTELNET_telnet} DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES ${LIBTELNET_INCLUDE_DIRS}/libtelnet.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  file(WRITE ${CMAKE_BINARY_DIR}/package/libtelnet.pc
       "prefix=\${pcfiledir}/${DOORKIT_PC_PREFIX}\n"
       "Name: libtelnet\nDescription: TELNET protocol parsing\nVersion: ${LIBTELNET_VERSION}\n"
       "Libs: -L\${prefix}/${CMAKE_INSTALL_LIBDIR} -ltelnet\n"
       "Cflags: -I\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}\n")
  install(FILES ${CMAKE_BINARY_DIR}/package/libtelnet.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()
