// The restricted master problem of the column generation over bars of one
// length, solved by COIN-OR CLP:
//
//   min  sum_j x_j
//   s.t. sum_j a_ij x_j - e_i + e_(i-1) >= d_i   for every item i
//        x_j >= 0,  e_i >= 0
//
// a_ij the pieces of item i on layout j, d_i the demand, e_i the free
// exchange columns that hand a piece of item i over to the next shorter item
// i+1 (any bar can cut the shorter piece in its place). Layouts with more
// pieces of an item than its demand are bounded to 0.
#ifndef KALOMAX_OPTIMIZER_MASTER_PROBLEM_H
#define KALOMAX_OPTIMIZER_MASTER_PROBLEM_H

#include "cutting_problem.h"

#include <coin/ClpSimplex.hpp>

#include <cstdint>
#include <set>
#include <vector>

namespace kalomax::optimizer {

class MasterProblem {
public:
    explicit MasterProblem(const CuttingProblem& problem);

    // Sets the demand; layouts with more pieces of an item than it asks for
    // are left out (bounded to 0): they would cover it with a fraction of a
    // bar and weaken the LP.
    void SetDemand(const std::vector<int64_t>& demand);

    // Adds the bar layouts that fit and are not known yet, in one step;
    // returns how many were added.
    size_t AddColumns(std::vector<std::vector<int32_t>> candidates);

    // New demands keep the last basis dual feasible: the dual simplex
    // repairs it; new columns keep it primal feasible: the primal simplex
    // goes on from it.
    bool Solve();

    double Value() const { return model_.objectiveValue(); }
    const std::vector<std::vector<int32_t>>& Columns() const { return columns_; }
    double ColumnValue(size_t j) const { return model_.getColSolution()[exchanges_ + j]; }
    std::vector<double> Duals() const;

private:
    void AddExchanges();
    bool Fits(const std::vector<int32_t>& pieces) const;

    const CuttingProblem& problem_;
    ClpSimplex model_;
    size_t exchanges_ = 0; // the first columns of the model
    std::set<std::vector<int32_t>> known_;
    std::vector<std::vector<int32_t>> columns_;
    std::vector<int64_t> demand_;
    bool demandChanged_ = true;
};

// As many pieces of one item as fit on a bar, for each item: columns that
// make every master problem feasible.
std::vector<std::vector<int32_t>> SingleItemColumns(const CuttingProblem& problem);

} // namespace kalomax::optimizer

#endif
