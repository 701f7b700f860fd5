// The jobs of the benchmarks as the library sees them, and their plans: the
// job served like the program serves it, the check every plan of the library
// passes before it counts (the optimizer tests' own), and first-fit
// decreasing as the baseline.
#ifndef KALOMAX_BENCH_GENERAL_PLAN_H
#define KALOMAX_BENCH_GENERAL_PLAN_H

#include "cutting_problem.h"
#include "general_jobs.h"
#include "fake_optimizer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kalomax::bench {

struct PlanFigures {
    int64_t bars = 0;
    double consumed = 0;             // total length of the bars cut
    optimizer::Plan columns;         // the plan's layouts (kinds as UsableBars), for the bound to start from
};

// The job as one type of bar (index 0) served through IOptimizer, with the
// reuse-stubs flag; the plan the library hands back is recorded in it.
test::FakeOptimizer ServeJob(const GeneralJob& job, bool reuseStubs);

// False with `error` set unless the plan recorded in `served` passes the
// optimizer tests' plan check and cuts every piece. With `keepColumns` the
// figures keep the plan's layouts.
bool CheckPlan(const GeneralJob& job, const test::FakeOptimizer& served, PlanFigures& figures, std::string& error,
               bool keepColumns = true);

// Pieces longest first, each on the first open bar it fits on, else on the
// shortest usable bar that holds it (stock first where it is as short).
PlanFigures FirstFitDecreasing(const GeneralJob& job, bool reuseStubs);

// The job as the library's bound sees it: the items, the usable bars as kinds.
optimizer::CuttingProblem BoundProblem(const GeneralJob& job, bool reuseStubs);

} // namespace kalomax::bench

#endif
