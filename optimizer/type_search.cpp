/*
 * Runs the search for one type of bar by handing work to a heuristic search it owns. When the
 * problem has a single bar length, it first runs the linear-programming search with its bound on
 * the bars. Each entry point first clears the stored bound, so LastLowerBound never reports a
 * bound left over from an earlier problem.
 */
#include "type_search.h"

#include "heuristic_search.h"
#include "lp_search.h"
#include "plan_score.h"

#include <algorithm>
#include <limits>

namespace kalomax::optimizer {
TypeSearch::TypeSearch() : heuristic_(MakeHeuristicSearch()) {}
TypeSearch::~TypeSearch() = default;

std::optional<Plan> TypeSearch::BuildInitialPlan(const CuttingProblem& problem, const SearchControl& control)
{
    bound_ = {};
    return heuristic_->BuildInitialPlan(problem, control);
}

Plan TypeSearch::Improve(const CuttingProblem& problem, const Plan& initial, const SearchControl& control)
{
    bound_ = {};
    if (!HasSingleBarLength(problem)) {
        bound_ = ComputeLowerBound(problem, control);
        return heuristic_->Improve(problem, initial, control);
    }
    const double length = problem.kinds[0].length;
    Plan best = initial;
    PlanScore bestScore = ScorePlan(problem, best);
    // Keeps a candidate only when it is valid and scores strictly better. On a tie the earlier
    // plan stays.
    auto consider = [&](std::optional<Plan> candidate) {
        if (!candidate || !IsValidPlan(problem, *candidate))
            return;
        const PlanScore score = ScorePlan(problem, *candidate);
        if (ComparePlanScores(score, bestScore) < 0) {
            best = std::move(*candidate);
            bestScore = score;
        }
    };
    // While any piece is uncut, the bar count reads as the largest int64_t, so such a plan never
    // counts as meeting the bound.
    auto bars = [&] { return bestScore.uncutPieces == 0 ? BarCount(best) : std::numeric_limits<int64_t>::max(); };

    bound_.known = true;
    bound_.bars = SizeBound(problem);
    SearchByLp(problem, best, control, bound_, consider, bars);
    // The bound in length is the bar count times the one bar length: 12 bars of 6000 give 72000.
    bound_.barLength = static_cast<double>(bound_.bars) * length;
    if (control.ShouldEnd())
        return best;
    // The heuristic improves the plan only while the plan stays above the bound in bars; a plan
    // that meets the bound is only polished.
    if (bars() > bound_.bars)
        return heuristic_->Improve(problem, best, control);
    return PolishPlan(problem, best, control);
}

std::unique_ptr<ILayoutSearch> MakeTypeSearch()
{
    return std::make_unique<TypeSearch>();
}

} // namespace kalomax::optimizer
