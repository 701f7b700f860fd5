#include "knapsack_pricing.h"

#include "tolerances.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <set>

namespace kalomax::optimizer {

int64_t PiecesPerBar(double weight, double capacity)
{
    if (weight <= 0)
        return 0;
    const double fit = std::floor((capacity + kFitTolerance / 2) / weight);
    return static_cast<int64_t>(std::clamp(fit, 0.0, 2e9));
}

BarGrid GridOf(const CuttingProblem& problem)
{
    const double capacity = problem.kinds[0].length + problem.sawThickness;
    const size_t n = problem.pieceLengths.size();
    for (double scale : {1.0, 10.0, 100.0, 1000.0}) {
        const double units = std::floor(capacity * scale + kGridTolerance);
        if (units > 2e7)
            break;
        bool onGrid = std::fabs(capacity * scale - std::round(capacity * scale)) < kGridTolerance;
        std::vector<int64_t> weights(n);
        for (size_t i = 0; i < n && onGrid; ++i) {
            const double w = (problem.pieceLengths[i] + problem.sawThickness) * scale;
            onGrid = std::fabs(w - std::round(w)) < kGridTolerance;
            weights[i] = static_cast<int64_t>(std::round(w));
        }
        if (onGrid)
            return {static_cast<int64_t>(units), std::move(weights)};
    }
    return {};
}

KnapsackPricing::KnapsackPricing(const CuttingProblem& problem) : n_(problem.pieceLengths.size())
{
    capacity_ = problem.kinds[0].length + problem.sawThickness;
    weights_.resize(n_);
    for (size_t i = 0; i < n_; ++i)
        weights_[i] = problem.pieceLengths[i] + problem.sawThickness;
    // Lengths on a grid allow an exact dynamic programme over the bar's length.
    BarGrid grid = GridOf(problem);
    gridCapacity_ = grid.capacity;
    gridWeights_ = std::move(grid.weights);
}

bool KnapsackPricing::Solve(const std::vector<double>& profit, const std::vector<int64_t>& bounds, int64_t nodeLimit,
                            const SearchControl& control)
{
    // Small grids and many long pieces (a column around each of them per
    // round): the dynamic programme at once; other large grids only
    // when the branch and bound runs out of nodes.
    const double work = GridWork(bounds);
    if (work <= kQuickGridWork || (LongPieces(bounds) >= kManyLongPieces && GridWork(bounds, false) <= kLongGridWork))
        return SolveOnGrid(profit, bounds, control);
    const bool ok = SolveByBranching(profit, bounds, nodeLimit, control);
    if (ok && !exact && work <= kMaxGridWork)
        return SolveOnGrid(profit, bounds, control);
    return ok;
}

// Items asked for of which a bar takes at most one.
size_t KnapsackPricing::LongPieces(const std::vector<int64_t>& bounds) const
{
    size_t count = 0;
    for (size_t i = 0; i < n_ && gridCapacity_ > 0; ++i)
        if (bounds[i] > 0 && gridWeights_[i] <= gridCapacity_ && IsLong(i))
            ++count;
    return count;
}

// Work of the dynamic programme (capacity x pieces after binary splitting),
// infinite when the lengths are not on a grid. The long pieces count for a
// pricing that does not take them apart.
double KnapsackPricing::GridWork(const std::vector<int64_t>& bounds, bool withLong) const
{
    if (gridCapacity_ <= 0)
        return std::numeric_limits<double>::infinity();
    double parts = 0;
    for (size_t i = 0; i < n_; ++i)
        if (bounds[i] > 0 && gridWeights_[i] > 0 && gridWeights_[i] <= gridCapacity_ && (withLong || !IsLong(i)))
            parts += GridKnapsack::PartsOf(std::min<int64_t>(bounds[i], gridCapacity_ / gridWeights_[i]));
    return parts * static_cast<double>(gridCapacity_ + 1);
}

bool KnapsackPricing::SolveOnGrid(const std::vector<double>& profit, const std::vector<int64_t>& bounds,
                                  const SearchControl& control)
{
    // A bar takes at most one of the long pieces (over half its length):
    // the best bars of the others for every length give the best bar
    // around each long piece in one go.
    std::vector<std::pair<size_t, int64_t>> chosen;
    std::vector<size_t> longItems;
    for (size_t i = 0; i < n_; ++i) {
        if (!(profit[i] > kValueTolerance) || bounds[i] <= 0 || gridWeights_[i] <= 0 || gridWeights_[i] > gridCapacity_)
            continue;
        if (IsLong(i))
            longItems.push_back(i);
        else
            chosen.push_back({i, std::min<int64_t>(bounds[i], gridCapacity_ / gridWeights_[i])});
    }
    if (!grid_.Solve(chosen, gridWeights_, profit, gridCapacity_, control))
        return false;
    const std::vector<double>& value = grid_.Values();
    // Bars without a long piece: the best one and a few more nearly as
    // good ones from other lengths used. Bars with one: the best around
    // each long piece. The columns are those that price out, best last.
    std::vector<std::pair<double, std::vector<int32_t>>> found;
    const size_t width = value.size();
    const size_t tops = std::min<size_t>(width, 256);
    std::vector<int64_t> ends(width);
    std::iota(ends.begin(), ends.end(), 0);
    std::partial_sort(ends.begin(), ends.begin() + static_cast<std::ptrdiff_t>(tops), ends.end(),
                      [&](int64_t a, int64_t b) { return value[a] > value[b]; });
    bestValue = value[ends[0]];
    for (size_t e = 0; e < tops && found.size() < kColumnsPerRound && value[ends[e]] > kImproving; ++e) {
        std::vector<int32_t> pieces(n_, 0);
        grid_.Trace(ends[e], pieces);
        found.push_back({value[ends[e]], std::move(pieces)});
    }
    std::vector<std::pair<double, size_t>> around;
    for (size_t item : longItems) {
        const double v = profit[item] + value[static_cast<size_t>(gridCapacity_ - gridWeights_[item])];
        bestValue = std::max(bestValue, v);
        if (v > kImproving)
            around.push_back({v, item});
    }
    std::sort(around.begin(), around.end(), std::greater<>());
    around.resize(std::min(around.size(), kLongColumnsPerRound));
    for (const auto& [v, item] : around) {
        std::vector<int32_t> pieces(n_, 0);
        grid_.Trace(gridCapacity_ - gridWeights_[item], pieces);
        pieces[item] = 1;
        found.push_back({v, std::move(pieces)});
    }
    exact = true;
    upperBound = std::max(bestValue, kImproving);
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    columns.clear();
    std::set<std::vector<int32_t>> seen;
    for (auto& [v, pieces] : found)
        if (seen.insert(pieces).second)
            columns.push_back(std::move(pieces));
    return true;
}

// Depth first over the items by falling value per length, with the
// fractional (Dantzig) bound; only bars that price out are kept.
bool KnapsackPricing::SolveByBranching(const std::vector<double>& profit, const std::vector<int64_t>& bounds,
                                       int64_t nodeLimit, const SearchControl& control)
{
    std::vector<KnapsackItem>& items = branching_.items;
    items.clear();
    for (size_t i = 0; i < n_; ++i)
        if (profit[i] > kValueTolerance && bounds[i] > 0 && PiecesPerBar(weights_[i], capacity_) > 0)
            items.push_back({i, weights_[i], profit[i], std::min(bounds[i], PiecesPerBar(weights_[i], capacity_))});
    std::sort(items.begin(), items.end(), [](const KnapsackItem& a, const KnapsackItem& b) {
        const double ra = a.value / a.weight, rb = b.value / b.weight;
        return ra != rb ? ra > rb : a.weight > b.weight;
    });
    BoundedKnapsack::Limits limits;
    limits.nodes = nodeLimit;
    limits.floor = kImproving;
    limits.keep = kColumnsPerRound;
    limits.tolerance = kValueTolerance;
    const bool ok = branching_.Solve(capacity_ + kFitTolerance / 2, BoundedKnapsack::UpperBound::Fractional, limits,
                                     control);
    bestValue = branching_.bestValue;
    exact = branching_.exact;
    upperBound = exact ? std::max(bestValue, kImproving) : branching_.rootBound;
    upperBound = std::max(upperBound, bestValue);
    columns.clear();
    for (const std::vector<int32_t>& bar : branching_.improving)
        columns.push_back(branching_.InItemSpace(bar, n_));
    return ok;
}

} // namespace kalomax::optimizer
