/*
 * Computes lower bounds on what any plan consumes. With a single unlimited bar length, the L2 size
 * bound is raised by the LP search and then converted to bar length; any other problem gets only
 * the total length of the demanded pieces. Each piece weight includes one saw cut, so the capacity
 * gets one too.
 */
#include "bounds.h"

#include "lp_search.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kalomax::optimizer {

bool HasSingleBarLength(const CuttingProblem& problem)
{
    return problem.kinds.size() == 1 && IsUnlimited(problem.kinds[0]) && problem.kinds[0].length > 0;
}

int64_t SizeBound(const CuttingProblem& problem)
{
    if (problem.kinds.empty())
        return 0;
    // With a single bar length, the last kind is the only kind.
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
    // Threshold 0 counts every small piece; any other candidate is the weight of a piece of at
    // most half the capacity.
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
        // Example: capacity 10, two pieces of weight 6 and three of weight 3 at a=0. This gives
        // mid=2, midRoom=8, small=9, over=1, extra=1, so the bound is 3.
        const double over = small - midRoom;
        const int64_t extra = over > tolerance ? CeilBound(over / capacity) : 0;
        best = std::max(best, big + mid + std::max<int64_t>(0, extra));
    }
    return best;
}

LowerBound PieceLengthBound(const CuttingProblem& problem)
{
    LowerBound bound;
    bound.known = true;
    for (size_t i = 0; i < problem.pieceLengths.size(); ++i)
        bound.barLength += static_cast<double>(std::max<int64_t>(0, problem.demand[i])) * problem.pieceLengths[i];
    return bound;
}

LowerBound ComputeLowerBound(const CuttingProblem& problem, const SearchControl& control)
{
    LowerBound bound;
    if (!HasSingleBarLength(problem))
        return PieceLengthBound(problem);
    const double length = problem.kinds[0].length;
    bound.known = true;
    bound.bars = SizeBound(problem);
    RaiseBoundByLp(problem, control, bound);
    // The bar length follows from the bar count after the LP has raised it.
    bound.barLength = static_cast<double>(bound.bars) * length;
    return bound;
}

LowerBound ILayoutSearch::LastLowerBound() const
{
    // The default search reports an unknown bound (known is false).
    return {};
}

} // namespace kalomax::optimizer
