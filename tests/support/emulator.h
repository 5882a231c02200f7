#pragma once
// A cross build's tests run under the emulator the build names (qemu-user
// for another machine's programs: nothing here runs them directly). ctest
// starts the test programs through it; ChildProcess starts through it the
// programs of that machine that a test starts.

#include <sstream>
#include <string>
#include <vector>

namespace kit::testing {

// The emulator's command words; none in a build for this machine.
inline std::vector<std::string> EmulatorWords() {
    std::istringstream line(DOORKIT_TEST_EMULATOR);
    std::vector<std::string> words;
    for (std::string word; line >> word;)
        words.push_back(word);
    return words;
}

inline bool UnderEmulator() {
    return !EmulatorWords().empty();
}

}  // namespace kit::testing
