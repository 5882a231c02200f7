# arm64 (aarch64) Linux, as on a Raspberry Pi 3 or later with a 64-bit system.
set(DOORKIT_CROSS_TRIPLET aarch64-linux-gnu)
set(DOORKIT_CROSS_PROCESSOR aarch64)
set(DOORKIT_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
