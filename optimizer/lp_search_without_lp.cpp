// The library built without the LP solver: the size bound and the heuristic
// search stand alone.
#include "lp_search.h"

namespace kalomax::optimizer {

bool HasLinearProgramming()
{
    return false;
}

void RaiseBoundByLp(const CuttingProblem&, const SearchControl&, LowerBound&) {}

void SearchByLp(const CuttingProblem&, const Plan&, const SearchControl&, LowerBound&,
                const std::function<void(std::optional<Plan>)>&, const std::function<int64_t()>&)
{
}

} // namespace kalomax::optimizer
