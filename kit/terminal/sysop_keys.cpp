#include "kit/terminal/sysop_keys.h"

namespace kit {

void SysopKey(Door&, std::string_view, std::int64_t&) {}

}  // namespace kit
