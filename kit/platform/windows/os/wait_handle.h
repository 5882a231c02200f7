#pragma once
// A Windows handle to wait on, carried where the platform's interfaces carry
// a descriptor to wait on (LineDevice::Fd(), Console::InputFds()). Windows
// keeps its handles within 32 bits, 64-bit Windows too, so that they pass
// between 32- and 64-bit programs (the board's socket handle in DOOR32.SYS
// is one): a handle truncated to an int and sign-extended back is the same
// handle. -1 stays "none".

#include <windows.h>

#include <cstdint>

namespace kit {

inline int WaitNumberOf(HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return -1;
    return static_cast<int>(reinterpret_cast<std::intptr_t>(handle));
}

inline HANDLE WaitHandleOf(int number) {
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(number));
}

}  // namespace kit
