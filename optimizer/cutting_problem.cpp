/*
 * Measures single-bar layouts and whole plans: piece lengths and counts, the fit test with saw
 * cuts, plan validity, and what a plan leaves uncut and unused.
 */
#include "cutting_problem.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace kalomax::optimizer {

double PiecesLength(const CuttingProblem& problem, const std::vector<int32_t>& pieces)
{
    double sum = 0;
    for (size_t i = 0; i < pieces.size(); ++i)
        sum += pieces[i] * problem.pieceLengths[i];
    return sum;
}

int64_t PieceCount(const std::vector<int32_t>& pieces)
{
    int64_t count = 0;
    for (int32_t p : pieces)
        count += p;
    return count;
}

int64_t TotalDemand(const std::vector<int64_t>& demand)
{
    int64_t sum = 0;
    for (int64_t d : demand)
        sum += std::max<int64_t>(0, d);
    return sum;
}

int64_t BarCount(const Plan& plan)
{
    int64_t bars = 0;
    for (const Layout& layout : plan)
        bars += layout.barCount;
    return bars;
}

double RequiredLength(const CuttingProblem& problem, const std::vector<int32_t>& pieces)
{
    int64_t n = PieceCount(pieces);
    if (n == 0)
        return 0;
    // n pieces need n − 1 saw cuts; for example, 3 pieces of 1000 with a 4 mm saw need 3008.
    return PiecesLength(problem, pieces) + static_cast<double>(n - 1) * problem.sawThickness;
}

double UsedLength(const CuttingProblem& problem, const std::vector<int32_t>& pieces,
                  double barLength)
{
    // One cut is counted after every piece, then capped at the bar; for example, 2 pieces of 1498
    // with a 4 mm saw give 3004, capped to 3000 on a 3000 bar.
    double used = PiecesLength(problem, pieces) +
                  static_cast<double>(PieceCount(pieces)) * problem.sawThickness;
    return std::min(barLength, used);
}

bool FitsOnBar(const CuttingProblem& problem, const std::vector<int32_t>& pieces,
               double barLength)
{
    // kFitTolerance lets a layout that fills the bar exactly pass despite floating-point rounding.
    return RequiredLength(problem, pieces) <= barLength + kFitTolerance;
}

bool IsValidPlan(const CuttingProblem& problem, const Plan& plan)
{
    std::vector<int64_t> used(problem.kinds.size(), 0);
    std::vector<int64_t> cut(problem.pieceLengths.size(), 0);
    for (const Layout& layout : plan) {
        if (layout.kind < 0 || static_cast<size_t>(layout.kind) >= problem.kinds.size())
            return false;
        if (layout.pieces.size() != problem.pieceLengths.size() || layout.barCount <= 0)
            return false;
        if (std::any_of(layout.pieces.begin(), layout.pieces.end(), [](int32_t p) { return p < 0; }))
            return false;
        if (PieceCount(layout.pieces) == 0)
            return false;
        if (!FitsOnBar(problem, layout.pieces, problem.kinds[layout.kind].length))
            return false;
        used[layout.kind] += layout.barCount;
        // Bar use is summed across layouts of the same kind before the check, so split layouts
        // cannot exceed the stock together.
        if (used[layout.kind] > problem.kinds[layout.kind].available)
            return false;
        for (size_t i = 0; i < layout.pieces.size(); ++i)
            cut[i] += layout.pieces[i] * layout.barCount;
    }
    for (size_t i = 0; i < cut.size(); ++i)
        if (cut[i] > problem.demand[i])
            return false;
    return true;
}

std::vector<int64_t> UncutDemand(const CuttingProblem& problem, const Plan& plan)
{
    std::vector<int64_t> rest = problem.demand;
    for (const Layout& layout : plan)
        for (size_t i = 0; i < layout.pieces.size(); ++i)
            rest[i] -= layout.pieces[i] * layout.barCount;
    return rest;
}

std::vector<int64_t> UnusedBars(const CuttingProblem& problem, const Plan& plan)
{
    std::vector<int64_t> rest(problem.kinds.size());
    for (size_t k = 0; k < rest.size(); ++k)
        rest[k] = problem.kinds[k].available;
    for (const Layout& layout : plan)
        rest[layout.kind] -= layout.barCount;
    return rest;
}

} // namespace kalomax::optimizer
