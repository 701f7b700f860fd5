// Lower bounds on what any plan of a type consumes, among the plans that cut
// every piece that can be cut:
//
// - bars of one length C (capacity with a saw cut, w_i = piece + saw cut):
//   Martello and Toth's L2 from the sizes alone,
//     L2 = max over a <= C/2 of  |{w_i > C - a}| + |{C/2 < w_i <= C - a}|
//          + ceil( (sum{w_i : a <= w_i <= C/2} - room left beside the middle pieces) / C ),
//   raised to the LP bound rounded up (lp_search.h);
// - bars of several lengths: sum_i l_i d_i, the length of the pieces,
//   raised by the engine to the bound in consumed length
//   (consumed_length_bound.h).
#ifndef KALOMAX_OPTIMIZER_BOUNDS_H
#define KALOMAX_OPTIMIZER_BOUNDS_H

#include "cutting_problem.h"
#include "layout_search.h"
#include "tolerances.h"

#include <cmath>
#include <cstdint>

namespace kalomax::optimizer {

// What is known about the least bar length any plan of a problem needs,
// among the plans that cut every piece that can be cut.
struct LowerBound {
    bool known = false;
    double barLength = 0; // bound on the total length of the bars cut
    int64_t bars = -1;    // bound on the number of bars; -1 when the bars have several lengths
    double lpValue = -1;  // the LP value in bars when the column generation finished, else -1
};

// ceil(value) for a bound computed in floating point: a value a hair above
// an integer (rounding noise) does not count as the next integer.
inline int64_t CeilBound(double value)
{
    return static_cast<int64_t>(std::ceil(value - kBoundSlack - kRelativeBoundSlack * std::fabs(value)));
}

// True when the problem's bars have one length that can be bought without
// limit: the case the column generation handles.
bool HasSingleBarLength(const CuttingProblem& problem);

// Bound on the bars of one length from the sizes alone (L2, with a saw cut
// per piece); 0 for an empty problem.
int64_t SizeBound(const CuttingProblem& problem);

// The length of the pieces asked for: a bound on the bar length of every
// plan that cuts them all, whatever the bars.
LowerBound PieceLengthBound(const CuttingProblem& problem);

// The bound the column generation proves within `control`; for several bar
// lengths only the length of the pieces.
LowerBound ComputeLowerBound(const CuttingProblem& problem, const SearchControl& control);

} // namespace kalomax::optimizer

#endif
