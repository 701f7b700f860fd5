// The proof by branching on the bars per length (branch and price) for a
// type with bars of several lengths. A node bounds the bars of each length,
// lo_j <= n_j <= hi_j; its LP
//
//   min sum_j L_j n_j   s.t.  sum_p a_ip x_p >= d_i,  sum_{p on j} x_p <= n_j,  lo <= n <= hi
//
// is solved by column generation (one knapsack over every capacity prices
// the layouts of all lengths at once), and the cover bound at its duals and
// bar counts (consumed_length_bound.h) bounds every plan of the node,
// whatever the LP solver's accuracy. A node whose bound reaches the best
// plan is closed; else it is split on the n_j farthest from a whole number,
// fewer bars first. When every n_j is whole, a dive (residual rounding) or
// the MIP over the node's layouts with exactly those bars looks for a plan;
// a node where neither finds one stays open, and the best plan is then not
// proven.
#ifndef KALOMAX_OPTIMIZER_BAR_COUNT_BRANCHING_H
#define KALOMAX_OPTIMIZER_BAR_COUNT_BRANCHING_H

#include "cutting_problem.h"
#include "knapsack.h"
#include "layout_search.h"
#include "pattern_mip_model.h"

#include <coin/ClpSimplex.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace kalomax::optimizer {

class BarCountSearch {
public:
    struct Outcome {
        bool closed = false;      // every node closed: the best plan is optimal
        std::optional<Plan> plan; // better than the upper bound given
    };

    // `start`: the first layouts; `leafNodes`: nodes of a MIP where the counts are whole.
    BarCountSearch(const CuttingProblem& problem, const GridProblem& grid, const std::vector<Column>& start,
                   int leafNodes);

    // Searches for plans shorter than `upper` (grid steps), within `maxNodes` nodes.
    Outcome Run(int64_t upper, int64_t maxNodes, const SearchControl& control);

private:
    enum class NodeState { Closed, Open, Unknown };
    static constexpr int kMaxRounds = 500;
    static constexpr int kRoundsPerBound = 8;
    static constexpr double kIntegrality = 1e-6;
    static constexpr int kMaxDiveSteps = 10000;

    bool Add(const Column& column); // false when the column was there
    int64_t StepsOf(const Plan& plan) const;
    NodeState Generate(const std::vector<int64_t>& lo, const std::vector<int64_t>& hi, const std::vector<int64_t>& rest,
                       int64_t upper, const SearchControl& control, std::vector<double>& counts);
    std::optional<Plan> Dive(std::vector<int64_t> lo, std::vector<int64_t> hi, const SearchControl& control);
    std::optional<Plan> PackInto(const std::vector<int64_t>& counts, int64_t upper, const SearchControl& control);

    const CuttingProblem& problem_;
    const GridProblem& grid_;
    const int leafNodes_;
    const int64_t longestCapacity_;
    ClpSimplex model_;
    std::set<Column> known_;
    std::vector<Column> columns_;
    GridKnapsack pricing_;
};

} // namespace kalomax::optimizer

#endif
