#pragma once
// The sysop's console: the terminal that shows the local screen and types the
// local keys. A console without a terminal (headless) shows nothing and never
// has a key.

#include <string>
#include <string_view>
#include <vector>

#include "kit/platform/console/screen_image.h"

namespace kit {

class Console {
public:
    virtual ~Console() = default;

    // True when a terminal shows the local screen.
    virtual bool HasTerminal() const = 0;
    // Paints the picture. Paints asked for in quick succession may be merged
    // unless `now` is set, which the kit does before every wait.
    virtual void Show(const ScreenImage& image, bool now) = 0;
    // One local key without waiting: empty when none, one character, or
    // character 0 followed by the scan code for function and Alt keys.
    virtual std::string ReadKey() = 0;
    // The descriptors that turn readable when a key may be waiting, or when
    // something else the console takes in arrives (a console asking to
    // attach); none for a console without keys.
    virtual std::vector<int> InputFds() const = 0;
    // Takes in what arrived on those descriptors without decoding a key, so
    // that they stay quiet until more arrives.
    virtual void Absorb() = 0;
    // Gives the terminal back in its normal mode (the sysop's shell runs on
    // it), and takes it again afterwards, repainting everything.
    virtual void Release() = 0;
    virtual void Reclaim() = 0;
};

}  // namespace kit
