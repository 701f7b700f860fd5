/*
 * Keeps the restricted master LP of the column generation in a CLP model whose rows are the items
 * and whose columns are first the exchange columns, then the bar layouts in the order they were
 * added. Because the constructor adds the exchanges before any layout, layout j sits at model
 * column exchanges_ + j, which ColumnValue and SetDemand rely on. SetDemand and AddColumns both
 * bound a layout to 0 when it asks for more than the current demand, and known_ keeps each layout
 * at most once.
 */
#include "master_problem.h"

#include "knapsack_pricing.h"

#include <algorithm>
#include <cmath>

namespace kalomax::optimizer {

MasterProblem::MasterProblem(const CuttingProblem& problem) : problem_(problem)
{
    model_.setLogLevel(0);
    model_.messageHandler()->setLogLevel(0);
    // One row per item and no columns yet; every column comes in through addColumns.
    model_.resize(static_cast<int>(problem.pieceLengths.size()), 0);
    AddExchanges();
    // SetDemand sets demand_, which Fits reads when the single-item columns are added.
    SetDemand(problem.demand);
}

void MasterProblem::SetDemand(const std::vector<int64_t>& demand)
{
    for (size_t i = 0; i < demand.size(); ++i) {
        // A negative demand counts as 0, so its row asks for nothing.
        model_.setRowLower(static_cast<int>(i), static_cast<double>(std::max<int64_t>(0, demand[i])));
        model_.setRowUpper(static_cast<int>(i), COIN_DBL_MAX);
    }
    demand_ = demand;
    for (size_t j = 0; j < columns_.size(); ++j)
        model_.setColumnUpper(static_cast<int>(exchanges_ + j), Fits(columns_[j]) ? COIN_DBL_MAX : 0.0);
    demandChanged_ = true;
    // A layout of one item per item keeps the LP feasible.
    const double capacity = problem_.kinds[0].length + problem_.sawThickness;
    std::vector<std::vector<int32_t>> singles;
    for (size_t i = 0; i < demand.size(); ++i)
        if (demand[i] > 0) {
            singles.emplace_back(demand.size(), 0);
            singles.back()[i] = static_cast<int32_t>(
                std::min(demand[i], PiecesPerBar(problem_.pieceLengths[i] + problem_.sawThickness, capacity)));
        }
    AddColumns(std::move(singles));
}

size_t MasterProblem::AddColumns(std::vector<std::vector<int32_t>> candidates)
{
    std::vector<int> starts{0}, rows;
    std::vector<double> elements;
    size_t added = 0;
    for (std::vector<int32_t>& pieces : candidates) {
        // Takes one piece at a time from the highest-index item that has any until the layout fits
        // on a bar of the first kind.
        while (PieceCount(pieces) > 0 && !FitsOnBar(problem_, pieces, problem_.kinds[0].length))
            for (size_t i = pieces.size(); i-- > 0;)
                if (pieces[i] > 0) {
                    --pieces[i];
                    break;
                }
        // The duplicate test uses the trimmed layout, so two candidates that trim to the same
        // pieces add one column.
        if (PieceCount(pieces) == 0 || !known_.insert(pieces).second)
            continue;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i] > 0) {
                rows.push_back(static_cast<int>(i));
                elements.push_back(pieces[i]);
            }
        // Column-major arrays for addColumns: column c holds the entries rows[starts[c]] up to
        // rows[starts[c+1]].
        starts.push_back(static_cast<int>(rows.size()));
        columns_.push_back(std::move(pieces));
        ++added;
    }
    if (added > 0) {
        const std::vector<double> lower(added, 0.0), cost(added, 1.0);
        std::vector<double> upper;
        for (size_t j = columns_.size() - added; j < columns_.size(); ++j)
            upper.push_back(Fits(columns_[j]) ? COIN_DBL_MAX : 0.0);
        model_.addColumns(static_cast<int>(added), lower.data(), upper.data(), cost.data(), starts.data(),
                          rows.data(), elements.data());
    }
    return added;
}

bool MasterProblem::Solve()
{
    // Work areas and the factorization are kept from one solve to the next.
    constexpr int kKeepFactorization = 1 | 2;
    // Only row bounds changed since the last solve, so the old basis is still dual feasible.
    if (demandChanged_)
        model_.dual(0, kKeepFactorization);
    else
        model_.primal(0, kKeepFactorization);
    demandChanged_ = false;
    // Status 0 is optimal in CLP; infeasible, unbounded or stopped solves give false.
    return model_.status() == 0;
}

std::vector<double> MasterProblem::Duals() const
{
    std::vector<double> duals(problem_.pieceLengths.size(), 0);
    const double* row = model_.getRowPrice();
    for (size_t i = 0; i < duals.size(); ++i)
        duals[i] = std::isfinite(row[i]) ? std::max(0.0, row[i]) : 0.0;
    return duals;
}

// Free columns that hand a piece over to the next shorter item: any bar can
// cut the shorter piece in place of the longer one, so some optimal duals
// fall with the length; the LP keeps to such duals and needs far fewer rounds.
void MasterProblem::AddExchanges()
{
    const size_t n = problem_.pieceLengths.size();
    std::vector<int> starts{0}, rows;
    std::vector<double> elements;
    for (size_t i = 0; i + 1 < n; ++i) {
        // The negation also skips a pair with a NaN length; a piece is only handed to one no
        // longer.
        if (!(problem_.pieceLengths[i] >= problem_.pieceLengths[i + 1]))
            continue;
        rows.insert(rows.end(), {static_cast<int>(i), static_cast<int>(i + 1)});
        elements.insert(elements.end(), {-1.0, 1.0});
        starts.push_back(static_cast<int>(rows.size()));
    }
    exchanges_ = starts.size() - 1;
    // Zero cost: exchanges add no bars to the objective.
    const std::vector<double> lower(exchanges_, 0.0), upper(exchanges_, COIN_DBL_MAX), cost(exchanges_, 0.0);
    model_.addColumns(static_cast<int>(exchanges_), lower.data(), upper.data(), cost.data(), starts.data(),
                      rows.data(), elements.data());
}

bool MasterProblem::Fits(const std::vector<int32_t>& pieces) const
{
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i] > std::max<int64_t>(0, demand_[i]))
            return false;
    return true;
}

std::vector<std::vector<int32_t>> SingleItemColumns(const CuttingProblem& problem)
{
    const double capacity = problem.kinds[0].length + problem.sawThickness;
    std::vector<std::vector<int32_t>> columns;
    for (size_t i = 0; i < problem.pieceLengths.size(); ++i) {
        std::vector<int32_t> single(problem.pieceLengths.size(), 0);
        // An item with zero demand gets an empty column, which AddColumns skips.
        single[i] = static_cast<int32_t>(
            std::min(problem.demand[i], PiecesPerBar(problem.pieceLengths[i] + problem.sawThickness, capacity)));
        columns.push_back(std::move(single));
    }
    return columns;
}

} // namespace kalomax::optimizer
