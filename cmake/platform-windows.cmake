# The platform layer on Windows: the Windows room (kit/platform/windows/),
# which implements the platform's headers, and the sources both systems
# share, which touch no operating system.
file(GLOB DOORKIT_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/kit/platform/windows/*.cpp
     ${CMAKE_SOURCE_DIR}/kit/platform/windows/*/*.cpp)
foreach(shared
    line/connect_target_text.cpp
    line/telnet_stream.cpp
    line/utf8_line.cpp
    console/console_renderer.cpp
    console/key_decoder.cpp
    os/clock.cpp
    os/file_reasons.cpp
    os/line_reader.cpp)
  list(APPEND DOORKIT_PLATFORM_SOURCES ${CMAKE_SOURCE_DIR}/kit/platform/${shared})
endforeach()
