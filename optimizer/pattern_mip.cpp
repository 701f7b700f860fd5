#include "pattern_mip.h"

#include "constructive.h"
#include "knapsack.h"
#include "plan_score.h"
#include "tolerances.h"

#include <coin/CbcEventHandler.hpp>
#include <coin/ClpSimplex.hpp>
#include <coin/CbcHeuristic.hpp>
#include <coin/CbcHeuristicDiveCoefficient.hpp>
#include <coin/CbcHeuristicRINS.hpp>
#include <coin/CbcModel.hpp>
#include <coin/CbcStrategy.hpp>
#include <coin/OsiClpSolverInterface.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <set>

namespace kalomax::optimizer {
namespace {

// Nodes of the listing between two looks at the clock.
constexpr int64_t kNodesPerCheck = 4096;
// A layout's reduced cost within this of the gap still counts (mm, and a
// part of the gap): it can only let more layouts in.
constexpr double kReducedCostSlack = 1e-6;

// The problem on the grid of the bound in consumed length.
struct GridProblem {
    std::vector<size_t> items;       // the items asked for
    std::vector<size_t> rowOfItem;   // item -> entry of `items`, SIZE_MAX when not asked for
    std::vector<int64_t> weights;    // per entry of `items`: piece plus saw cut, in steps
    std::vector<int64_t> demand;
    std::vector<double> values;      // per entry of `items`: the dual value of a piece (mm)
    std::vector<int64_t> capacities; // per kind: bar plus saw cut, in steps
    std::vector<int64_t> lengths;    // per kind, in steps
    int64_t unit = 1;                // the greatest common divisor of the bar lengths, in steps
};

// A layout of the MIP: its bar length and its pieces per entry of `items`.
using Column = std::pair<size_t, std::vector<int32_t>>;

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

struct MipOutcome {
    std::optional<Plan> plan; // better than the start
    bool optimal = false;     // CBC proved the optimum over its layouts
    double bestPossible = 0;  // CBC's bound over its layouts (mm)
};

// The MIP of the header over `columns` and the start plan's layouts, with
// the bar counts n_j as variables that carry the cost and are branched on
// first, and sum_j L_j n_j >= `bound`.
MipOutcome SolveMip(const CuttingProblem& problem, const GridProblem& grid, std::vector<Column> columns,
                    const Plan& start, double bound, int maxNodes, const SearchControl& control,
                    const std::vector<int64_t>* fixedCounts = nullptr)
{
    MipOutcome outcome;
    // The start plan's layouts, and its bars per layout.
    std::map<Column, size_t> index;
    for (size_t p = 0; p < columns.size(); ++p)
        index.emplace(columns[p], p);
    std::vector<double> solution(columns.size(), 0);
    for (const Layout& layout : start) {
        std::vector<int32_t> pieces(grid.items.size(), 0);
        for (size_t i = 0; i < layout.pieces.size(); ++i)
            if (grid.rowOfItem[i] != SIZE_MAX)
                pieces[grid.rowOfItem[i]] = layout.pieces[i];
        auto [at, added] = index.emplace(Column{static_cast<size_t>(layout.kind), pieces}, columns.size());
        if (added) {
            columns.push_back({static_cast<size_t>(layout.kind), std::move(pieces)});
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

// The layouts of `plan` cut as they stand, but no piece more than `demand`
// asks for: a bar that cuts too many cuts the next shorter pieces or fewer.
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

double ConsumedLength(const CuttingProblem& problem, const Plan& plan)
{
    double length = 0;
    for (const Layout& layout : plan)
        length += static_cast<double>(layout.barCount) * problem.kinds[layout.kind].length;
    return length;
}

// The proof by branching on the bars per length (branch and price). A node
// bounds the bars of each length, lo_j <= n_j <= hi_j; its LP
//
//   min sum_j L_j n_j   s.t.  sum_p a_ip x_p >= d_i,  sum_{p on j} x_p <= n_j,  lo <= n <= hi
//
// is solved by column generation (one knapsack over every capacity prices
// the layouts of all lengths at once), and the cover bound at its duals and
// bar counts (consumed_length_bound.h) bounds every plan of the node,
// whatever the LP solver's accuracy. A node whose bound reaches the best
// plan is closed; else it is split on the n_j farthest from a whole number.
// When every n_j is whole, the MIP over the node's layouts with exactly those
// bars looks for a plan; a node where it finds none stays open, and the best
// plan is then not proven.
class BarCountSearch {
public:
    struct Outcome {
        bool closed = false;      // every node closed: the best plan is optimal
        std::optional<Plan> plan; // better than the upper bound given
        int64_t nodes = 0;
    };

    BarCountSearch(const CuttingProblem& problem, const GridProblem& grid, const std::vector<Column>& start,
                   int leafNodes)
        : problem_(problem), grid_(grid), leafNodes_(leafNodes)
    {
        const int items = static_cast<int>(grid.items.size());
        const int kinds = static_cast<int>(problem.kinds.size());
        model_.setLogLevel(0);
        model_.messageHandler()->setLogLevel(0);
        model_.resize(items + kinds, 0);
        for (int r = 0; r < items; ++r) {
            model_.setRowLower(r, static_cast<double>(grid.demand[static_cast<size_t>(r)]));
            model_.setRowUpper(r, COIN_DBL_MAX);
        }
        for (int j = 0; j < kinds; ++j) {
            model_.setRowLower(items + j, -COIN_DBL_MAX);
            model_.setRowUpper(items + j, 0);
        }
        // The bar counts, then a costly slack per item: the LP of every node
        // has a solution, and one that needs the slack has no plan.
        int64_t longest = 0;
        double pieces = 0;
        for (int64_t length : grid.lengths)
            longest = std::max(longest, length);
        for (int64_t d : grid.demand)
            pieces += static_cast<double>(d);
        for (int j = 0; j < kinds; ++j) {
            const int row = items + j;
            const double element = -1;
            model_.addColumn(1, &row, &element, 0,
                             IsUnlimited(problem.kinds[static_cast<size_t>(j)])
                                 ? pieces
                                 : static_cast<double>(problem.kinds[static_cast<size_t>(j)].available),
                             static_cast<double>(grid.lengths[static_cast<size_t>(j)]));
        }
        for (int r = 0; r < items; ++r) {
            const double element = 1;
            model_.addColumn(1, &r, &element, 0, COIN_DBL_MAX, 2.0 * static_cast<double>(longest));
        }
        for (const Column& column : start)
            Add(column);
    }

    Outcome Run(int64_t upper, int64_t maxNodes, const SearchControl& control)
    {
        Outcome outcome;
        const size_t kinds = problem_.kinds.size();
        std::vector<int64_t> lower(kinds, 0), higher(kinds);
        for (size_t j = 0; j < kinds; ++j)
            higher[j] = static_cast<int64_t>(model_.getColUpper()[j]);
        std::vector<std::pair<std::vector<int64_t>, std::vector<int64_t>>> open{{lower, higher}};
        bool unresolved = false;
        while (!open.empty()) {
            if (control.ShouldEnd() || outcome.nodes >= maxNodes)
                return outcome;
            auto [lo, hi] = std::move(open.back());
            open.pop_back();
            ++outcome.nodes;
            std::vector<double> counts;
            const NodeState state = Solve(lo, hi, upper, control, counts);
            if (state == NodeState::Closed)
                continue;
            if (state == NodeState::Unknown) {
                unresolved = true;
                continue;
            }

            // Split on the count farthest from a whole number.
            size_t split = kinds;
            double farthest = kIntegrality;
            for (size_t j = 0; j < kinds; ++j) {
                const double part = std::min(counts[j] - std::floor(counts[j]), std::ceil(counts[j]) - counts[j]);
                if (part > farthest) {
                    farthest = part;
                    split = j;
                }
            }
            if (split == kinds) {
                std::vector<int64_t> whole(kinds);
                for (size_t j = 0; j < kinds; ++j)
                    whole[j] = std::llround(counts[j]);
                if (std::optional<Plan> plan = PackInto(whole, upper, control)) {
                    upper = StepsOf(*plan);
                    outcome.plan = std::move(plan);
                } else {
                    unresolved = true;
                }
                continue;
            }
            std::vector<int64_t> up = lo, down = hi;
            up[split] = static_cast<int64_t>(std::ceil(counts[split]));
            down[split] = static_cast<int64_t>(std::floor(counts[split]));
            open.push_back({std::move(up), hi});
            open.push_back({lo, std::move(down)});
        }
        outcome.closed = !unresolved;
        return outcome;
    }

private:
    enum class NodeState { Closed, Open, Unknown };
    static constexpr int kMaxRounds = 500;
    static constexpr int kRoundsPerBound = 8;
    static constexpr double kIntegrality = 1e-6;

    void Add(const Column& column)
    {
        if (!known_.insert(column).second)
            return;
        std::vector<int> rows;
        std::vector<double> elements;
        for (size_t r = 0; r < column.second.size(); ++r)
            if (column.second[r] > 0) {
                rows.push_back(static_cast<int>(r));
                elements.push_back(column.second[r]);
            }
        rows.push_back(static_cast<int>(grid_.items.size() + column.first));
        elements.push_back(1);
        model_.addColumn(static_cast<int>(rows.size()), rows.data(), elements.data(), 0, COIN_DBL_MAX, 0);
        columns_.push_back(column);
    }

    int64_t StepsOf(const Plan& plan) const
    {
        int64_t steps = 0;
        for (const Layout& layout : plan)
            steps += layout.barCount * grid_.lengths[static_cast<size_t>(layout.kind)];
        return steps;
    }

    // The node's LP by column generation. Closed: no plan of the node is
    // shorter than `upper`; Open: `counts` are the LP's bar counts.
    NodeState Solve(const std::vector<int64_t>& lo, const std::vector<int64_t>& hi, int64_t upper,
                    const SearchControl& control, std::vector<double>& counts)
    {
        return Generate(lo, hi, grid_.demand, upper, control, counts);
    }

    // The same for the pieces `rest`; no bound when `upper` is 0.
    NodeState Generate(const std::vector<int64_t>& lo, const std::vector<int64_t>& hi, const std::vector<int64_t>& rest,
                       int64_t upper, const SearchControl& control, std::vector<double>& counts)
    {
        const size_t items = grid_.items.size(), kinds = problem_.kinds.size();
        for (size_t r = 0; r < items; ++r)
            model_.setRowLower(static_cast<int>(r), static_cast<double>(std::max<int64_t>(0, rest[r])));
        for (size_t j = 0; j < kinds; ++j) {
            model_.setColumnLower(static_cast<int>(j), static_cast<double>(lo[j]));
            model_.setColumnUpper(static_cast<int>(j), static_cast<double>(hi[j]));
        }
        int64_t longest = 0;
        for (int64_t capacity : grid_.capacities)
            longest = std::max(longest, capacity);
        bool changed = true;
        for (int round = 0; round < kMaxRounds; ++round) {
            if (control.ShouldEnd())
                return NodeState::Unknown;
            if (changed)
                model_.dual();
            else
                model_.primal(1);
            if (model_.status() != 0)
                return NodeState::Unknown;
            changed = false;
            const double* price = model_.getRowPrice();
            std::vector<double> values(items);
            double demanded = 0;
            std::vector<std::pair<size_t, int64_t>> chosen;
            for (size_t r = 0; r < items; ++r) {
                values[r] = std::isfinite(price[r]) ? std::max(0.0, price[r]) : 0.0;
                demanded += values[r] * static_cast<double>(std::max<int64_t>(0, rest[r]));
                if (values[r] > 0 && rest[r] > 0)
                    chosen.push_back({r, std::min<int64_t>(rest[r], longest / grid_.weights[r])});
            }
            if (!pricing_.Solve(chosen, grid_.weights, values, longest, control))
                return NodeState::Unknown;
            std::vector<double> carried(kinds);
            for (size_t j = 0; j < kinds; ++j)
                carried[j] = pricing_.Best(grid_.capacities[j]);
            bool added = false;
            for (size_t j = 0; j < kinds; ++j) {
                const double rowPrice = price[items + j];
                const double barPrice = std::isfinite(rowPrice) ? std::max(0.0, -rowPrice) : 0.0;
                if (carried[j] > barPrice * (1 + kRelativeBoundSlack) + kPricingTolerance) {
                    std::vector<int32_t> pieces(items, 0);
                    pricing_.Trace(grid_.capacities[j], pieces);
                    const size_t before = columns_.size();
                    Add({j, std::move(pieces)});
                    added = added || columns_.size() > before;
                }
            }
            // The bound at the end of the generation, and now and then before it.
            if (upper > 0 && (!added || round % kRoundsPerBound == kRoundsPerBound - 1)) {
                const std::optional<int64_t> bound =
                    CoverBound(grid_.lengths, lo, hi, carried, demanded, upper - grid_.unit, control);
                if (bound && *bound > upper - grid_.unit)
                    return NodeState::Closed;
            }
            if (!added) {
                const double* solution = model_.getColSolution();
                for (size_t r = 0; r < items; ++r)
                    if (solution[kinds + r] > kIntegrality)
                        return NodeState::Closed; // no plan has these bars
                counts.assign(solution, solution + kinds);
                return NodeState::Open;
            }
        }
        return NodeState::Unknown;
    }

    // Residual rounding within the bars lo..hi: fixes the layouts the LP
    // uses at least once (else the one it uses most), takes their pieces and
    // bars away, generates the LP of the rest and goes on until nothing is
    // left; nothing when the rest has no LP solution in the bars left.
    std::optional<Plan> Dive(std::vector<int64_t> lo, std::vector<int64_t> hi, const SearchControl& control)
    {
        const size_t items = grid_.items.size(), kinds = problem_.kinds.size();
        std::vector<int64_t> rest = grid_.demand;
        Plan plan;
        for (int step = 0; step < kMaxDiveSteps; ++step) {
            if (std::all_of(rest.begin(), rest.end(), [](int64_t d) { return d <= 0; })) {
                NormalizePlan(plan);
                return plan;
            }
            std::vector<double> counts;
            if (Generate(lo, hi, rest, 0, control, counts) != NodeState::Open)
                return std::nullopt;
            const double* x = model_.getColSolution() + kinds + items;
            std::vector<std::pair<size_t, int64_t>> fix;
            size_t most = columns_.size();
            for (size_t p = 0; p < columns_.size(); ++p) {
                if (x[p] >= 1 - kIntegrality)
                    fix.push_back({p, static_cast<int64_t>(std::floor(x[p] + kIntegrality))});
                if (x[p] > kIntegrality && (most == columns_.size() || x[p] > x[most]))
                    most = p;
            }
            if (fix.empty() && most < columns_.size())
                fix.push_back({most, 1});
            if (fix.empty())
                return std::nullopt;
            for (const auto& [p, count] : fix) {
                const auto& [j, pieces] = columns_[p];
                for (int64_t bar = 0; bar < count; ++bar) {
                    if (hi[j] <= 0)
                        return std::nullopt;
                    Layout layout{static_cast<int32_t>(j), std::vector<int32_t>(problem_.pieceLengths.size(), 0), 1};
                    for (size_t r = 0; r < items; ++r) {
                        const int64_t cut = std::min<int64_t>(pieces[r], std::max<int64_t>(0, rest[r]));
                        layout.pieces[grid_.items[r]] = static_cast<int32_t>(cut);
                        rest[r] -= cut;
                    }
                    --hi[j];
                    lo[j] = std::max<int64_t>(0, lo[j] - 1);
                    if (PieceCount(layout.pieces) > 0)
                        plan.push_back(std::move(layout));
                }
            }
        }
        return std::nullopt;
    }

    // A plan with exactly `counts` bars of each length (or fewer): a dive,
    // else the MIP over the layouts generated so far; nothing when neither
    // finds one in a short time.
    std::optional<Plan> PackInto(const std::vector<int64_t>& counts, int64_t upper, const SearchControl& control)
    {
        int64_t steps = 0;
        for (size_t j = 0; j < counts.size(); ++j)
            steps += counts[j] * grid_.lengths[j];
        if (steps >= upper)
            return std::nullopt;
        if (std::optional<Plan> dived = Dive(counts, counts, control)) {
            if (IsValidPlan(problem_, *dived) && ScorePlan(problem_, *dived).uncutPieces == 0 && StepsOf(*dived) < upper)
                return dived;
        }
        const MipOutcome mip = SolveMip(problem_, grid_, columns_, Plan{}, 0, leafNodes_, control, &counts);
        if (!mip.plan)
            return std::nullopt;
        Plan plan = Trim(*mip.plan, problem_.demand);
        NormalizePlan(plan);
        if (!IsValidPlan(problem_, plan) || ScorePlan(problem_, plan).uncutPieces > 0 || StepsOf(plan) >= upper)
            return std::nullopt;
        return plan;
    }

    static constexpr int kMaxDiveSteps = 10000;

    const CuttingProblem& problem_;
    const GridProblem& grid_;
    const int leafNodes_;
    ClpSimplex model_;
    std::set<Column> known_;
    std::vector<Column> columns_;
    GridKnapsack pricing_;
};

} // namespace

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
        const int nodes = static_cast<int>(std::clamp(work / static_cast<double>(std::max<size_t>(1, columns.size())), 1.0, 1e9));
        result.columns = std::max<int64_t>(result.columns, static_cast<int64_t>(columns.size()));
        const MipOutcome mip = SolveMip(problem, grid, std::move(columns), best, boundUnits, nodes, control);
        result.ran = true;
        if (mip.plan) {
            Plan plan = Trim(*mip.plan, problem.demand);
            Plan shortened = plan;
            ShortenBars(problem, shortened);
            if (ConsumedLength(problem, shortened) < ConsumedLength(problem, plan))
                plan = std::move(shortened);
            NormalizePlan(plan);
            if (IsValidPlan(problem, plan) && ScorePlan(problem, plan).uncutPieces == 0 &&
                ConsumedLength(problem, plan) < upper) {
                best = std::move(plan);
                upper = ConsumedLength(problem, best);
                improved = true;
                if (!exhaustive)
                    continue;
            }
        }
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
            for (const Layout& layout : *plan) {
                std::vector<int32_t> pieces(grid.items.size(), 0);
                for (size_t i = 0; i < layout.pieces.size(); ++i)
                    if (grid.rowOfItem[i] != SIZE_MAX)
                        pieces[grid.rowOfItem[i]] = layout.pieces[i];
                start.push_back({static_cast<size_t>(layout.kind), std::move(pieces)});
            }
        BarCountSearch search(problem, grid, start, limits.leafNodes);
        BarCountSearch::Outcome branched = search.Run(std::llround(upper * scale), limits.branchNodes, control);
        if (branched.plan) {
            Plan plan = std::move(*branched.plan);
            Plan shortened = plan;
            ShortenBars(problem, shortened);
            if (ConsumedLength(problem, shortened) < ConsumedLength(problem, plan))
                plan = std::move(shortened);
            NormalizePlan(plan);
            if (IsValidPlan(problem, plan) && ConsumedLength(problem, plan) < upper) {
                best = std::move(plan);
                upper = ConsumedLength(problem, best);
                improved = true;
            }
        }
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
