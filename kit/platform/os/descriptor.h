#pragma once
// A file descriptor owned for as long as the object lives.

#include <string_view>
#include <utility>

namespace kit {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return fd_; }

private:
    int fd_ = -1;
};

// Writes all the bytes, going on after interruptions; false on an error.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace kit
