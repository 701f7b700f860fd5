// The library built without the LP solver proves no bound for several bar lengths.
#include "consumed_length_bound.h"

namespace kalomax::optimizer {

ConsumedLengthBound BoundConsumedLength(const CuttingProblem&, const Plan&, const SearchControl&)
{
    return {};
}

} // namespace kalomax::optimizer
