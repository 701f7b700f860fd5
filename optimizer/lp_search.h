// The part of the search of a type whose bars have one length that needs the
// LP solver: the column generation's bound and the plans rounded, dived and
// packed exactly from its solution. Built from lp_search.cpp with the solver,
// from lp_search_without_lp.cpp without it (CMake chooses); without it the
// size bound and the heuristic search stand alone.
#ifndef KALOMAX_OPTIMIZER_LP_SEARCH_H
#define KALOMAX_OPTIMIZER_LP_SEARCH_H

#include "column_generation.h"
#include "cutting_problem.h"
#include "layout_search.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

namespace kalomax::optimizer {

// ceil(value) for a bound computed in floating point: a value a hair above
// an integer (rounding noise) does not count as the next integer.
inline int64_t CeilBound(double value)
{
    return static_cast<int64_t>(std::ceil(value - kBoundSlack - kRelativeBoundSlack * std::fabs(value)));
}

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
