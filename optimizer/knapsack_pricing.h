// The pricing problem of the column generation over bars of one length L:
// given the master's duals y >= 0, the bar that carries the most dual value,
//
//   max  sum_i y_i a_i
//   s.t. sum_i (l_i + k) a_i <= L + k,   a_i in {0, ..., min(d_i, pieces that fit)}
//
// (l_i piece lengths, k saw thickness, d_i demand). A bar whose value is
// above 1 prices out: its column has a negative reduced cost. Solved by the
// shared knapsack (knapsack.h): exactly on a grid when the lengths lie on
// one and the grid is small, else depth first with a node limit.
#ifndef KALOMAX_OPTIMIZER_KNAPSACK_PRICING_H
#define KALOMAX_OPTIMIZER_KNAPSACK_PRICING_H

#include "cutting_problem.h"
#include "knapsack.h"
#include "layout_search.h"

#include <cstdint>
#include <vector>

namespace kalomax::optimizer {

// Pieces of weight `weight` that fit on one bar of `capacity`, saturated.
int64_t PiecesPerBar(double weight, double capacity);

// The bar and the pieces (each with a saw cut) as whole numbers of grid
// steps of 1, 0.1, 0.01 or 0.001, the coarsest they all lie on, with at
// most 2e7 steps to the bar; capacity 0 when there is no such grid.
struct BarGrid {
    int64_t capacity = 0;
    std::vector<int64_t> weights;
};
BarGrid GridOf(const CuttingProblem& problem);

class KnapsackPricing {
public:
    explicit KnapsackPricing(const CuttingProblem& problem);

    // Prices `profit` (the duals) for the demand `bounds`; the depth-first
    // search gets at most `nodeLimit` nodes. Returns false when a stop was
    // requested.
    bool Solve(const std::vector<double>& profit, const std::vector<int64_t>& bounds, int64_t nodeLimit,
               const SearchControl& control);

    // Whether the pricing for these bounds is the exact dynamic programme
    // of small work.
    bool IsQuick(const std::vector<int64_t>& bounds) const { return GridWork(bounds) <= kQuickGridWork; }

    // A bar prices out when it carries more dual value than this (its
    // reduced cost is then clearly below the solver's tolerances).
    static constexpr double kImproving = 1 + 1e-6;

    double bestValue = 0;   // the most dual value found on one bar (exact only up to kImproving)
    double upperBound = 0;  // no bar carries more dual value
    bool exact = false;
    // The last improving bars found (value above 1), in item space, best last.
    std::vector<std::vector<int32_t>> columns;

private:
    static constexpr double kQuickGridWork = 3e6;
    static constexpr double kMaxGridWork = 1.5e8;
    static constexpr double kLongGridWork = 5e7;
    static constexpr size_t kManyLongPieces = 8;
    static constexpr size_t kColumnsPerRound = 8;
    static constexpr size_t kLongColumnsPerRound = 64;

    bool IsLong(size_t i) const { return 2 * gridWeights_[i] > gridCapacity_; }
    size_t LongPieces(const std::vector<int64_t>& bounds) const;
    double GridWork(const std::vector<int64_t>& bounds, bool withLong = true) const;
    bool SolveOnGrid(const std::vector<double>& profit, const std::vector<int64_t>& bounds,
                     const SearchControl& control);
    bool SolveByBranching(const std::vector<double>& profit, const std::vector<int64_t>& bounds, int64_t nodeLimit,
                          const SearchControl& control);

    size_t n_;
    double capacity_ = 0;
    std::vector<double> weights_;
    int64_t gridCapacity_ = 0; // 0: the lengths are not on a grid
    std::vector<int64_t> gridWeights_;
    BoundedKnapsack branching_;
    GridKnapsack grid_;
};

} // namespace kalomax::optimizer

#endif
