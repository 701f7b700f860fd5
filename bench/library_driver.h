// What the benchmarks share to drive the optimizer library like the program
// does: loading it with its exports (the program's own loader); the jobs are
// served and their plans checked with the optimizer tests' own job
// (general_plan.h).
#ifndef KALOMAX_BENCH_LIBRARY_DRIVER_H
#define KALOMAX_BENCH_LIBRARY_DRIVER_H

#include "job/optimizer_library.h"
#include "optimizer_abi.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kalomax::bench {

// The optimizer library loaded as the program loads it, with its exports,
// and its time limit for every following launch; nothing, with the cause on
// the standard error after `program`'s name, when it cannot be loaded or
// lacks an export.
std::unique_ptr<COptimizerLibrary> OpenLibrary(const std::string& program, const std::string& path,
                                               double timeLimitSeconds);

double Median(std::vector<double> values);

} // namespace kalomax::bench

#endif
