# Cross-building for another Debian architecture with Debian's cross
# compiler and that architecture's libraries installed beside the machine's
# own (multiarch: dpkg --add-architecture, then libtelnet-dev:ARCH and the
# rest; tools/install-deps ARCH installs them). The including file sets
# DOORKIT_CROSS_TRIPLET and DOORKIT_CROSS_QEMU first. The programs of the
# build, the tests among them, run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${DOORKIT_CROSS_PROCESSOR})
set(CMAKE_CXX_COMPILER ${DOORKIT_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${DOORKIT_CROSS_TRIPLET})

# The emulator takes the target's dynamic loader from where multiarch put
# it with the target's C library (libc6:ARCH, which the libraries above
# bring). Not `-L /usr/TRIPLET`: the cross compiler's loader there is of
# another build than that C library, and a forked child hangs when the two
# mix.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/${DOORKIT_CROSS_QEMU})

# Headers and libraries of the target only; programs (pkg-config, the
# compilers) of the machine that builds.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${DOORKIT_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
