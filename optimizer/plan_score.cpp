/*
 * Measures a plan as uncut pieces, bought and total bar length, waste, middle leftovers and
 * distinct layouts, each layout weighted by its bar count, and compares two such scores criterion
 * by criterion.
 */
#include "plan_score.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kalomax::optimizer {

PlanScore ScorePlan(const CuttingProblem& problem, const Plan& plan)
{
    PlanScore score;
    for (int64_t rest : UncutDemand(problem, plan))
        score.uncutPieces += rest;

    std::vector<int64_t> barsOfKind(problem.kinds.size(), 0);
    // Keyed by kind and pieces, so equal layouts in separate entries count as one layout.
    std::set<std::pair<int32_t, std::vector<int32_t>>> distinct;
    for (const Layout& layout : plan) {
        const double barLength = problem.kinds[layout.kind].length;
        const double count = static_cast<double>(layout.barCount);
        const double used = UsedLength(problem, layout.pieces, barLength);
        const double stub = barLength - used;
        score.barLength += count * barLength;
        double waste = used - PiecesLength(problem, layout.pieces);
        // A stub shorter than minReusedLength is waste; if it also exceeds maxWasteLength, each
        // bar counts as a middle leftover (minReused 500, maxWaste 50, stub 200: waste +200).
        if (stub < problem.minReusedLength) {
            waste += stub;
            if (stub > problem.maxWasteLength)
                score.middleLeftovers += layout.barCount;
        }
        score.wasteLength += count * waste;
        barsOfKind[layout.kind] += layout.barCount;
        distinct.insert({layout.kind, layout.pieces});
    }
    for (size_t k = 0; k < barsOfKind.size(); ++k) {
        // Only bars beyond stock are bought: 7 bars with 5 in stock add 2 bar lengths; none when
        // fewer.
        int64_t bought = barsOfKind[k] - problem.kinds[k].inStock;
        if (bought > 0)
            score.newBarLength += static_cast<double>(bought) * problem.kinds[k].length;
    }
    score.layoutCount = static_cast<int64_t>(distinct.size());
    return score;
}

namespace {

int CompareLengths(double a, double b)
{
    // Lengths within tolerance compare equal, so rounding noise never decides the order.
    const double tolerance = LengthTolerance(a, b);
    if (a < b - tolerance)
        return -1;
    if (a > b + tolerance)
        return 1;
    return 0;
}

int CompareCounts(int64_t a, int64_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

int ComparePlanScores(const PlanScore& a, const PlanScore& b)
{
    // Each criterion decides only when all earlier ones tie.
    if (int c = CompareCounts(a.uncutPieces, b.uncutPieces))
        return c;
    if (int c = CompareLengths(a.barLength, b.barLength))
        return c;
    if (int c = CompareLengths(a.newBarLength, b.newBarLength))
        return c;
    if (int c = CompareLengths(a.wasteLength, b.wasteLength))
        return c;
    if (int c = CompareCounts(a.middleLeftovers, b.middleLeftovers))
        return c;
    return CompareCounts(a.layoutCount, b.layoutCount);
}

} // namespace kalomax::optimizer
