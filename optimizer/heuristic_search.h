// The heuristic search of one type (an ILayoutSearch): the constructive plan
// (constructive.h), then ruin and recreate on the plan P:
//
//   repeat: P' = P less a few bars (those of the longest leftovers, or drawn
//           at random); their pieces into the leftovers of P' (best fit) or
//           laid out again by filling bars best, with a little noise;
//           shortened; P = P' when P' is not worse (among equal plans the one
//           of the more uneven fill, sum of squared fill ratios)
//
// until a number of steps, or of steps without a better plan, is reached.
#ifndef KALOMAX_OPTIMIZER_HEURISTIC_SEARCH_H
#define KALOMAX_OPTIMIZER_HEURISTIC_SEARCH_H

#include "cutting_problem.h"
#include "layout_search.h"

#include <memory>

namespace kalomax::optimizer {

// The work limits bound the improvement: at most `maxIterations` steps, and
// it ends after `patience` steps without a better plan.
std::unique_ptr<ILayoutSearch> MakeHeuristicSearch(int maxIterations = 4000, int patience = 1000);

// A short improvement of a plan whose bar length is already the least: for
// the later terms of the objective.
Plan PolishPlan(const CuttingProblem& problem, const Plan& plan, const SearchControl& control);

} // namespace kalomax::optimizer

#endif
