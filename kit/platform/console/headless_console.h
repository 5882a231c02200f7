#pragma once
// The console of a door without a terminal of its own: it shows nothing and
// never has a key. The local screen is kept all the same.

#include "kit/platform/console/console.h"

namespace kit {

class HeadlessConsole : public Console {
public:
    bool HasTerminal() const override { return false; }
    void Show(const ScreenImage&, bool) override {}
    std::string ReadKey() override { return {}; }
    std::vector<int> InputFds() const override { return {}; }
    void Absorb() override {}
    void Release() override {}
    void Reclaim() override {}
};

}  // namespace kit
