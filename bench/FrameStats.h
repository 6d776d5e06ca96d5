// Summaries of per-frame figures.
#pragma once

#include <vector>

namespace bench {

double Median(std::vector<double> values);
double Mean(const std::vector<double>& values);
// The value that `fraction` of the values do not exceed (nearest rank).
double Percentile(std::vector<double> values, double fraction);

} // namespace bench
