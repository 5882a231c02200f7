#pragma once
// One end of the door's standard input or output, read or written without
// waiting. Others may share the descriptor (the board that started the door,
// a shell around it), so its mode is best left alone: Linux gives a private
// open file description of the same pipe or terminal, made non-blocking.
// Where it cannot (a socket, a plain file), the descriptor itself is made
// non-blocking for as long as the object lives and its flags come back.

#include "kit/platform/os/descriptor.h"

namespace kit {

class NonBlockingEnd {
public:
    // `access` is O_RDONLY or O_WRONLY.
    NonBlockingEnd(int fd, int access);
    ~NonBlockingEnd();
    NonBlockingEnd(const NonBlockingEnd&) = delete;
    NonBlockingEnd& operator=(const NonBlockingEnd&) = delete;

    int Fd() const { return own_.Get() >= 0 ? own_.Get() : borrowed_; }

private:
    UniqueFd own_;
    int borrowed_ = -1;
    int foundFlags_ = -1;  // the borrowed descriptor's flags, -1 when unknown
};

}  // namespace kit
