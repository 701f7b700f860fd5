#include "lp_search.h"

#include "bounds.h"
#include "column_generation.h"
#include "constructive.h"
#include "diving.h"
#include "tight_packing.h"

#include <algorithm>
#include <random>

namespace kalomax::optimizer {
namespace {

// Steps of the exact packing after the first dive; each further try after
// a round of discrepancies may take four times as many, up to the limit.
constexpr int64_t kExactPackingSteps = 2000000;
constexpr int64_t kMaxExactPackingSteps = 400000000;
// Work of the tight packing before the LP (a few tenths of a second), more
// when the bars must be filled exactly: the LP then seldom proves more than
// the length of the pieces, and its dives seldom find such a plan. Each
// round of the dives gives it twice as much as the round before, from
// twice kTightWork.
constexpr int64_t kTightWork = 40000000;
constexpr int64_t kExactTightWork = 400000000;

// The root LP from the layouts of `start` and one layout per item; raises
// `bound` by its value.
GenerationResult SolveRoot(const CuttingProblem& problem, const Plan& start, MasterProblem& master,
                           KnapsackPricing& pricing, const SearchControl& control, LowerBound& bound)
{
    std::vector<std::vector<int32_t>> columns;
    for (const Layout& layout : start)
        columns.push_back(layout.pieces);
    master.AddColumns(std::move(columns));
    master.AddColumns(SingleItemColumns(problem));
    const GenerationResult lp = Generate(master, pricing, problem.demand, true, control);
    bound.bars = std::max(bound.bars, CeilBound(lp.bound));
    if (lp.converged)
        bound.lpValue = lp.value;
    return lp;
}

} // namespace

bool HasLinearProgramming()
{
    return true;
}

void RaiseBoundByLp(const CuttingProblem& problem, const SearchControl& control, LowerBound& bound)
{
    if (TotalDemand(problem.demand) > 0 && !control.ShouldEnd()) {
        try {
            MasterProblem master(problem);
            KnapsackPricing pricing(problem);
            // The constructive plan's layouts are a good start.
            const std::optional<Plan> start = BuildConstructivePlan(problem, control);
            SolveRoot(problem, start.value_or(Plan{}), master, pricing, control, bound);
        } catch (...) {
            // The size bound stands.
        }
    }
}

void SearchByLp(const CuttingProblem& problem, const Plan& best, const SearchControl& control, LowerBound& bound,
                const std::function<void(std::optional<Plan>)>& consider, const std::function<int64_t()>& bars)
{
    if (bars() > bound.bars && TotalDemand(problem.demand) > 0) {
        // Nearly every bar with a long piece and little room to spare: the
        // tight packing first.
        TightPacking tight(problem, bound.bars);
        if (bars() == bound.bars + 1 && tight.Applies())
            consider(tight.Search(tight.Exact() ? kExactTightWork : kTightWork, control));
        int64_t tightWork = kTightWork;
        if (bars() <= bound.bars || control.ShouldEnd())
            return;
        const int64_t tightBars = bound.bars;
        try {
            MasterProblem master(problem);
            KnapsackPricing pricing(problem);
            const GenerationResult lp = SolveRoot(problem, best, master, pricing, control, bound);
            if (lp.solved && !lp.stopped) {
                if (bars() > bound.bars)
                    consider(RoundDown(problem, master, control));
                // Dives with growing numbers of discrepancies, each within a
                // bounded number of LP solves.
                Diver diver(problem, master, pricing, bound.bars, bars(), control);
                consider(diver.Run(0, kDiveNodes));
                std::mt19937 random(0x5eed1234u);
                int64_t packingSteps = kExactPackingSteps;
                for (int d = 1; !control.ShouldEnd() && bars() > bound.bars; ++d) {
                    if (tight.Applies() && bound.bars == tightBars && bars() == bound.bars + 1) {
                        tightWork *= 2;
                        consider(tight.Search(tightWork, control));
                        if (bars() <= bound.bars)
                            break;
                    }
                    consider(diver.PackExactly(packingSteps));
                    packingSteps = std::min(4 * packingSteps, kMaxExactPackingSteps);
                    if (!diver.MayGoOn())
                        break;
                    consider(diver.Run(d, diver.Nodes() + 100));
                    consider(diver.RandomDives(random, std::max<int64_t>(kRandomDiveNodes, diver.Nodes() / 4)));
                }
            }
        } catch (...) {
            // The LP solver failed: the heuristic search carries on alone.
        }
    }
}

} // namespace kalomax::optimizer
