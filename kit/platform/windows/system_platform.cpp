#include "kit/platform/system_platform.h"

#include "kit/platform/windows/windows_platform.h"

namespace kit {

std::unique_ptr<Platform> SystemPlatform(ConsoleChoice choice) {
    return std::make_unique<WindowsPlatform>(choice);
}

}  // namespace kit
