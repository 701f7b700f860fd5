// The library built without the MIP solver: no exact search for bars of
// several lengths; the heuristic search stands alone there.
#include "pattern_mip.h"

namespace kalomax::optimizer {

bool HasMipSolver()
{
    return false;
}

PatternMipResult SearchPatternMip(const CuttingProblem&, const Plan&, const ConsumedLengthBound&,
                                  const PatternMipLimits&, const SearchControl&)
{
    return {};
}

} // namespace kalomax::optimizer
