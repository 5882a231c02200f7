# Cross-building for Windows with Debian's mingw-w64, included by the
# toolchain file of each target (mingw-w64-x86_64.cmake, mingw-w64-i686.cmake)
# after it set DOORKIT_MINGW_TRIPLET. Libraries built for that target
# (libtelnet, GoogleTest: tools/build-windows-deps) are found in the prefix
# given as DOORKIT_WINDOWS_DEPS, and only there; the programs and tests run
# under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${DOORKIT_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DOORKIT_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${DOORKIT_MINGW_TRIPLET}-windres)

# try_compile projects read the toolchain file again: they get the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DOORKIT_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/${DOORKIT_MINGW_TRIPLET})
if(DOORKIT_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${DOORKIT_WINDOWS_DEPS})
  list(APPEND CMAKE_PREFIX_PATH ${DOORKIT_WINDOWS_DEPS})
  # pkg-config looks at the target's .pc files alone, never the machine's.
  set(ENV{PKG_CONFIG_LIBDIR} ${DOORKIT_WINDOWS_DEPS}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()
# A door built on the kit installed for Windows names its prefix in
# CMAKE_PREFIX_PATH: it is searched as a root of the target's too.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest runs the test programs through Wine, in a prefix of the build's own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../tools/wine-run
    ${CMAKE_BINARY_DIR}/wine-prefix)
