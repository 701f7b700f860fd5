#include "column_generation.h"

#include "bounds.h"
#include "tolerances.h"

#include <algorithm>

namespace kalomax::optimizer {
namespace {

constexpr int64_t kMaxPricingNodes = 64 * kPricingNodes;
constexpr double kTailingOff = 1e-3;
// Weight of the best-bound duals in the duals the pricing sees.
constexpr double kSmoothing = 0.5;

} // namespace

GenerationResult Generate(MasterProblem& master, KnapsackPricing& pricing, const std::vector<int64_t>& demand,
                          bool enoughAtCeiling, const SearchControl& control, int maxRounds, bool deepen)
{
    GenerationResult result;
    int64_t pricingNodes = kPricingNodes;
    std::vector<double> center; // the duals of the best bound so far
    double centerBound = 0;
    for (int round = 0;; ++round) {
        if (control.ShouldEnd()) {
            result.stopped = control.StopRequested();
            return result;
        }
        if (!master.Solve())
            return result;
        result.solved = true;
        result.value = master.Value();
        // Pricing at duals smoothed towards those of the best bound so far
        // (fewer rounds of the tailing-off LP); when nothing found there
        // prices out at the master's own duals, these are priced instead.
        const std::vector<double> duals = master.Duals();
        std::vector<double> y = duals;
        for (size_t i = 0; i < y.size() && !center.empty(); ++i)
            y[i] = kSmoothing * center[i] + (1 - kSmoothing) * duals[i];
        for (;;) {
            if (!pricing.Solve(y, demand, pricingNodes, control)) {
                result.stopped = true;
                return result;
            }
            double dualValue = 0;
            for (size_t i = 0; i < demand.size(); ++i)
                dualValue += y[i] * static_cast<double>(std::max<int64_t>(0, demand[i]));
            // Scaled by the most any bar carries, the duals are feasible: their
            // value is a bound on the LP optimum whatever the solver's accuracy.
            const double bound = pricing.upperBound > kValueTolerance ? dualValue / pricing.upperBound : 0;
            result.bound = std::max(result.bound, bound);
            if (center.empty() || bound > centerBound) {
                center = y;
                centerBound = bound;
            }
            if (y == duals)
                break;
            const bool pricesOut = std::any_of(pricing.columns.begin(), pricing.columns.end(), [&](const auto& c) {
                double value = 0;
                for (size_t i = 0; i < c.size(); ++i)
                    value += c[i] * duals[i];
                return value > KnapsackPricing::kImproving;
            });
            if (pricesOut)
                break;
            y = duals;
        }
        if (pricing.exact && pricing.bestValue <= KnapsackPricing::kImproving) {
            result.converged = true;
            return result;
        }
        // A master within kTailingOff of the integer below stops too: the
        // last thousandths of a bar can take far more rounds than the rest.
        if ((enoughAtCeiling && CeilBound(result.bound) >= CeilBound(result.value - kTailingOff)) ||
            round + 1 >= maxRounds)
            return result;
        if (master.AddColumns(std::move(pricing.columns)) == 0) {
            // Nothing new prices out within the node limit: a deeper
            // search, up to a limit, before the generation gives up.
            if (!deepen || pricing.exact || pricingNodes >= kMaxPricingNodes)
                return result;
            pricingNodes *= 8;
        }
    }
}

} // namespace kalomax::optimizer
