#pragma once
// A Windows board for the end-to-end tests: a copy of the sample board, a
// node's configuration and drop file, and a loopback port that the door
// connects back to (CONNECT=), as telnet boards on Windows run doors. The
// test plays the caller on the other end of that connection; the board
// starts the door as a program of its own.

#include <windows.h>
#include <winsock2.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_dir.h"

namespace kit::testing {

class WindowsBoard {
public:
    // A copy of the sample board of the door (yl, ft or kv), with a node
    // configuration in <door>\node.cfg whose drop file is <door>\<dropFile>.
    WindowsBoard(std::string door, std::string dropFile = "DOOR32.SYS");
    ~WindowsBoard();
    WindowsBoard(const WindowsBoard&) = delete;
    WindowsBoard& operator=(const WindowsBoard&) = delete;

    // DOOR32.SYS as telnet boards write it: comm type 2, the socket's handle
    // (the door is told to connect instead), John Doe on node 1, ANSI.
    void WriteDoor32();
    // DOOR.SYS of a telnet caller, which the door gives back at its end.
    void WriteDoorSys();

    // Starts the door with CONNECT= to the board's port and the keywords,
    // and takes its connection; false when it never connected.
    bool Start(const std::vector<std::string>& keywords = {});

    // What the caller has seen, as text: telnet's doubled 255 undone and
    // terminal sequences left out. Waits for the text to show; false, with
    // everything seen in Seen(), when the door stopped sending first.
    bool WaitFor(std::string_view text);
    const std::string& Seen() const { return seen_; }
    // The bytes as they came, from the start.
    const std::string& Received() const { return received_; }
    void Type(std::string_view keys);
    // The caller hangs up: the connection closes.
    void HangUp();
    // The door's exit code; nothing when it has not ended in time.
    std::optional<unsigned long> WaitForExit();

    // A file of the board, by its path from the board's top.
    std::optional<std::string> Read(const std::string& path) const;
    bool Exists(const std::string& path) const;
    // True when the door wrote the drop file again since the board wrote it
    // (given back, even as the board wrote it): another file in its place,
    // or one written later.
    bool DropFileGivenBack() const;
    // What the door wrote on its standard error.
    std::string ErrorOutput() const;

private:
    // Takes what has come, waiting up to the time left; false at the end.
    bool Receive();
    void WriteDropFile(std::string_view bytes);
    // The drop file's identity and the time it was written last, to the
    // tenth of a microsecond; empty when it is not there.
    std::string DropFileStamp() const;

    TempDir dir_;
    std::string door_;
    std::string dropFile_;
    std::string dropStamp_;  // as the board wrote the drop file
    SOCKET listener_ = INVALID_SOCKET;
    SOCKET caller_ = INVALID_SOCKET;
    PROCESS_INFORMATION process_{};
    std::string received_;
    std::string seen_;
    std::size_t parsed_ = 0;      // bytes of received_ already in seen_
    std::size_t searchFrom_ = 0;  // just after the text found last
    bool ended_ = false;
};

}  // namespace kit::testing
