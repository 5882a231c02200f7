/*
 * Runs a door as a separate process against a temporary copy of the sample board and plays its
 * caller over a loopback socket. A drop file has to be written before Start, which launches the
 * door and accepts its connection; WaitFor and Type then carry the dialogue, and WaitForExit
 * yields the exit code. Incoming bytes are appended to received_, from which AppendVisible builds
 * seen_, the text that WaitFor searches. parsed_ and searchFrom_ remember how far each of those
 * two steps has come. The destructor ends a door that is still running and closes what is left
 * open.
 */
#include "tests/windows/e2e/windows_board.h"

#include <ws2tcpip.h>

#include <chrono>
#include <filesystem>

namespace kit::testing {
namespace {

namespace fs = std::filesystem;

// How long the board waits for the door before it gives up on it: far
// longer than any step takes, so that a door that hangs fails the test.
constexpr DWORD kPatienceMs = 30000;

// The programs of the build lie beside the test, the sample board above them.
fs::path BuildBin() {
    // A null module means the running test itself, so the result does not depend on the current
    // directory. The returned length excludes the terminating null.
    char path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameA(nullptr, path, sizeof path);
    return fs::path(std::string(path, length)).parent_path();
}

// The configuration of the sample board's door, with the node's drop file on
// line 1, in the board's own backslashes.
std::string NodeConfiguration(const std::string& sample, const std::string& dropPath) {
    std::string lines = dropPath + "\r\n";
    // Only the first line is replaced; the rest of the sample follows unchanged. A sample without
    // a line break leaves nothing but the drop file's path.
    const std::size_t firstEnd = sample.find('\n');
    if (firstEnd != std::string::npos) lines += sample.substr(firstEnd + 1);
    return lines;
}

// Telnet's doubled 255 undone; ESC and what a sequence carries dropped, so
// that texts show as they read.
void AppendVisible(std::string_view bytes, std::size_t& at, std::string& seen) {
    // An unfinished pair or sequence at the end leaves `at` on its first byte, so the next call
    // parses it again once more bytes have come. With "\x1b[1;33mHi", the inner loop stops at 'm',
    // `at` moves to 'H', and only "Hi" is added.
    while (at < bytes.size()) {
        const char c = bytes[at];
        if (c == '\xff') {
            if (at + 1 >= bytes.size()) return;
            seen += '\xff';
            at += 2;
            continue;
        }
        if (c == '\x1b') {
            std::size_t end = at + 1;
            if (end < bytes.size() && bytes[end] == '[') {
                ++end;
                // Parameter bytes lie below 0x40, so the first byte from 0x40 to 0x7e ends the
                // sequence. An ESC without '[' takes just the one byte after it along.
                while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e))
                    ++end;
            }
            if (end >= bytes.size()) return;
            at = end + 1;
            continue;
        }
        seen += c;
        ++at;
    }
}

}  // namespace

WindowsBoard::WindowsBoard(std::string door, std::string dropFile)
    : door_(std::move(door)), dropFile_(std::move(dropFile)) {
    WSADATA data{};
    ::WSAStartup(MAKEWORD(2, 2), &data);
    // The contents of samples land directly in the temporary directory, so door "yl" finds its
    // configuration at yl/yl.cfg. The drop file's path written below is relative, which works
    // because Start makes this directory the door's working directory.
    fs::copy(BuildBin().parent_path() / "samples", dir_.Path(), fs::copy_options::recursive);
    const std::string sample = *dir_.ReadFile(door_ + "/" + door_ + ".cfg");
    dir_.WriteFile(door_ + "/node.cfg", NodeConfiguration(sample, door_ + "\\" + dropFile_));
}

WindowsBoard::~WindowsBoard() {
    if (process_.hProcess != nullptr) {
        // A door that outlasts the wait is terminated. Termination is asynchronous, hence the
        // second wait; for a door that has already ended it returns at once.
        if (!WaitForExit()) ::TerminateProcess(process_.hProcess, 1);
        ::WaitForSingleObject(process_.hProcess, kPatienceMs);
        ::CloseHandle(process_.hProcess);
        ::CloseHandle(process_.hThread);
    }
    if (caller_ != INVALID_SOCKET) ::closesocket(caller_);
    if (listener_ != INVALID_SOCKET) ::closesocket(listener_);
}

void WindowsBoard::WriteDropFile(std::string_view bytes) {
    dir_.WriteFile(door_ + "/" + dropFile_, bytes);
    // Taken straight after the board's own write, so that any later difference comes from another
    // write.
    dropStamp_ = DropFileStamp();
}

void WindowsBoard::WriteDoor32() {
    WriteDropFile(
        "2\r\n"      // comm type: telnet
        "0\r\n"      // the socket's handle
        "38400\r\n"  // rate
        "WinBoard 1.0\r\n"
        "7\r\n"  // the caller's record number
        "John Doe\r\n"
        "Johnny\r\n"
        "10\r\n"   // security level
        "60\r\n"   // minutes left
        "1\r\n"    // ANSI
        "1\r\n");  // node
}

void WindowsBoard::WriteDoorSys() {
    WriteDropFile(
        "COM1:\r\n38400\r\n8\r\n1\r\nN\r\nY\r\nN\r\nN\r\nN\r\nJohn Doe\r\n"
        "Bench City\r\n555-0100\r\n555-0101\r\nSECRET\r\n10\r\n1\r\n01-01-2025\r\n"
        "3600\r\n60\r\nGR\r\n25\r\nN\r\n1\r\n1\r\n01-01-2025\r\n1\r\nZ\r\n0\r\n0\r\n0\r\n"
        "99999\r\n");
}

bool WindowsBoard::Start(const std::vector<std::string>& keywords) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // The port stays zero, which lets the system pick a free one; getsockname then reads it back
    // for CONNECT=. Listening starts before the door does, so its connection is queued even if it
    // arrives before select.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 1) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;

    std::string commandLine = "\"" + (BuildBin() / (door_ + ".exe")).string() + "\" " + door_ +
                              "\\node.cfg CONNECT=" + std::to_string(ntohs(address.sin_port));
    for (const std::string& keyword : keywords)
        commandLine += " " + keyword;
    // The handle must be inheritable, and CreateProcessA must be told to inherit, for the door to
    // write to this file. Standard output and standard error both go there.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE errors =
        ::CreateFileA((dir_.Path() / "door-errors.txt").string().c_str(), GENERIC_WRITE,
                      FILE_SHARE_READ, &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = errors;
    startup.hStdError = errors;
    const std::string workDir = dir_.Path().string();
    const bool started = ::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                          nullptr, workDir.c_str(), &startup, &process_) != 0;
    ::CloseHandle(errors);
    if (!started) return false;

    fd_set knock;
    FD_ZERO(&knock);
    FD_SET(listener_, &knock);
    timeval patience{kPatienceMs / 1000, 0};
    // Winsock ignores the first argument. Waiting here first bounds the wait for a door that
    // starts but never connects, which accept alone would not.
    if (::select(0, &knock, nullptr, nullptr, &patience) != 1) return false;
    caller_ = ::accept(listener_, nullptr, nullptr);
    return caller_ != INVALID_SOCKET;
}

bool WindowsBoard::Receive() {
    if (ended_ || caller_ == INVALID_SOCKET) return false;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(caller_, &readable);
    timeval patience{kPatienceMs / 1000, 0};
    if (::select(0, &readable, nullptr, nullptr, &patience) != 1) return false;
    char bytes[4096];
    const int got = ::recv(caller_, bytes, sizeof bytes, 0);
    // Zero is an orderly close and a negative result an error; both are final. A timeout above
    // leaves ended_ unset, so a later call may wait again.
    if (got <= 0) {
        ended_ = true;
        return false;
    }
    received_.append(bytes, static_cast<std::size_t>(got));
    AppendVisible(received_, parsed_, seen_);
    return true;
}

bool WindowsBoard::WaitFor(std::string_view text) {
    // Each text is looked for after the one found before it.
    for (;;) {
        // What has already arrived is searched before anything is received. A failed search leaves
        // searchFrom_ alone, so a text split between two chunks is found once its rest comes. The
        // patience applies to each receive, not to the whole wait.
        if (const std::size_t at = seen_.find(text, searchFrom_); at != std::string::npos) {
            searchFrom_ = at + text.size();
            return true;
        }
        if (!Receive()) return false;
    }
}

void WindowsBoard::Type(std::string_view keys) {
    ::send(caller_, keys.data(), static_cast<int>(keys.size()), 0);
}

void WindowsBoard::HangUp() {
    ::closesocket(caller_);
    // Makes Receive return false from now on and keeps the destructor from closing the socket
    // twice.
    caller_ = INVALID_SOCKET;
}

std::optional<unsigned long> WindowsBoard::WaitForExit() {
    // The process handle stays open until the destructor, so this can be called more than once.
    if (::WaitForSingleObject(process_.hProcess, kPatienceMs) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    ::GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

std::optional<std::string> WindowsBoard::Read(const std::string& path) const {
    return dir_.ReadFile(path);
}

std::string WindowsBoard::DropFileStamp() const {
    const std::string path = dir_.Path(door_ + "/" + dropFile_).string();
    // Zero access asks for the file's metadata only, not its contents.
    const HANDLE file = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION info{};
    ::GetFileInformationByHandle(file, &info);
    ::CloseHandle(file);
    // The file index changes when another file takes this one's place, the write time when the
    // same file is written again.
    return std::to_string(info.nFileIndexHigh) + ":" + std::to_string(info.nFileIndexLow) + "@" +
           std::to_string(info.ftLastWriteTime.dwHighDateTime) + ":" +
           std::to_string(info.ftLastWriteTime.dwLowDateTime);
}

bool WindowsBoard::DropFileGivenBack() const {
    const std::string now = DropFileStamp();
    // A drop file that is gone does not count as given back.
    return !now.empty() && now != dropStamp_;
}

bool WindowsBoard::Exists(const std::string& path) const {
    return fs::exists(dir_.Path(path));
}

std::string WindowsBoard::ErrorOutput() const {
    return dir_.ReadFile("door-errors.txt").value_or("");
}

}  // namespace kit::testing
