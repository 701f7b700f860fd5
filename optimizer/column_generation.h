// The column generation over bars of one length: the master LP
// (master_problem.h) over the layouts found so far, the pricing
// (knapsack_pricing.h) for the layouts that price out, in rounds:
//
//   repeat: solve the master, y = its duals (smoothed towards the duals of
//           the best bound so far); a = argmax { y.a : a fits on a bar };
//           add a while y.a > 1
//
// For any duals y >= 0 and an upper bound U on y.a over every bar,
// (y.d) / U is a lower bound on the LP optimum (d the demand), whatever the
// LP solver's accuracy; the best of them is the bound the generation proves.
#ifndef KALOMAX_OPTIMIZER_COLUMN_GENERATION_H
#define KALOMAX_OPTIMIZER_COLUMN_GENERATION_H

#include "knapsack_pricing.h"
#include "layout_search.h"
#include "master_problem.h"

#include <cstdint>
#include <vector>

namespace kalomax::optimizer {

// Nodes of the depth-first pricing per round, before it is deepened.
inline constexpr int64_t kPricingNodes = 200000;

struct GenerationResult {
    bool solved = false;    // the master LP was solved at least once
    bool converged = false; // no layout prices out: the LP value is the LP optimum
    bool stopped = false;   // a stop was requested
    double value = 0;       // the master's value
    double bound = 0;       // proven bound on the LP optimum for `demand`
};

// Column generation for `demand`. With `enoughAtCeiling` it ends as soon as
// the proven bound rounds up to the master's value rounded up. With `deepen`
// a pricing that finds nothing within its node limit is tried again with
// more nodes.
GenerationResult Generate(MasterProblem& master, KnapsackPricing& pricing, const std::vector<int64_t>& demand,
                          bool enoughAtCeiling, const SearchControl& control, int maxRounds = 1000000,
                          bool deepen = true);

} // namespace kalomax::optimizer

#endif
