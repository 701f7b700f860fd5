#include "column_generation.h"

#include "lp_search.h"
#include "plan_score.h"

#include <algorithm>
#include <limits>

namespace kalomax::optimizer {

bool HasSingleBarLength(const CuttingProblem& problem)
{
    return problem.kinds.size() == 1 && problem.kinds[0].available >= kUnlimited / 2 &&
           problem.kinds[0].length > 0;
}

int64_t SizeBound(const CuttingProblem& problem)
{
    if (problem.kinds.empty())
        return 0;
    const double capacity = problem.kinds.back().length + problem.sawThickness;
    std::vector<std::pair<double, int64_t>> items; // weight, count; longest first
    for (size_t i = 0; i < problem.pieceLengths.size(); ++i)
        if (problem.demand[i] > 0)
            items.push_back({problem.pieceLengths[i] + problem.sawThickness, problem.demand[i]});
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const double tolerance = kFitTolerance / 2;
    // L2: for a threshold a, pieces above capacity - a each need a bar of
    // their own, pieces above half the capacity too, and the pieces of at
    // least a that fit in neither need the rest.
    int64_t best = 0;
    std::vector<double> thresholds{0};
    for (const auto& item : items)
        if (item.first <= capacity / 2 + tolerance)
            thresholds.push_back(item.first);
    for (double a : thresholds) {
        int64_t big = 0, mid = 0;
        double midRoom = 0, small = 0;
        for (const auto& [weight, count] : items) {
            const double c = static_cast<double>(count);
            if (weight > capacity - a + tolerance)
                big += count;
            else if (weight > capacity / 2 + tolerance) {
                mid += count;
                midRoom += c * (capacity - weight);
            } else if (weight >= a - tolerance)
                small += c * weight;
        }
        const double over = small - midRoom;
        const int64_t extra = over > tolerance ? CeilBound(over / capacity) : 0;
        best = std::max(best, big + mid + std::max<int64_t>(0, extra));
    }
    return best;
}

namespace {

// Polishing of a plan whose bars already meet the bound: a short
// improvement for the later terms of the objective.
Plan Polish(const CuttingProblem& problem, const Plan& plan, const SearchControl& control)
{
    const int64_t pieces = std::max<int64_t>(1, TotalDemand(problem.demand));
    const int patience = static_cast<int>(std::clamp<int64_t>(20000 / pieces, 10, 1000));
    return MakeHeuristicSearch(4 * patience, patience)->Improve(problem, plan, control);
}

} // namespace

LowerBound ComputeLowerBound(const CuttingProblem& problem, const SearchControl& control)
{
    LowerBound bound;
    if (!HasSingleBarLength(problem)) {
        bound.known = true;
        for (size_t i = 0; i < problem.pieceLengths.size(); ++i)
            bound.barLength += static_cast<double>(std::max<int64_t>(0, problem.demand[i])) * problem.pieceLengths[i];
        return bound;
    }
    const double length = problem.kinds[0].length;
    bound.known = true;
    bound.bars = SizeBound(problem);
    RaiseBoundByLp(problem, control, bound);
    bound.barLength = static_cast<double>(bound.bars) * length;
    return bound;
}

ColumnGenerationSearch::ColumnGenerationSearch() : heuristic_(MakeHeuristicSearch()) {}
ColumnGenerationSearch::~ColumnGenerationSearch() = default;

std::optional<Plan> ColumnGenerationSearch::BuildInitialPlan(const CuttingProblem& problem,
                                                             const SearchControl& control)
{
    bound_ = {};
    return heuristic_->BuildInitialPlan(problem, control);
}

Plan ColumnGenerationSearch::Improve(const CuttingProblem& problem, const Plan& initial,
                                     const SearchControl& control)
{
    bound_ = {};
    if (!HasSingleBarLength(problem)) {
        bound_ = ComputeLowerBound(problem, control);
        return heuristic_->Improve(problem, initial, control);
    }
    const double length = problem.kinds[0].length;
    Plan best = initial;
    PlanScore bestScore = ScorePlan(problem, best);
    auto consider = [&](std::optional<Plan> candidate) {
        if (!candidate || !IsValidPlan(problem, *candidate))
            return;
        const PlanScore score = ScorePlan(problem, *candidate);
        if (ComparePlanScores(score, bestScore) < 0) {
            best = std::move(*candidate);
            bestScore = score;
        }
    };
    auto bars = [&] { return bestScore.uncutPieces == 0 ? BarCount(best) : std::numeric_limits<int64_t>::max(); };

    bound_.known = true;
    bound_.bars = SizeBound(problem);
    SearchByLp(problem, best, control, bound_, consider, bars);
    bound_.barLength = static_cast<double>(bound_.bars) * length;
    if (control.ShouldEnd())
        return best;
    if (bars() > bound_.bars)
        return heuristic_->Improve(problem, best, control);
    return Polish(problem, best, control);
}

std::unique_ptr<ILayoutSearch> MakeColumnGenerationSearch()
{
    return std::make_unique<ColumnGenerationSearch>();
}

} // namespace kalomax::optimizer
