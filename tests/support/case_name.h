#pragma once
// Names of parameterised cases as GoogleTest and ctest list them: readable,
// and the same on every run (a case printed as its raw bytes is neither).

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace kit::testing {

// The text with every run of characters other than letters and digits made
// one underscore, the only other character a test name may hold.
inline std::string CaseName(std::string_view text) {
    std::string name;
    for (unsigned char ch : text) {
        if (std::isalnum(ch)) {
            name += static_cast<char>(ch);
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    if (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

// The name generator of a suite whose cases print themselves (PrintTo).
struct PrintedName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return CaseName(::testing::PrintToString(info.param));
    }
};

}  // namespace kit::testing
