/*
 * Formats figures and goals as lines on standard output while keeping a tally for the exit code.
 * AtLeast and AtMost go through Goal, the one place where the tally changes, so Summary has to
 * come after the last goal.
 */
#include "bench/support/report.h"

#include <cstdio>
#include <iostream>

namespace bench {

std::string Fixed(double value, int digits) {
    char text[64];
    // snprintf cuts the text at 63 characters rather than overrun the buffer.
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

Report::Report(std::string name, std::string_view title) : name_(std::move(name)) {
    // Prints name_ because the parameter `name` has already been moved from.
    std::cout << "== " << name_ << ": " << title << " ==\n";
}

namespace {

std::string Amount(double value, std::string_view unit, int digits) {
    std::string text = Fixed(value, digits);
    if (!unit.empty()) text += " " + std::string(unit);
    return text;
}

}  // namespace

void Report::Figure(std::string_view what, double value, std::string_view unit,
                    std::string_view reference, double referenceValue, int digits) {
    // A zero reference prints "-" in place of a division by zero.
    const std::string ratio = referenceValue != 0 ? Fixed(value / referenceValue, 2) : "-";
    std::cout << "  " << what << ": " << Amount(value, unit, digits) << " | " << reference << ": "
              << Amount(referenceValue, unit, digits) << " | ratio " << ratio << '\n';
}

void Report::Figure(std::string_view what, double value, std::string_view unit, int digits) {
    std::cout << "  " << what << ": " << Amount(value, unit, digits) << '\n';
}

namespace {

std::string Runs(const Spread& spread, std::string_view unit, int digits) {
    // The unit follows the median only, as in "1.25 ms (1.10-2.00)".
    return Amount(spread.Median, unit, digits) + " (" + Fixed(spread.Min, digits) + "-" +
           Fixed(spread.Max, digits) + ")";
}

}  // namespace

void Report::Measured(std::string_view what, const Spread& value, std::string_view limit,
                      const Spread& limitValue, std::string_view unit, int digits) {
    const std::string ratio =
        limitValue.Median != 0 ? Fixed(value.Median / limitValue.Median, 2) : "-";
    std::cout << "  " << what << ": " << Runs(value, unit, digits) << " | " << limit << ": "
              << Runs(limitValue, unit, digits) << " | ratio " << ratio << '\n';
}

bool Report::AtLeast(std::string_view what, double ratio, double goal) {
    // Compares the unrounded ratio, so 0.996 against a goal of 1 is missed although the line shows
    // 1.00.
    const bool met = ratio >= goal;
    Goal(met, std::string(what) + ": ratio " + Fixed(ratio, 2) + ", at least " + Fixed(goal, 2));
    return met;
}

bool Report::AtMost(std::string_view what, double ratio, double goal) {
    // Unrounded here too: 1.204 against 1.2 prints "ratio 1.20, at most 1.20" and MISSED.
    const bool met = ratio <= goal;
    Goal(met, std::string(what) + ": ratio " + Fixed(ratio, 2) + ", at most " + Fixed(goal, 2));
    return met;
}

void Report::Note(std::string_view text) {
    std::cout << "  " << text << '\n';
}

void Report::Goal(bool met, std::string_view text) {
    ++goals_;
    if (!met) ++missed_;
    std::cout << "  goal " << text << ": " << (met ? "met" : "MISSED") << '\n';
}

int Report::Summary(std::string_view figures) {
    std::cout << "SUMMARY " << name_ << ": " << figures << " -- ";
    // A report without goals counts as met and returns 0.
    if (missed_ == 0) {
        std::cout << "all " << goals_ << " goals met\n";
    } else {
        std::cout << missed_ << " of " << goals_ << " goals MISSED\n";
    }
    // Pushes the buffered lines out before the caller goes on to exit with the returned code.
    std::cout.flush();
    return missed_ == 0 ? 0 : 1;
}

}  // namespace bench
