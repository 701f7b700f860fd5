/*
 * Improves a plan by ruin and recreate: each iteration takes a few bars out of a copy of the
 * current plan, lays their pieces out again on the bars still unused, tidies and scores the
 * result, and accepts it when it scores better, or scores equal without bars getting less uneven
 * (sometimes even then). The best plan seen is kept apart from the current one. The search stops
 * at the iteration cap, after `patience` iterations without a new best, on a failed refill or when
 * the control says to end. PolishPlan runs it with patience scaled to the number of pieces.
 */
#include "heuristic_search.h"

#include "bounds.h"
#include "constructive.h"
#include "plan_score.h"
#include "tolerances.h"

#include <algorithm>
#include <cstdint>

namespace kalomax::optimizer {
namespace {

// Work limits. They bound every step, so a run with the same input does the
// same work and gives the same plan unless the time limit cuts it short.
constexpr int64_t kRefillPatternNodes = 3000;
// Caps the bars one iteration may take out, however many the plan has.
constexpr int64_t kMaxRuinedBars = 8;

// How unevenly the bars are filled (sum of squared fill ratios): higher means
// fuller bars next to emptier ones, which is the way towards fewer bars.
double Concentration(const CuttingProblem& problem, const Plan& plan)
{
    double sum = 0;
    for (const Layout& layout : plan) {
        // A bar cut to 4.5 of 6 gives ratio 0.75 and adds 0.5625 per bar, so two half-full bars
        // (0.5) count less than one full and one empty (1.0).
        const double ratio = RequiredLength(problem, layout.pieces) / problem.kinds[layout.kind].length;
        sum += static_cast<double>(layout.barCount) * ratio * ratio;
    }
    return sum;
}

class HeuristicSearch final : public ILayoutSearch {
public:
    HeuristicSearch(int maxIterations, int patience) : maxIterations_(maxIterations), patience_(patience) {}

    std::optional<Plan> BuildInitialPlan(const CuttingProblem& problem, const SearchControl& control) override
    {
        return BuildConstructivePlan(problem, control);
    }

    Plan Improve(const CuttingProblem& problem, const Plan& initial,
                 const SearchControl& control) override
    {
        Plan current = initial;
        PlanScore currentScore = ScorePlan(problem, current);
        Plan best = current;
        PlanScore bestScore = currentScore;
        double currentConcentration = Concentration(problem, current);
        // The seed is fixed, so the random choices repeat from run to run, as the work limits
        // above require.
        Noise noise(0x4b616c6fu);
        int sinceBest = 0;
        for (int iteration = 0; iteration < maxIterations_ && sinceBest < patience_; ++iteration) {
            if (control.ShouldEnd())
                break;
            control.ReportProgress(static_cast<double>(iteration) / maxIterations_);
            if (current.empty())
                break;
            Plan candidate = current;
            // Starts from the pieces the plan does not yet cut; Ruin then adds the pieces of the
            // bars it removes.
            std::vector<int64_t> freed = UncutDemand(problem, candidate);
            const int64_t ruined = Ruin(problem, candidate, freed, noise);
            if (noise.Below(2) == 0)
                PlaceInLeftovers(problem, candidate, freed);
            RecreateOptions options;
            options.noise = &noise;
            options.nodeLimit = kRefillPatternNodes;
            options.preferScarcePieces = noise.Below(2) == 0;
            if (noise.Below(3) == 0)
                options.spreadOverBars = ruined;
            std::optional<Plan> refill =
                Recreate(problem, freed, UnusedBars(problem, candidate), options, control);
            // With no refill the whole search stops and returns the best plan so far.
            if (!refill)
                break;
            candidate.insert(candidate.end(), refill->begin(), refill->end());
            FillLeftovers(problem, candidate);
            ShortenBars(problem, candidate);
            NormalizePlan(candidate);
            PlanScore score = ScorePlan(problem, candidate);
            const double concentration = Concentration(problem, candidate);
            // Counts every iteration; only a strictly better score than the best resets it.
            ++sinceBest;
            const int comparison = ComparePlanScores(score, currentScore);
            // Among equal plans, move towards fuller and emptier bars, with an
            // occasional sideways step.
            if (comparison < 0 ||
                (comparison == 0 && (concentration >= currentConcentration - kValueTolerance || noise.Below(10) == 0))) {
                current = std::move(candidate);
                currentScore = score;
                currentConcentration = concentration;
                if (ComparePlanScores(score, bestScore) < 0) {
                    best = current;
                    bestScore = score;
                    sinceBest = 0;
                }
            }
        }
        control.ReportProgress(1.0);
        return best;
    }

private:
    int maxIterations_, patience_;

    // Takes a few bars out of the plan and adds their pieces to `freed`:
    // either the bars with the longest leftovers or bars picked at random.
    // Returns the number of bars taken out.
    static int64_t Ruin(const CuttingProblem& problem, Plan& plan, std::vector<int64_t>& freed, Noise& noise)
    {
        int64_t bars = 0;
        for (const Layout& layout : plan)
            bars += layout.barCount;
        const int64_t planned = 1 + static_cast<int64_t>(noise.Below(
                                        static_cast<size_t>(std::min<int64_t>(bars, kMaxRuinedBars))));
        int64_t toRemove = planned;
        auto take = [&](size_t l, int64_t count) {
            count = std::min(count, plan[l].barCount);
            plan[l].barCount -= count;
            for (size_t i = 0; i < freed.size(); ++i)
                freed[i] += plan[l].pieces[i] * count;
            toRemove -= count;
        };
        // Mode 0 empties the layouts with the longest leftovers in turn until enough bars are out;
        // mode 2 takes one or two bars from the single worst layout; mode 1 takes only random bars
        // below.
        const size_t mode = noise.Below(3);
        if (mode == 0 || mode == 2) {
            std::vector<std::pair<double, size_t>> byLeftover;
            for (size_t l = 0; l < plan.size(); ++l) {
                double length = problem.kinds[plan[l].kind].length;
                byLeftover.push_back({length - RequiredLength(problem, plan[l].pieces), l});
            }
            std::stable_sort(byLeftover.begin(), byLeftover.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
            const size_t worst = mode == 0 ? byLeftover.size() : 1;
            for (size_t w = 0; w < worst && toRemove > 0; ++w)
                take(byLeftover[w].second, mode == 0 ? toRemove : 1 + noise.Below(2));
        }
        // Tops up with random bars; the guard bounds the draws, so fewer bars than planned may
        // come out.
        for (int guard = 0; toRemove > 0 && guard < 64; ++guard) {
            size_t l = noise.Below(plan.size());
            if (plan[l].barCount > 0)
                take(l, 1);
        }
        // Layouts left with no bars are dropped before Recreate sees the plan.
        plan.erase(std::remove_if(plan.begin(), plan.end(), [](const Layout& l) { return l.barCount <= 0; }),
                   plan.end());
        // The bars actually removed, which can be fewer than planned.
        return planned - toRemove;
    }
};

} // namespace

std::unique_ptr<ILayoutSearch> MakeHeuristicSearch(int maxIterations, int patience)
{
    // At least one iteration of patience, so the loop condition can hold when iterations are
    // allowed.
    return std::make_unique<HeuristicSearch>(std::max(0, maxIterations), std::max(1, patience));
}

Plan PolishPlan(const CuttingProblem& problem, const Plan& plan, const SearchControl& control)
{
    const int64_t pieces = std::max<int64_t>(1, TotalDemand(problem.demand));
    // Fewer pieces give more patience: 200 pieces give 100 (400 iterations), 5 pieces give 4000,
    // clamped to 1000.
    const int patience = static_cast<int>(std::clamp<int64_t>(20000 / pieces, 10, 1000));
    return MakeHeuristicSearch(4 * patience, patience)->Improve(problem, plan, control);
}

} // namespace kalomax::optimizer
