// The exact search for a type with bars of several lengths (stock stubs in
// limited numbers, new bars without limit):
//
//   min  sum_p L_p x_p
//   s.t. sum_p a_ip x_p >= d_i           for every item i (every piece cut)
//        sum_{p on length j} x_p <= s_j  for every limited length j
//        x_p >= 0 integer
//
// over the bar layouts p (L_p the length of their bar, a_ip their pieces).
// The duals of the bound in consumed length (consumed_length_bound.h) give
// every layout a reduced cost rc_p = L_p + pen_j - y.a_p >= 0, and every plan
// consumes at least LB + sum_p rc_p x_p. A plan that consumes no more than
// the incumbent UB therefore uses only layouts with rc_p <= UB - LB, and only
// maximal ones are needed (a piece added to a layout changes nothing but
// covers more). When those are not too many, all of them are listed and the
// MIP over them, solved by COIN-OR CBC and warm-started with the incumbent,
// is exact: its optimum is the type's, its best bound a bound of the type.
// When they are too many, the layouts within a smaller reduced cost make a
// MIP that may still find a better plan, without proof, in a limited time.
// Then branch and price on the bars per length n_j (lo <= n <= hi in a node): the node's LP by column generation,
// its bound  min { sum_j L_j n_j : sum_j B_j n_j >= y.d, lo <= n <= hi }
// over whole bars (B_j the most dual value a bar of length j carries), and
// where every n_j is whole a dive (residual rounding) or the MIP over the
// node's layouts for a plan with those bars. When every node is closed, the
// best plan is optimal.
//
// Built from pattern_mip.cpp with CBC, from pattern_mip_without_mip.cpp
// without it (CMake chooses).
#ifndef KALOMAX_OPTIMIZER_PATTERN_MIP_H
#define KALOMAX_OPTIMIZER_PATTERN_MIP_H

#include "consumed_length_bound.h"
#include "cutting_problem.h"
#include "layout_search.h"

#include <cstdint>
#include <optional>

namespace kalomax::optimizer {

struct PatternMipLimits {
    int64_t maxColumns = 20000; // layouts of the MIP at most
    // Piece lengths at most: beyond them neither the MIP nor the branching
    // gets near a proof or a better plan in seconds.
    size_t maxLengths = 100;
    // Work at most, in nodes times layouts (a node's LP grows with its
    // layouts): of a MIP without proof, of a MIP over every layout; and
    // nodes of the branching on the bars per length and of a MIP where the
    // counts are whole. Counts, not time, bound the work, so a job gives the
    // same plan whenever the search ends before its time.
    double searchWork = 5e5;
    double proofWork = 2e6;
    int64_t branchNodes = 500;
    int leafNodes = 200;
};

struct PatternMipResult {
    bool ran = false;        // the MIP was built and solved (to the end or not)
    bool exhaustive = false; // every layout a better plan may use was in the MIP
    bool optimal = false;    // exhaustive, and CBC proved its optimum: `plan` or the incumbent is optimal
    std::optional<Plan> plan; // the MIP's best plan, when it consumes less than the incumbent
    double bound = 0;        // when exhaustive: proven bound on the consumed length (mm), else 0
    int64_t columns = 0;     // layouts of the MIP
};

// Whether the MIP solver is built in.
bool HasMipSolver();

// The exact search above for `problem`, from the plan `incumbent` (which cuts
// every piece), with the duals and grid of `lp`, within `control`.
PatternMipResult SearchPatternMip(const CuttingProblem& problem, const Plan& incumbent,
                                  const ConsumedLengthBound& lp, const PatternMipLimits& limits,
                                  const SearchControl& control);

} // namespace kalomax::optimizer

#endif
