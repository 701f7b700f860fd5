#include "large_type_layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace kalomax::optimizer {
namespace {

// A layout cut as often as the anchor is asked for may fill its bar this much
// (a share of the bar) less than the best filling layout.
constexpr double kRepeatSlack = 0.001;
// Pieces too few to be cut that often, passed over before such a layout ends.
constexpr int kRepeatSkips = 64;

class SequentialLayout {
public:
    SequentialLayout(const CuttingProblem& problem, bool unlimitedOnly)
        : problem_(problem), remaining_(problem.demand)
    {
        for (size_t i = 0; i < remaining_.size(); ++i)
            if (remaining_[i] > 0) {
                asked_.insert(static_cast<int32_t>(i));
                byRemaining_[remaining_[i]].insert(static_cast<int32_t>(i));
            }
        for (const BarKind& kind : problem.kinds)
            available_.push_back(!unlimitedOnly || IsUnlimited(kind) ? kind.available : 0);
    }

    // Nothing when a stop is requested.
    std::optional<SparsePlan> Run(const SearchControl& control)
    {
        SparsePlan plan;
        for (int64_t step = 1; !asked_.empty(); ++step) {
            if (step % 1024 == 0 && control.StopRequested())
                return std::nullopt;
            const int32_t anchor = *asked_.begin();
            std::optional<SparseLayout> best;
            double bestFill = -1;
            for (size_t k = 0; k < problem_.kinds.size(); ++k) {
                if (available_[k] <= 0 || problem_.pieceLengths[anchor] > problem_.kinds[k].length + kFitTolerance)
                    continue;
                SparseLayout layout = Fill(static_cast<int32_t>(k), 1);
                double fill = Filled(layout);
                // The layout that can be cut as often as the anchor is asked for, when it
                // fills its bar about as well: far fewer distinct layouts.
                if (remaining_[anchor] > 1) {
                    SparseLayout repeated = Fill(static_cast<int32_t>(k), remaining_[anchor]);
                    const double repeatedFill = Filled(repeated);
                    if (repeatedFill >= fill - kRepeatSlack) {
                        layout = std::move(repeated);
                        fill = repeatedFill;
                    }
                }
                if (!layout.pieces.empty() && fill > bestFill + kValueTolerance) {
                    bestFill = fill;
                    best = std::move(layout);
                }
            }
            if (!best) {
                Take(anchor, remaining_[anchor]); // no bar left holds it: it stays uncut
                continue;
            }
            Apply(*best);
            plan.push_back(std::move(*best));
        }
        return plan;
    }

private:
    // A bar of kind `kind` whose layout can be cut `times` times: always the
    // longest piece that fits in what is left, first among the pieces asked
    // for exactly `times` times (they are then done), then among all.
    SparseLayout Fill(int32_t kind, int64_t times) const
    {
        const double barLength = problem_.kinds[kind].length;
        SparseLayout layout{kind, {}, 0};
        double room = barLength + problem_.sawThickness;
        if (times > 1) {
            const auto same = byRemaining_.find(times);
            if (same != byRemaining_.end())
                AddGreedily(same->second, times, room, layout, 0);
            AddGreedily(asked_, times, room, layout, kRepeatSkips);
            std::sort(layout.pieces.begin(), layout.pieces.end());
        } else {
            AddGreedily(asked_, 1, room, layout, 0);
        }
        // Guard against rounding: the bar must pass the same test as the plan check.
        while (!layout.pieces.empty() && SparseRequiredLength(problem_, layout) > barLength + kFitTolerance) {
            if (--layout.pieces.back().second == 0)
                layout.pieces.pop_back();
        }
        return layout;
    }

    // Adds to `layout` from `items` (ascending index = descending length) the
    // longest piece that fits in `room`, as many as fit and can be cut `times`
    // times, then the next; passes over at most `skips` items that are asked
    // for too few times.
    void AddGreedily(const std::set<int32_t>& items, int64_t times, double& room, SparseLayout& layout,
                     int skips) const
    {
        const double saw = problem_.sawThickness;
        int32_t next = 0;
        for (;;) {
            const double longest = room - saw + kFitTolerance;
            const auto fits = std::partition_point(problem_.pieceLengths.begin() + next, problem_.pieceLengths.end(),
                                                   [&](double length) { return length > longest; });
            auto item = items.lower_bound(static_cast<int32_t>(fits - problem_.pieceLengths.begin()));
            int64_t count = 0;
            for (; item != items.end(); ++item) {
                const double fit = std::floor((room + kFitTolerance) / (problem_.pieceLengths[*item] + saw));
                count = std::min<int64_t>(remaining_[*item] / times - Placed(layout, *item),
                                          static_cast<int64_t>(std::min(fit, 2e9)));
                if (count > 0 || --skips < 0)
                    break;
            }
            if (item == items.end() || count <= 0)
                return;
            layout.pieces.push_back({*item, static_cast<int32_t>(count)});
            room -= static_cast<double>(count) * (problem_.pieceLengths[*item] + saw);
            next = *item + 1;
        }
    }

    static int64_t Placed(const SparseLayout& layout, int32_t item)
    {
        for (const auto& [placed, count] : layout.pieces)
            if (placed == item)
                return count;
        return 0;
    }

    // The share of its bar the layout fills (a saw cut after each piece).
    double Filled(const SparseLayout& layout) const
    {
        double fill = 0;
        for (const auto& [item, count] : layout.pieces)
            fill += count * (problem_.pieceLengths[item] + problem_.sawThickness);
        return fill / (problem_.kinds[layout.kind].length + problem_.sawThickness);
    }

    // Cuts the layout as often as the pieces asked for and its bars allow.
    void Apply(SparseLayout& layout)
    {
        int64_t times = available_[layout.kind];
        for (const auto& [item, count] : layout.pieces)
            times = std::min(times, remaining_[item] / count);
        times = std::max<int64_t>(times, 1);
        for (const auto& [item, count] : layout.pieces)
            Take(item, count * times);
        available_[layout.kind] -= times;
        layout.barCount = times;
    }

    void Take(int32_t item, int64_t pieces)
    {
        const auto same = byRemaining_.find(remaining_[item]);
        same->second.erase(item);
        if (same->second.empty())
            byRemaining_.erase(same);
        remaining_[item] -= pieces;
        if (remaining_[item] > 0)
            byRemaining_[remaining_[item]].insert(item);
        else
            asked_.erase(item);
    }

    const CuttingProblem& problem_;
    std::vector<int64_t> remaining_;
    std::set<int32_t> asked_; // items with pieces left, ascending index = descending length
    std::map<int64_t, std::set<int32_t>> byRemaining_; // the same by the pieces left
    std::vector<int64_t> available_;
};

bool IsBetter(const SparsePlanFigures& a, const SparsePlanFigures& b)
{
    const auto differ = [](double x, double y) { return std::fabs(x - y) > LengthTolerance(x, y); };
    if (a.uncutPieces != b.uncutPieces)
        return a.uncutPieces < b.uncutPieces;
    if (differ(a.barLength, b.barLength))
        return a.barLength < b.barLength;
    return differ(a.newBarLength, b.newBarLength) && a.newBarLength < b.newBarLength;
}

} // namespace

bool IsLargeProblem(const CuttingProblem& problem, bool outOfTime)
{
    return problem.pieceLengths.size() > (outOfTime ? kLargeTypeLengthsOutOfTime : kLargeTypeLengths);
}

std::optional<SparsePlan> LayOutLargeProblem(const CuttingProblem& problem, const SearchControl& control)
{
    std::optional<SparsePlan> plan = SequentialLayout(problem, false).Run(control);
    if (!plan)
        return std::nullopt;
    // With limited bars of other lengths: the plan that leaves them alone competes.
    if (!std::all_of(problem.kinds.begin(), problem.kinds.end(), [](const BarKind& kind) { return IsUnlimited(kind); })) {
        std::optional<SparsePlan> plain = SequentialLayout(problem, true).Run(control);
        if (!plain)
            return std::nullopt;
        if (IsBetter(MeasureSparsePlan(problem, *plain), MeasureSparsePlan(problem, *plan)))
            plan = std::move(plain);
    }
    NormalizePlan(*plan);
    return plan;
}

std::vector<int32_t> DensePieces(const CuttingProblem& problem, const SparseLayout& layout)
{
    std::vector<int32_t> pieces(problem.pieceLengths.size(), 0);
    for (const auto& [item, count] : layout.pieces)
        pieces[item] = count;
    return pieces;
}

SparsePlanFigures MeasureSparsePlan(const CuttingProblem& problem, const SparsePlan& plan)
{
    SparsePlanFigures figures;
    for (int64_t demand : problem.demand)
        figures.uncutPieces += demand;
    std::vector<int64_t> barsOfKind(problem.kinds.size(), 0);
    for (const SparseLayout& layout : plan) {
        for (const auto& [item, count] : layout.pieces)
            figures.uncutPieces -= count * layout.barCount;
        figures.bars += layout.barCount;
        figures.barLength += static_cast<double>(layout.barCount) * problem.kinds[layout.kind].length;
        barsOfKind[layout.kind] += layout.barCount;
    }
    for (size_t k = 0; k < barsOfKind.size(); ++k)
        if (barsOfKind[k] > problem.kinds[k].inStock)
            figures.newBarLength += static_cast<double>(barsOfKind[k] - problem.kinds[k].inStock) * problem.kinds[k].length;
    return figures;
}

namespace {

// The pieces' length and count, summed in ascending item order as the dense
// functions do, so both give the same value.
std::pair<double, int64_t> SumPieces(const CuttingProblem& problem, const SparseLayout& layout)
{
    double length = 0;
    int64_t pieces = 0;
    for (const auto& [item, count] : layout.pieces) {
        length += count * problem.pieceLengths[item];
        pieces += count;
    }
    return {length, pieces};
}

} // namespace

double SparseRequiredLength(const CuttingProblem& problem, const SparseLayout& layout)
{
    const auto [length, pieces] = SumPieces(problem, layout);
    return pieces == 0 ? 0 : length + static_cast<double>(pieces - 1) * problem.sawThickness;
}

double SparseUsedLength(const CuttingProblem& problem, const SparseLayout& layout, double barLength)
{
    const auto [length, pieces] = SumPieces(problem, layout);
    return std::min(barLength, length + static_cast<double>(pieces) * problem.sawThickness);
}

} // namespace kalomax::optimizer
