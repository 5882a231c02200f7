#pragma once
// The caller's end of a connection whose other end a test hands to a door
// (e.g. as descriptor 3 with SOCKET=3): a local stream socket pair, or a
// loopback TCP connection as a telnet BBS has. The peer is a stream the test
// talks through; closing it is the caller hanging up.

#include "tests/support/fd_stream.h"
#include "tests/support/system_calls.h"

namespace kit::testing {

class SocketPairPeer : public FdStream {
public:
    static SocketPairPeer Unix();
    // The door's end is the accepted connection, as a BBS's listener gets it.
    static SocketPairPeer Tcp();

    // The end to hand to the child.
    int ChildFd() const { return child_.Get(); }
    // Once the child has it: from then on only the child holds that end, so
    // its closing reaches the peer as the end.
    void CloseChildEnd() { child_.Reset(); }

private:
    SocketPairPeer(UniqueFd peer, UniqueFd child)
        : FdStream(std::move(peer)), child_(std::move(child)) {}

    UniqueFd child_;
};

}  // namespace kit::testing
