// The search of a type whose bars have one length L that can be bought
// without limit, by linear programming:
//
//   min  sum_j x_j   s.t.  sum_j a_ij x_j >= d_i,  x_j >= 0 integer
//
// over every layout a_j of a bar (the pieces of item i it cuts). Its LP
// relaxation is solved by column generation (column_generation.h); the LP
// value rounded up is the bound on the bars, and integer plans come from
// rounding, diving and exact packing (diving.h), and where the bars must be
// filled (nearly) exactly from the tight packing (tight_packing.h), which
// needs no LP and runs first. Built from lp_search.cpp
// with the LP solver, from lp_search_without_lp.cpp without it (CMake
// chooses); without it the size bound and the heuristic search stand alone.
#ifndef KALOMAX_OPTIMIZER_LP_SEARCH_H
#define KALOMAX_OPTIMIZER_LP_SEARCH_H

#include "bounds.h"
#include "cutting_problem.h"
#include "layout_search.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace kalomax::optimizer {

// Whether the LP solver is built in.
bool HasLinearProgramming();

// Raises bound.bars to the LP bound rounded up, and sets bound.lpValue when
// the generation converged; the constructive plan's layouts are its start.
void RaiseBoundByLp(const CuttingProblem& problem, const SearchControl& control, LowerBound& bound);

// The same from the layouts of `best`; then, while the best plan so far uses
// more bars (`bars()`) than the bound, hands the plans of the rounding, the
// dives and the exact packing to `consider`.
void SearchByLp(const CuttingProblem& problem, const Plan& best, const SearchControl& control, LowerBound& bound,
                const std::function<void(std::optional<Plan>)>& consider, const std::function<int64_t()>& bars);

} // namespace kalomax::optimizer

#endif
