// The engine's search of one type of bar (an ILayoutSearch): the heuristic's
// constructive plan first; then, where the bars have one length that can be
// bought without limit, the search by linear programming (lp_search.h) with
// its bound on the bars, and the heuristic improvement while the plan is
// above that bound; for bars of several lengths the heuristic improvement.
#ifndef KALOMAX_OPTIMIZER_TYPE_SEARCH_H
#define KALOMAX_OPTIMIZER_TYPE_SEARCH_H

#include "bounds.h"
#include "cutting_problem.h"
#include "layout_search.h"

#include <memory>
#include <optional>

namespace kalomax::optimizer {

class TypeSearch final : public ILayoutSearch {
public:
    TypeSearch();
    ~TypeSearch() override;

    std::optional<Plan> BuildInitialPlan(const CuttingProblem& problem, const SearchControl& control) override;
    Plan Improve(const CuttingProblem& problem, const Plan& initial, const SearchControl& control) override;
    LowerBound LastLowerBound() const override { return bound_; }

private:
    std::unique_ptr<ILayoutSearch> heuristic_;
    LowerBound bound_;
};

std::unique_ptr<ILayoutSearch> MakeTypeSearch();

} // namespace kalomax::optimizer

#endif
