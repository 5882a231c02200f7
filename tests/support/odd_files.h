#pragma once
// What may stand where a board's file should (a FIFO, a directory, a
// device, a huge file), each made at a path, with the reason the kit gives
// when it refuses one.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace kit::testing {

// `size` bytes of every kind, line ends and end-of-file marks among them,
// the same for the same seed.
inline std::string GarbageBytes(unsigned seed, std::size_t size = 4096) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

struct OddFile {
    const char* What;
    void (*Make)(const std::string& path);
    const char* Why;
};

inline const std::vector<OddFile>& OddFiles() {
    static const std::vector<OddFile> files = {
        {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); },
         "is a FIFO, not a regular file"},
        {"directory", [](const std::string& p) { std::filesystem::create_directory(p); },
         "is a directory, not a regular file"},
        {"device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "is a device, not a regular file"},
        {"2 MB file",
         [](const std::string& p) {
             std::ofstream(p, std::ios::binary) << std::string(2 * 1024 * 1024, '\n');
         },
         "is larger than 1 MB"},
    };
    return files;
}

}  // namespace kit::testing
