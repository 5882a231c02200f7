#pragma once
// The clock the benchmarks read and the statistics they print.

#include <chrono>
#include <vector>

namespace bench {

using Instant = std::chrono::steady_clock::time_point;

inline Instant Now() {
    return std::chrono::steady_clock::now();
}

inline double Seconds(Instant from, Instant to) {
    return std::chrono::duration<double>(to - from).count();
}

// The p-th percentile (0..100) of the samples, nearest rank.
double Percentile(std::vector<double> samples, double p);
double Median(std::vector<double> samples);

// Repeated runs of one figure: the median read against the limit's median,
// the extremes printed beside it so that noise shows.
struct Spread {
    double Median = 0;
    double Min = 0;
    double Max = 0;
    int Runs = 0;
};
Spread SpreadOf(const std::vector<double>& samples);

// At least this many runs of every figure, each beside a run of its limit.
inline constexpr int kMinimumRuns = 5;

}  // namespace bench
