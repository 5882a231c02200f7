#pragma once
// What a benchmark prints: its figures, each beside its reference with the
// ratio, the goals met or missed, and last one summary line. Machines are
// shared and noisy, so a figure is only ever read against a reference taken
// in the same run.

#include <string>
#include <string_view>

#include "bench/support/timing.h"

namespace bench {

// A number with the given digits after the point.
std::string Fixed(double value, int digits);

class Report {
public:
    // Prints the benchmark's heading.
    Report(std::string name, std::string_view title);

    // "what: value unit | reference: value unit | ratio r"
    void Figure(std::string_view what, double value, std::string_view unit,
                std::string_view reference, double referenceValue, int digits = 2);
    // A figure that has no reference of its own.
    void Figure(std::string_view what, double value, std::string_view unit, int digits = 2);
    // Runs of a figure beside runs of its limit, interleaved in one run:
    // "what: median (min-max) unit | limit: median (min-max) unit | ratio r",
    // the ratio being of the medians.
    void Measured(std::string_view what, const Spread& value, std::string_view limit,
                  const Spread& limitValue, std::string_view unit, int digits = 2);
    void Note(std::string_view text);
    // "goal ...: met" or "goal ...: MISSED".
    void Goal(bool met, std::string_view text);
    // A goal on a ratio to a limit: "goal what: ratio r, at least g: met".
    // True when met.
    bool AtLeast(std::string_view what, double ratio, double goal);
    bool AtMost(std::string_view what, double ratio, double goal);

    // The summary line; the exit code for the program: 0 when every goal was met.
    int Summary(std::string_view figures);

private:
    std::string name_;
    int goals_ = 0;
    int missed_ = 0;
};

}  // namespace bench
