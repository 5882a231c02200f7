#pragma once
// The date as the doors write it into their files (MM-DD-YYYY), and its
// month, for tests that compare what a door wrote today.

#include <ctime>
#include <string>

namespace kit::testing {

inline std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%m-%d-%Y", &local);
    return text;
}

inline int ThisMonth() {
    return std::stoi(Today().substr(0, 2));
}

}  // namespace kit::testing
