// A lower bound on the bar length any plan of one type consumes, for bars
// of several lengths, some of them in limited numbers.
//
// The LP "least total bar length such that every piece is cut, no more bars
// of a stock length than in stock" is solved by column generation: columns
// are bar layouts of every usable length, the pricing problem is a bounded
// knapsack over the dual values with a piece taking its length plus a saw
// cut of a bar of its length plus a saw cut. Lengths lie on a grid, so the
// knapsack is an exact dynamic programme. For any duals the Lagrangian value
//
//   theta * sum_i d_i y_i - sum_j s_j max(0, theta * best_j(y) - L_j)
//
// (d demand, y duals, s_j stock and L_j length of a limited bar length,
// best_j the best dual value one bar of it carries, theta scaling the duals
// so a new bar carries at most its length) is a proven bound, whatever the
// LP solver's accuracy; the best one is raised by counting whole bars (the
// cover bound below) and rounded up to the least bar length a plan can
// consume (a sum of usable bar lengths).
#ifndef KALOMAX_OPTIMIZER_CONSUMED_LENGTH_BOUND_H
#define KALOMAX_OPTIMIZER_CONSUMED_LENGTH_BOUND_H

#include "cutting_problem.h"
#include "layout_search.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kalomax::optimizer {

// Duals of the LP that give its best bound: every layout a of bar length L_j
// has the reduced cost  L_j + penalty_j - sum_i y_i a_i >= 0, and every plan
// consumes  value + the reduced costs of its bars  at least.
struct LengthDuals {
    bool valid = false;
    double value = 0;                 // the bound they prove (mm, before rounding)
    std::vector<double> itemValues;   // y_i per item of the problem (mm), 0 for items not asked for
    std::vector<double> barPenalties; // per kind (mm), 0 for bars without limit
};

struct ConsumedLengthBound {
    bool known = false;     // false: lengths off the grid, too large a programme, or no LP solver
    double lpBound = 0;     // proven bound on the LP value (mm)
    double bound = 0;       // lpBound rounded up to a consumable length (mm)
    bool converged = false; // no layout priced out: lpBound is the LP value
    int rounds = 0;         // pricing rounds
    int64_t gridScale = 0;  // grid steps per millimetre on which every length lies
    LengthDuals duals;      // the duals of the best bound
    Plan columns;           // the layouts the generation had, bars of one each
};

// The least bar length (grid steps) whose whole bars can carry the dual
// value `demanded` of the demand, a bar of length L_j carrying at most
// carried_j (the knapsack's best at the same duals):
//
//   min sum_j L_j n_j   s.t.  sum_j carried_j n_j >= demanded,  lower_j <= n_j <= upper_j integer
//
// The bars of every plan carry the dual value of all its pieces, so this
// bounds every plan within those bar counts; it counts whole bars where the
// LP counts fractions. `most` + 1 when no bars within `most` do; nothing when
// the knapsack is beyond the work limit or a stop is requested.
std::optional<int64_t> CoverBound(const std::vector<int64_t>& lengths, const std::vector<int64_t>& lower,
                                  const std::vector<int64_t>& upper, const std::vector<double>& carried,
                                  double demanded, int64_t most, const SearchControl& control);

// The bound for the pieces the problem asks for, on its bars (kUnlimited for
// new bars), proven by the time `control` ends it. `start`: layouts of a
// known plan to begin with.
ConsumedLengthBound BoundConsumedLength(const CuttingProblem& problem, const Plan& start,
                                        const SearchControl& control);

} // namespace kalomax::optimizer

#endif
