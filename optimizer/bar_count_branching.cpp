/*
 * Searches for a plan of least total bar length by branching on how many bars of each stock kind
 * are used, with a column-generation LP at each node. The constructor builds one LP in model_ that
 * every node reuses: a covering row per item, a row per kind tying layouts to that kind's bar
 * count, and columns for bar counts, per-item slacks and layouts. Run walks the bound tree
 * depth-first, and Generate solves a node's LP with pricing_ and may close the node through
 * CoverBound. Whole counts go to PackInto, which tries Dive and then SolveMip. Layouts found
 * anywhere stay in columns_ and known_ for all later nodes.
 */
#include "bar_count_branching.h"

#include "consumed_length_bound.h"
#include "plan_score.h"
#include "tolerances.h"

#include <algorithm>
#include <cmath>

namespace kalomax::optimizer {

// Columns come in a fixed order that Generate and Dive index by: the kinds' bar counts, then one
// slack per item, then the layouts in columns_ order.
BarCountSearch::BarCountSearch(const CuttingProblem& problem, const GridProblem& grid, const std::vector<Column>& start,
               int leafNodes)
    : problem_(problem), grid_(grid), leafNodes_(leafNodes),
      longestCapacity_(*std::max_element(grid.capacities.begin(), grid.capacities.end()))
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
        // Kind row j holds the layouts of kind j minus the bar count of kind j, kept at most 0.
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
        // Bar count j has -1 in its kind row, costs the kind's grid length and is capped at the
        // bars available. An unlimited kind is capped at the total piece count, since a bar beyond
        // that could cut no piece.
        model_.addColumn(1, &row, &element, 0,
                         IsUnlimited(problem.kinds[static_cast<size_t>(j)])
                             ? pieces
                             : static_cast<double>(problem.kinds[static_cast<size_t>(j)].available),
                         static_cast<double>(grid.lengths[static_cast<size_t>(j)]));
    }
    for (int r = 0; r < items; ++r) {
        const double element = 1;
        // Slack costs twice the longest length, e.g. 12000 when that length is 6000. One slack
        // piece costs more than any bar, so the LP uses slack only when the allowed bars cannot
        // cover the demand.
        model_.addColumn(1, &r, &element, 0, COIN_DBL_MAX, 2.0 * static_cast<double>(longest));
    }
    for (const Column& column : start)
        Add(column);
}

// `upper` is the total length a plan must beat, with 0 for no limit. A packed plan lowers it for
// every node solved after it.
BarCountSearch::Outcome BarCountSearch::Run(int64_t upper, int64_t maxNodes, const SearchControl& control)
{
    Outcome outcome;
    int64_t nodes = 0;
    const size_t kinds = problem_.kinds.size();
    std::vector<int64_t> lower(kinds, 0), higher(kinds);
    for (size_t j = 0; j < kinds; ++j)
        higher[j] = static_cast<int64_t>(model_.getColUpper()[j]);
    // A stack of (lower, upper) count vectors; the last node pushed is solved next.
    std::vector<std::pair<std::vector<int64_t>, std::vector<int64_t>>> open{{lower, higher}};
    bool unresolved = false;
    while (!open.empty()) {
        if (control.ShouldEnd() || nodes >= maxNodes)
            return outcome;
        auto [lo, hi] = std::move(open.back());
        open.pop_back();
        ++nodes;
        std::vector<double> counts;
        const NodeState state = Generate(lo, hi, grid_.demand, upper, control, counts);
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
            // Distance to the nearest whole number: 3.4 gives 0.4 and 2.9 gives 0.1, so 3.4 is
            // split on. The distance must also exceed kIntegrality.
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
            // Near-whole counts are rounded and must be packed into real layouts. A node that
            // cannot be packed may still hold a plan, so the search no longer counts as closed.
            if (std::optional<Plan> plan = PackInto(whole, upper, control)) {
                upper = StepsOf(*plan);
                outcome.plan = std::move(plan);
            } else {
                unresolved = true;
            }
            continue;
        }
        std::vector<int64_t> up = lo, down = hi;
        // For 3.4, the up branch gets lower bound 4 and the down branch upper bound 3; the down
        // branch, pushed last, is solved first.
        up[split] = static_cast<int64_t>(std::ceil(counts[split]));
        down[split] = static_cast<int64_t>(std::floor(counts[split]));
        open.push_back({std::move(up), hi});
        open.push_back({lo, std::move(down)});
    }
    // Closed only when no node was left undecided.
    outcome.closed = !unresolved;
    return outcome;
}

bool BarCountSearch::Add(const Column& column)
{
    // Duplicate layouts are refused, so each layout is in the LP at most once and columns_ stays
    // aligned with the LP's layout columns.
    if (!known_.insert(column).second)
        return false;
    std::vector<int> rows;
    std::vector<double> elements;
    for (size_t r = 0; r < column.second.size(); ++r)
        if (column.second[r] > 0) {
            rows.push_back(static_cast<int>(r));
            elements.push_back(column.second[r]);
        }
    // A coefficient of 1 in its kind's row ties the layout to that kind's bar count.
    rows.push_back(static_cast<int>(grid_.items.size() + column.first));
    elements.push_back(1);
    // Cost 0, because the length is paid through the bar count.
    model_.addColumn(static_cast<int>(rows.size()), rows.data(), elements.data(), 0, COIN_DBL_MAX, 0);
    columns_.push_back(column);
    return true;
}

int64_t BarCountSearch::StepsOf(const Plan& plan) const
{
    int64_t steps = 0;
    for (const Layout& layout : plan)
        steps += layout.barCount * grid_.lengths[static_cast<size_t>(layout.kind)];
    return steps;
}

// The node's LP for the pieces `rest` by column generation. Closed: no plan
// of the node is shorter than `upper` (no bound when it is 0); Open:
// `counts` are the LP's bar counts.
BarCountSearch::NodeState BarCountSearch::Generate(const std::vector<int64_t>& lo, const std::vector<int64_t>& hi, const std::vector<int64_t>& rest,
                   int64_t upper, const SearchControl& control, std::vector<double>& counts)
{
    // Rows take the node's remaining demand and columns the node's count bounds; each node starts
    // from the model_ the previous one left.
    const size_t items = grid_.items.size(), kinds = problem_.kinds.size();
    for (size_t r = 0; r < items; ++r)
        model_.setRowLower(static_cast<int>(r), static_cast<double>(std::max<int64_t>(0, rest[r])));
    for (size_t j = 0; j < kinds; ++j) {
        model_.setColumnLower(static_cast<int>(j), static_cast<double>(lo[j]));
        model_.setColumnUpper(static_cast<int>(j), static_cast<double>(hi[j]));
    }
    for (int round = 0; round < kMaxRounds; ++round) {
        if (control.ShouldEnd())
            return NodeState::Unknown;
        // The node's new bounds first by the dual simplex, new layouts by the primal.
        if (round == 0)
            model_.dual();
        else
            model_.primal(1);
        // Any status other than optimal leaves the node undecided.
        if (model_.status() != 0)
            return NodeState::Unknown;
        const double* price = model_.getRowPrice();
        std::vector<double> values(items);
        double demanded = 0;
        std::vector<std::pair<size_t, int64_t>> chosen;
        for (size_t r = 0; r < items; ++r) {
            // Item duals, clamped at 0 and with infinities dropped, are what a new layout earns
            // per piece; `demanded` is the LP value of the remaining demand.
            values[r] = std::isfinite(price[r]) ? std::max(0.0, price[r]) : 0.0;
            demanded += values[r] * static_cast<double>(std::max<int64_t>(0, rest[r]));
            if (values[r] > 0 && rest[r] > 0)
                chosen.push_back({r, std::min<int64_t>(rest[r], longestCapacity_ / grid_.weights[r])});
        }
        // One solve at the longest capacity serves every kind, read at each kind's own capacity
        // through Best.
        if (!pricing_.Solve(chosen, grid_.weights, values, longestCapacity_, control))
            return NodeState::Unknown;
        std::vector<double> carried(kinds);
        for (size_t j = 0; j < kinds; ++j)
            carried[j] = pricing_.Best(grid_.capacities[j]);
        bool added = false;
        for (size_t j = 0; j < kinds; ++j) {
            const double rowPrice = price[items + j];
            // A layout of kind j pays off when its value beats that kind row's dual. The relative
            // slack and the tolerance keep rounding noise from adding layouts without end.
            const double barPrice = std::isfinite(rowPrice) ? std::max(0.0, -rowPrice) : 0.0;
            if (carried[j] > barPrice * (1 + kRelativeBoundSlack) + kPricingTolerance) {
                std::vector<int32_t> pieces(items, 0);
                pricing_.Trace(grid_.capacities[j], pieces);
                // Add is called before the ||, so it runs even after an earlier layout was added;
                // a duplicate returns false and adds nothing.
                added = Add({j, std::move(pieces)}) || added;
            }
        }
        // The bound at the end of the generation, and now and then before it.
        if (upper > 0 && (!added || round % kRoundsPerBound == kRoundsPerBound - 1)) {
            const std::optional<int64_t> bound =
                CoverBound(grid_.lengths, lo, hi, carried, demanded, upper - grid_.unit, control);
            // A plan must be at least one unit shorter than upper: with upper 1000 and unit 1, a
            // bound above 999 closes the node.
            if (bound && *bound > upper - grid_.unit)
                return NodeState::Closed;
        }
        if (!added) {
            // No layout improves any more, so the LP is optimal for this node.
            const double* solution = model_.getColSolution();
            for (size_t r = 0; r < items; ++r)
                if (solution[kinds + r] > kIntegrality)
                    return NodeState::Closed; // no plan has these bars
            counts.assign(solution, solution + kinds);
            return NodeState::Open;
        }
    }
    // Running through kMaxRounds without reaching optimality leaves the node undecided.
    return NodeState::Unknown;
}

// Residual rounding within the bars lo..hi: fixes the layouts the LP
// uses at least once (else the one it uses most), takes their pieces and
// bars away, generates the LP of the rest and goes on until nothing is
// left; nothing when the rest has no LP solution in the bars left.
std::optional<Plan> BarCountSearch::Dive(std::vector<int64_t> lo, std::vector<int64_t> hi, const SearchControl& control)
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
        // With upper 0 no bound prunes, so only feasibility matters.
        if (Generate(lo, hi, rest, 0, control, counts) != NodeState::Open)
            return std::nullopt;
        // Layout columns start after the kinds' counts and the items' slacks, in columns_ order.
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
                // No bar of this kind is left, so the rounding fails.
                if (hi[j] <= 0)
                    return std::nullopt;
                Layout layout{static_cast<int32_t>(j), std::vector<int32_t>(problem_.pieceLengths.size(), 0), 1};
                for (size_t r = 0; r < items; ++r) {
                    // A layout cuts no more than is still demanded, so pieces already covered are
                    // not cut again.
                    const int64_t cut = std::min<int64_t>(pieces[r], std::max<int64_t>(0, rest[r]));
                    layout.pieces[grid_.items[r]] = static_cast<int32_t>(cut);
                    rest[r] -= cut;
                }
                // The used bar leaves the bounds, so the next LP plans only the bars still free.
                --hi[j];
                lo[j] = std::max<int64_t>(0, lo[j] - 1);
                // A layout that no longer cuts anything adds no bar to the plan.
                if (PieceCount(layout.pieces) > 0)
                    plan.push_back(std::move(layout));
            }
        }
    }
    // kMaxDiveSteps ran out before the demand was covered.
    return std::nullopt;
}

// A plan with exactly `counts` bars of each length (or fewer): a dive,
// else the MIP over the layouts generated so far; nothing when neither
// finds one in a short time.
std::optional<Plan> BarCountSearch::PackInto(const std::vector<int64_t>& counts, int64_t upper,
                                             const SearchControl& control)
{
    int64_t steps = 0;
    for (size_t j = 0; j < counts.size(); ++j)
        steps += counts[j] * grid_.lengths[j];
    // The counts fix the total length: with upper 1000, counts totalling 1000 cannot beat it.
    if (steps >= upper)
        return std::nullopt;
    // With lo = hi = counts, the dive may use these bars and no more, since it lowers both bounds
    // as it takes bars away.
    if (std::optional<Plan> dived = Dive(counts, counts, control)) {
        // The dive's plan is kept only if it is valid, cuts every piece and beats upper.
        if (IsValidPlan(problem_, *dived) && ScorePlan(problem_, *dived).uncutPieces == 0 && StepsOf(*dived) < upper)
            return dived;
    }
    // Falls back to the MIP over all layouts generated so far, given the counts.
    const MipOutcome mip = SolveMip(problem_, grid_, columns_, Plan{}, 0, leafNodes_, control, &counts);
    if (!mip.plan)
        return std::nullopt;
    // Trimmed to the demand, then checked the same way as the dive's plan.
    Plan plan = Trim(*mip.plan, problem_.demand);
    NormalizePlan(plan);
    if (!IsValidPlan(problem_, plan) || ScorePlan(problem_, plan).uncutPieces > 0 || StepsOf(plan) >= upper)
        return std::nullopt;
    return plan;
}

} // namespace kalomax::optimizer
