# The platform layer on Linux: every source of kit/platform but the Windows
# room (kit/platform/windows/).
file(GLOB DOORKIT_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/kit/platform/*.cpp
     ${CMAKE_SOURCE_DIR}/kit/platform/*/*.cpp)
list(FILTER DOORKIT_PLATFORM_SOURCES EXCLUDE REGEX "/kit/platform/windows/")
