// What the benchmarks share to drive the optimizer library like the program
// does: loading it with its exports (the program's own loader), and a job
// that records the plan the library hands back.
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

// A job of one type of bar (index 0) that records the items and layouts the
// library delivers; the orders and bars are up to the derived job.
class RecordingJob : public IOptimizer {
public:
    // Only the items a layout cuts are kept, so a plan of many lengths stays small.
    struct Layout {
        double barLength = 0;
        int32_t barCount = 0;
        int32_t itemCount = 0;                           // entries the library reported
        std::vector<std::pair<int32_t, int32_t>> pieces; // (item, pieces per bar) of the entries not 0
    };
    std::vector<std::pair<double, int32_t>> items;
    std::vector<Layout> layouts;
    bool misuse = false;

    void KX_OPTIMIZER_CALL AddItemToBeCut(int32_t typeIndex, IItemToBeCutSource* source) override;
    void KX_OPTIMIZER_CALL AddOptimizedResult(int32_t typeIndex, IOptimizedResultSource* source) override;

protected:
    ~RecordingJob() = default;
};

double Median(std::vector<double> values);

} // namespace kalomax::bench

#endif
