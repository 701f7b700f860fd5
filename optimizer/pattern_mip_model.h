// The parts of the exact search for bars of several lengths that its MIP
// (pattern_mip.cpp) and its branching on the bars per length
// (bar_count_branching.cpp) share: the problem on the grid of the bound in
// consumed length, its layouts, and the MIP
//
//   min sum_j L_j n_j   s.t.  sum_p a_ip x_p >= d_i,  sum_{p on j} x_p = n_j,
//                             sum_j L_j n_j >= bound,  n_j <= s_j,  x, n >= 0 integer
//
// over a given set of layouts, solved by COIN-OR CBC.
#ifndef KALOMAX_OPTIMIZER_PATTERN_MIP_MODEL_H
#define KALOMAX_OPTIMIZER_PATTERN_MIP_MODEL_H

#include "cutting_problem.h"
#include "layout_search.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kalomax::optimizer {

// The problem on the grid of the bound in consumed length.
struct GridProblem {
    std::vector<size_t> items;       // the items asked for
    std::vector<size_t> rowOfItem;   // item -> entry of `items`, SIZE_MAX when not asked for
    std::vector<int64_t> weights;    // per entry of `items`: piece plus saw cut, in steps
    std::vector<int64_t> demand;
    std::vector<double> values;      // per entry of `items`: the dual value of a piece (mm)
    std::vector<int64_t> capacities; // per kind: bar plus saw cut, in steps
    std::vector<int64_t> lengths;    // per kind, in steps
    int64_t unit = 1;                // the greatest common divisor of the bar lengths, in steps
};

// A layout of the MIP: its bar length and its pieces per entry of `items`.
using Column = std::pair<size_t, std::vector<int32_t>>;

struct MipOutcome {
    std::optional<Plan> plan; // better than the start
    bool optimal = false;     // CBC proved the optimum over its layouts
    double bestPossible = 0;  // CBC's bound over its layouts (mm)
};

// The MIP above over `columns` and the start plan's layouts (warm start;
// may be empty), within `maxNodes` nodes; with `fixedCounts`, exactly those
// bars of each length.
MipOutcome SolveMip(const CuttingProblem& problem, const GridProblem& grid, std::vector<Column> columns,
                    const Plan& start, double bound, int maxNodes, const SearchControl& control,
                    const std::vector<int64_t>* fixedCounts = nullptr);

// The layouts of `plan` cut as they stand, but no piece more than `demand`
// asks for.
Plan Trim(const Plan& plan, std::vector<int64_t> demand);

} // namespace kalomax::optimizer

#endif
