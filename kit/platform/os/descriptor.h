#pragma once
// A file descriptor owned for as long as the object lives, writing all of a
// text to one, and the standard descriptors kept open.

#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

namespace kit {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes the descriptor held, if any, and holds `fd` instead.
    void Reset(int fd = -1);
    // Hands the descriptor over to the caller, who closes it.
    int Release() { return std::exchange(fd_, -1); }
    // Closes now, answering whether close() succeeded (a full disk can show
    // only there); true when nothing was held.
    bool Close();

private:
    int fd_ = -1;
};

// Writes all the bytes, going on after interruptions; false on an error.
bool WriteAll(int fd, std::string_view bytes);

// Reads what one read brings into `into`, going on after interruptions: the
// bytes read, 0 at the end of the file, -1 on an error.
std::ptrdiff_t ReadSome(int fd, std::span<char> into);

// A program started with standard input, output or error closed would get
// its own files under those numbers: its wake pipe taken for the caller's
// line, a message meant for the screen written into a data file. Each one
// closed is opened on /dev/null, before the program opens anything else.
void KeepStandardDescriptorsOpen();

}  // namespace kit
