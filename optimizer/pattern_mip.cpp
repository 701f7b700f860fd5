#include "pattern_mip.h"

#include "bar_count_branching.h"
#include "pattern_mip_model.h"
#include "constructive.h"
#include "knapsack.h"
#include "plan_score.h"
#include "tolerances.h"

#include <coin/CbcEventHandler.hpp>
#include <coin/CbcHeuristic.hpp>
#include <coin/CbcHeuristicDiveCoefficient.hpp>
#include <coin/CbcHeuristicRINS.hpp>
#include <coin/CbcModel.hpp>
#include <coin/OsiClpSolverInterface.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>

namespace kalomax::optimizer {
namespace {

// Nodes of the listing between two looks at the clock.
constexpr int64_t kNodesPerCheck = 4096;
// A layout's reduced cost within this of the gap still counts (mm, and a
// part of the gap): it can only let more layouts in.
constexpr double kReducedCostSlack = 1e-6;

// A layout as a column of the MIP: its pieces by the grid's rows.
Column ColumnOf(const GridProblem& grid, const Layout& layout)
{
    std::vector<int32_t> pieces(grid.items.size(), 0);
    for (size_t i = 0; i < layout.pieces.size(); ++i)
        if (grid.rowOfItem[i] != SIZE_MAX)
            pieces[grid.rowOfItem[i]] = layout.pieces[i];
    return Column{static_cast<size_t>(layout.kind), std::move(pieces)};
}

// The bar length a plan consumes.
double ConsumedLength(const CuttingProblem& problem, const Plan& plan)
{
    double length = 0;
    for (const Layout& layout : plan)
        length += static_cast<double>(layout.barCount) * problem.kinds[layout.kind].length;
    return length;
}

// All maximal layouts of one bar whose value is at least `threshold`: depth
// first over the items by falling value per length, pruned by the
// fractional bound. A layout is maximal when no piece still allowed fits.
class LayoutLister {
public:
    LayoutLister(const GridProblem& grid, const std::vector<double>& values, int64_t capacity, double threshold,
                 int64_t maxLayouts, const SearchControl& control)
        : values_(values), capacity_(capacity), threshold_(threshold), maxLayouts_(maxLayouts), control_(control)
    {
        for (size_t r = 0; r < grid.items.size(); ++r) {
            const int64_t count = std::min(grid.demand[r], capacity / grid.weights[r]);
            if (count > 0)
                order_.push_back({r, grid.weights[r], values[r], count});
        }
        std::sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) {
            const double ra = a.value / static_cast<double>(a.weight), rb = b.value / static_cast<double>(b.weight);
            return ra != rb ? ra > rb : a.weight > b.weight;
        });
        prefixWeight_.assign(order_.size() + 1, 0);
        prefixValue_.assign(order_.size() + 1, 0);
        for (size_t s = 0; s < order_.size(); ++s) {
            prefixWeight_[s + 1] = prefixWeight_[s] + order_[s].count * order_[s].weight;
            prefixValue_[s + 1] = prefixValue_[s] + static_cast<double>(order_[s].count) * order_[s].value;
        }
        current_.assign(grid.items.size(), 0);
    }

    // False when the layouts were too many or the time ran out.
    bool List(std::vector<std::vector<int32_t>>& layouts)
    {
        layouts_ = &layouts;
        Descend(0, capacity_, 0);
        return !stopped_;
    }

private:
    struct Entry {
        size_t row;
        int64_t weight;
        double value;
        int64_t count;
    };

    double Bound(size_t s, int64_t room) const
    {
        return FractionalBound(prefixWeight_, prefixValue_, s, room,
                               [&](size_t t) { return order_[t].value / static_cast<double>(order_[t].weight); });
    }

    bool Maximal(int64_t room) const
    {
        for (const Entry& e : order_)
            if (current_[e.row] < e.count && e.weight <= room)
                return false;
        return true;
    }

    void Descend(size_t s, int64_t room, double value)
    {
        if (stopped_)
            return;
        if (++nodes_ % kNodesPerCheck == 0 && control_.ShouldEnd())
            stopped_ = true;
        if (value + Bound(s, room) < threshold_)
            return;
        if (s == order_.size()) {
            if (room < capacity_ && Maximal(room)) {
                layouts_->push_back(current_);
                stopped_ = stopped_ || static_cast<int64_t>(layouts_->size()) > maxLayouts_;
            }
            return;
        }
        const Entry& e = order_[s];
        const int64_t most = std::min(e.count, room / e.weight);
        for (int64_t x = most; x >= 0 && !stopped_; --x) {
            current_[e.row] = static_cast<int32_t>(x);
            Descend(s + 1, room - x * e.weight, value + static_cast<double>(x) * e.value);
        }
        current_[e.row] = 0;
    }

    const std::vector<double>& values_;
    const int64_t capacity_;
    const double threshold_;
    const int64_t maxLayouts_;
    const SearchControl& control_;
    std::vector<Entry> order_;
    std::vector<int64_t> prefixWeight_;
    std::vector<double> prefixValue_;
    std::vector<int32_t> current_;
    std::vector<std::vector<int32_t>>* layouts_ = nullptr;
    int64_t nodes_ = 0;
    bool stopped_ = false;
};

// Ends CBC's search on a stop or at the deadline.
class StopHandler final : public CbcEventHandler {
public:
    explicit StopHandler(const SearchControl& control) : control_(control) {}
    CbcAction event(CbcEvent) override { return control_.ShouldEnd() ? stop : noAction; }
    CbcEventHandler* clone() const override { return new StopHandler(*this); }

private:
    const SearchControl& control_;
};

// Every maximal layout whose reduced cost is at most `gap`, bar length by
// bar length; false (with the layouts found so far) when they are more than
// `maxColumns` or the time ran out.
bool ListColumns(const CuttingProblem& problem, const GridProblem& grid, const LengthDuals& duals, double gap,
                 int64_t maxColumns, const SearchControl& control, std::vector<Column>& columns)
{
    columns.clear();
    for (size_t j = 0; j < problem.kinds.size(); ++j) {
        const double cost = problem.kinds[j].length + duals.barPenalties[j];
        const double threshold = cost - gap - kReducedCostSlack * (1 + gap);
        std::vector<std::vector<int32_t>> layouts;
        LayoutLister lister(grid, grid.values, grid.capacities[j], threshold,
                            maxColumns - static_cast<int64_t>(columns.size()), control);
        const bool listed = lister.List(layouts);
        for (std::vector<int32_t>& layout : layouts)
            columns.push_back({j, std::move(layout)});
        if (!listed)
            return false;
    }
    return true;
}

} // namespace

// The bar counts n_j carry the cost and are branched on first.
MipOutcome SolveMip(const CuttingProblem& problem, const GridProblem& grid, std::vector<Column> columns,
                    const Plan& start, double bound, int maxNodes, const SearchControl& control,
                    const std::vector<int64_t>* fixedCounts)
{
    MipOutcome outcome;
    // The start plan's layouts, and its bars per layout.
    std::map<Column, size_t> index;
    for (size_t p = 0; p < columns.size(); ++p)
        index.emplace(columns[p], p);
    std::vector<double> solution(columns.size(), 0);
    for (const Layout& layout : start) {
        Column column = ColumnOf(grid, layout);
        auto [at, added] = index.emplace(column, columns.size());
        if (added) {
            columns.push_back(std::move(column));
            solution.push_back(0);
        }
        solution[at->second] += static_cast<double>(layout.barCount);
    }

    // Rows: the demand of each item, per bar length its layouts' bars less
    // n_j, and the bound. Columns: the layouts, then n_j.
    const int items = static_cast<int>(grid.items.size());
    const int kinds = static_cast<int>(problem.kinds.size());
    const int rows = items + kinds + 1;
    std::vector<double> rowLower(static_cast<size_t>(rows), 0), rowUpper(static_cast<size_t>(rows), 0);
    for (int r = 0; r < items; ++r) {
        rowLower[static_cast<size_t>(r)] = static_cast<double>(grid.demand[static_cast<size_t>(r)]);
        rowUpper[static_cast<size_t>(r)] = COIN_DBL_MAX;
    }
    // Costs in units of the greatest common divisor of the bar lengths:
    // whole numbers, so the search knows a better plan is at least one better.
    // The matrix by columns: the layouts, then n_j.
    std::vector<CoinBigIndex> starts{0};
    std::vector<int> indices;
    std::vector<double> elements;
    std::vector<double> columnLower, columnUpper, cost;
    for (const auto& [j, pieces] : columns) {
        double most = 0;
        for (int r = 0; r < items; ++r)
            if (pieces[static_cast<size_t>(r)] > 0) {
                indices.push_back(r);
                elements.push_back(pieces[static_cast<size_t>(r)]);
                most = std::max(most, std::ceil(static_cast<double>(grid.demand[static_cast<size_t>(r)]) /
                                                pieces[static_cast<size_t>(r)]));
            }
        indices.push_back(items + static_cast<int>(j));
        elements.push_back(1);
        starts.push_back(static_cast<CoinBigIndex>(indices.size()));
        if (!IsUnlimited(problem.kinds[j]))
            most = std::min(most, static_cast<double>(problem.kinds[j].available));
        columnLower.push_back(0);
        columnUpper.push_back(most);
        cost.push_back(0);
    }
    double allPieces = 0;
    for (int64_t d : grid.demand)
        allPieces += static_cast<double>(d);
    std::vector<double> counts(static_cast<size_t>(kinds), 0);
    for (size_t p = 0; p < columns.size(); ++p)
        counts[columns[p].first] += solution[p];
    for (int j = 0; j < kinds; ++j) {
        const double units = static_cast<double>(grid.lengths[static_cast<size_t>(j)] / grid.unit);
        indices.insert(indices.end(), {items + j, items + kinds});
        elements.insert(elements.end(), {-1.0, units});
        starts.push_back(static_cast<CoinBigIndex>(indices.size()));
        if (fixedCounts) {
            columnLower.push_back(static_cast<double>((*fixedCounts)[static_cast<size_t>(j)]));
            columnUpper.push_back(static_cast<double>((*fixedCounts)[static_cast<size_t>(j)]));
        } else {
            columnLower.push_back(0);
            columnUpper.push_back(IsUnlimited(problem.kinds[static_cast<size_t>(j)])
                                      ? allPieces
                                      : static_cast<double>(problem.kinds[static_cast<size_t>(j)].available));
        }
        cost.push_back(units);
    }
    rowLower[static_cast<size_t>(items + kinds)] = bound;
    rowUpper[static_cast<size_t>(items + kinds)] = COIN_DBL_MAX;
    solution.insert(solution.end(), counts.begin(), counts.end());

    OsiClpSolverInterface solver;
    solver.messageHandler()->setLogLevel(0);
    solver.loadProblem(static_cast<int>(columnLower.size()), rows, starts.data(), indices.data(), elements.data(),
                       columnLower.data(), columnUpper.data(), cost.data(), rowLower.data(), rowUpper.data());
    for (int p = 0; p < solver.getNumCols(); ++p)
        solver.setInteger(p);
    CbcModel model(solver);
    model.setLogLevel(0);
    model.messageHandler()->setLogLevel(0);
    model.solver()->messageHandler()->setLogLevel(0);
    model.setUseElapsedTime(true);
    const double seconds = std::chrono::duration<double>(control.Deadline() - SearchClock::now()).count();
    if (seconds <= 0)
        return outcome;
    model.setMaximumSeconds(seconds);
    model.setMaximumNodes(maxNodes);
    StopHandler stopHandler(control);
    model.passInEventHandler(&stopHandler);
    std::vector<int> priorities(static_cast<size_t>(solver.getNumCols()), 1000);
    for (int j = 0; j < kinds; ++j)
        priorities[columns.size() + static_cast<size_t>(j)] = 1;
    model.passInPriorities(priorities.data(), false);
    // Heuristics that find better plans early: rounding, a dive, and
    // searches around the best plan.
    CbcRounding rounding(model);
    model.addHeuristic(&rounding, "rounding");
    CbcHeuristicDiveCoefficient dive(model);
    model.addHeuristic(&dive, "dive");
    CbcHeuristicRINS rins(model);
    model.addHeuristic(&rins, "RINS");
    double startCost = 0;
    for (size_t p = 0; p < solution.size(); ++p)
        startCost += solution[p] * cost[p];
    if (!start.empty())
        model.setBestSolution(solution.data(), static_cast<int>(solution.size()), startCost, false);
    model.branchAndBound();

    const double* best = model.bestSolution();
    outcome.optimal = model.isProvenOptimal() && !control.ShouldEnd();
    outcome.bestPossible = model.getBestPossibleObjValue() * static_cast<double>(grid.unit);
    if (best && (start.empty() || model.getObjValue() < startCost - 0.5)) {
        Plan plan;
        for (size_t p = 0; p < columns.size(); ++p) {
            const int64_t count = std::llround(best[p]);
            if (count <= 0)
                continue;
            Layout layout{static_cast<int32_t>(columns[p].first), std::vector<int32_t>(problem.pieceLengths.size(), 0),
                          count};
            for (size_t r = 0; r < grid.items.size(); ++r)
                layout.pieces[grid.items[r]] = columns[p].second[r];
            plan.push_back(std::move(layout));
        }
        outcome.plan = std::move(plan);
    }
    return outcome;
}

Plan Trim(const Plan& plan, std::vector<int64_t> rest)
{
    Plan trimmed;
    for (const Layout& layout : plan)
        for (int64_t bar = 0; bar < layout.barCount; ++bar) {
            std::vector<int32_t> pieces(layout.pieces.size(), 0);
            for (size_t i = 0; i < pieces.size(); ++i) {
                pieces[i] = static_cast<int32_t>(std::min<int64_t>(layout.pieces[i], std::max<int64_t>(0, rest[i])));
                rest[i] -= pieces[i];
            }
            if (PieceCount(pieces) > 0)
                trimmed.push_back(Layout{layout.kind, std::move(pieces), 1});
        }
    NormalizePlan(trimmed);
    return trimmed;
}

bool HasMipSolver()
{
    return true;
}

PatternMipResult SearchPatternMip(const CuttingProblem& problem, const Plan& incumbent, const ConsumedLengthBound& lp,
                                  const PatternMipLimits& limits, const SearchControl& control)
{
    PatternMipResult result;
    if (!lp.known || !lp.duals.valid || lp.gridScale <= 0 || problem.kinds.empty() || !IsValidPlan(problem, incumbent) ||
        ScorePlan(problem, incumbent).uncutPieces > 0)
        return result;
    const double scale = static_cast<double>(lp.gridScale);
    auto steps = [&](double length) { return std::llround(length * scale); };
    GridProblem grid;
    const int64_t saw = steps(problem.sawThickness);
    grid.rowOfItem.assign(problem.pieceLengths.size(), SIZE_MAX);
    for (size_t i = 0; i < problem.pieceLengths.size(); ++i)
        if (problem.demand[i] > 0) {
            grid.rowOfItem[i] = grid.items.size();
            grid.items.push_back(i);
            grid.weights.push_back(steps(problem.pieceLengths[i]) + saw);
            grid.demand.push_back(problem.demand[i]);
            grid.values.push_back(lp.duals.itemValues[i]);
        }
    grid.unit = 0;
    for (const BarKind& kind : problem.kinds) {
        grid.lengths.push_back(steps(kind.length));
        grid.capacities.push_back(grid.lengths.back() + saw);
        grid.unit = std::gcd(grid.unit, grid.lengths.back());
    }
    grid.unit = std::max<int64_t>(grid.unit, 1);
    if (grid.items.size() > limits.maxLengths)
        return result;
    // The bound in units of the MIP's costs, rounded up.
    const double boundUnits = std::ceil(lp.bound * scale / static_cast<double>(grid.unit) - 1e-6);

    Plan best = incumbent;
    double upper = ConsumedLength(problem, best);
    bool improved = false;
    // Keeps a plan found when, on its shortest bars, it cuts every piece and
    // consumes less than the best one.
    auto accept = [&](Plan plan) {
        Plan shortened = plan;
        ShortenBars(problem, shortened);
        if (ConsumedLength(problem, shortened) < ConsumedLength(problem, plan))
            plan = std::move(shortened);
        NormalizePlan(plan);
        if (!IsValidPlan(problem, plan) || ScorePlan(problem, plan).uncutPieces > 0 ||
            ConsumedLength(problem, plan) >= upper)
            return false;
        best = std::move(plan);
        upper = ConsumedLength(problem, best);
        improved = true;
        return true;
    };
    for (;;) {
        if (upper <= lp.bound + LengthTolerance(upper, lp.bound)) {
            // The plan meets the bound: optimal without a search.
            result.exhaustive = true;
            result.optimal = true;
            result.bound = upper;
            break;
        }
        // Every layout within the gap; when they are too many, a search
        // among those within a quarter of it, a sixteenth, ... for a better
        // plan, after which the gap is smaller.
        std::vector<Column> columns;
        double gap = std::max(0.0, upper - lp.duals.value);
        bool complete = ListColumns(problem, grid, lp.duals, gap, limits.maxColumns, control, columns);
        const bool exhaustive = complete;
        while (!complete && gap >= 1 && !control.ShouldEnd()) {
            gap /= 4;
            complete = ListColumns(problem, grid, lp.duals, gap, limits.maxColumns, control, columns);
        }
        if (control.ShouldEnd())
            break;
        // Its nodes within the work limit: a node's LP grows with the layouts.
        const double work = exhaustive ? limits.proofWork : limits.searchWork;
        const double layouts = static_cast<double>(std::max<size_t>(1, columns.size()));
        const int nodes = static_cast<int>(std::clamp(work / layouts, 1.0, 1e9));
        result.columns = std::max<int64_t>(result.columns, static_cast<int64_t>(columns.size()));
        const MipOutcome mip = SolveMip(problem, grid, std::move(columns), best, boundUnits, nodes, control);
        result.ran = true;
        if (mip.plan && accept(Trim(*mip.plan, problem.demand)) && !exhaustive)
            continue;
        if (exhaustive) {
            result.exhaustive = true;
            result.optimal = mip.optimal;
            result.bound = mip.optimal ? upper : std::min(upper, mip.bestPossible / scale);
        }
        break;
    }
    // The proof by branching on the bars per length, from the layouts of the
    // bound and of the best plan.
    if (!result.optimal && !control.ShouldEnd()) {
        std::vector<Column> start;
        for (const Plan* plan : {&lp.columns, static_cast<const Plan*>(&best)})
            for (const Layout& layout : *plan)
                start.push_back(ColumnOf(grid, layout));
        BarCountSearch search(problem, grid, start, limits.leafNodes);
        BarCountSearch::Outcome branched = search.Run(std::llround(upper * scale), limits.branchNodes, control);
        if (branched.plan)
            accept(std::move(*branched.plan));
        if (branched.closed) {
            result.exhaustive = true;
            result.optimal = true;
            result.bound = upper;
        }
    }
    if (improved)
        result.plan = std::move(best);
    return result;
}

} // namespace kalomax::optimizer
