/*
 * Loads the optimizer library, hands it the time limit through the environment, and gives the
 * median of a list of timings.
 */
#include "library_driver.h"

#include "core/exception.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace kalomax::bench {

std::unique_ptr<COptimizerLibrary> OpenLibrary(const std::string& program, const std::string& path,
                                               double timeLimitSeconds)
{
    try {
        auto library = std::make_unique<COptimizerLibrary>(path);
        const std::string limit = std::to_string(timeLimitSeconds);
        // Reached only when loading did not throw; it overwrites any value already set.
        setenv("KALOMAX_OPTIMIZER_TIME_LIMIT", limit.c_str(), 1);
        return library;
    } catch (const CException& failure) {
        std::cerr << program << ": " << path << ": " << failure.message << "\n";
        return nullptr;
    }
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t m = values.size() / 2;
    // Even counts average the two middle values: 1, 2, 3, 4 gives 2.5.
    return values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
}

} // namespace kalomax::bench
