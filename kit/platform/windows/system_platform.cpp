#include "kit/platform/system_platform.h"

#include "kit/platform/windows/windows_platform.h"

namespace kit {

std::unique_ptr<Platform> SystemPlatform(ConsoleChoice choice,
                                         std::optional<std::int64_t> clockStartsAtMs) {
    return std::make_unique<WindowsPlatform>(choice, clockStartsAtMs);
}

}  // namespace kit
