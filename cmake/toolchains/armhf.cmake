# armhf (32-bit ARMv7 with hardware floating point) Linux, as on a Raspberry
# Pi with a 32-bit system.
set(DOORKIT_CROSS_TRIPLET arm-linux-gnueabihf)
set(DOORKIT_CROSS_PROCESSOR armv7l)
set(DOORKIT_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
