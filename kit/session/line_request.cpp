/*
 * Turns the command tail's keywords into a LineRequest. DEVICE=, RAW and UTF8 are taken
 * independently, but only one line kind is chosen: SOCKET= goes before CONNECT=, and both before
 * STDIO.
 */
#include "kit/session/line_request.h"

#include "kit/base/number_text.h"

namespace kit {

LineRequest LineRequestOf(const CommandTail& tail) {
    LineRequest request;
    request.IrqToken = tail.Token("IRQ=");
    request.AddrToken = tail.Token("ADDR=&H");

    // The keywords of Linux boards that say where the caller's line is.
    LineChoice& line = request.Choice;
    if (auto device = tail.ValueAsTyped("DEVICE=")) line.DevicePath = *device;
    if (auto fd = tail.ValueAsTyped("SOCKET=")) {
        line.Line = LineChoice::Kind::Socket;
        line.SocketGiven = *fd;
        // At most nine digits keep std::stoi inside int's range. "SOCKET=7" gives 7, while
        // "SOCKET=x7" or an empty value gives -1, with the typed text kept in SocketGiven.
        const bool number = !fd->empty() && fd->size() < 10 &&
                            fd->find_first_not_of("0123456789") == std::string::npos;
        line.SocketFd = number ? std::stoi(*fd) : -1;
    } else if (auto target = tail.ValueAsTyped("CONNECT=")) {
        line.Line = LineChoice::Kind::Connect;
        line.ConnectTo = *target;
    } else if (tail.HasWord("STDIO")) {
        line.Line = LineChoice::Kind::Stdio;
    }
    line.Raw = tail.HasWord("RAW");
    line.Utf8 = tail.HasWord("UTF8");
    request.ByKeyword = line.Given();
    return request;
}

}  // namespace kit
