/*
 * Sorts copies of the samples to pick percentiles, so the caller's order is kept; empty input
 * gives zeros.
 */
#include "bench/support/timing.h"

#include <algorithm>
#include <cmath>

namespace bench {

double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // For 200 samples and p = 90 the rank is 180, hence index 179; p = 0 is raised to rank 1.
    const double rank = std::ceil(p / 100 * static_cast<double>(samples.size()));
    const auto index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
    return samples[std::min(index, samples.size() - 1)];
}

double Median(std::vector<double> samples) {
    return Percentile(std::move(samples), 50);
}

Spread SpreadOf(const std::vector<double>& samples) {
    if (samples.empty()) return {};
    const auto [least, most] = std::minmax_element(samples.begin(), samples.end());
    return {Median(samples), *least, *most, static_cast<int>(samples.size())};
}

}  // namespace bench
