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

}  // namespace bench
