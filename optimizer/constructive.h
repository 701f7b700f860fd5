// The constructive heuristics of one type: bars of lengths L_k, b_k of each
// (new bars without limit), pieces of weight w_i = l_i + k (k the saw
// thickness), d_i of item i.
//
//   fill best:   repeat while pieces are asked for: for every length with
//                bars left, a_k = argmax { sum_i w_i a_i : sum_i w_i a_i <=
//                L_k + k, a <= d } (knapsack.h); cut the a_k of the best
//                fill sum_i w_i a_ik / (L_k + k) as often as d and b_k allow.
//                Pieces that only limited bars hold go first, longest first.
//   best fit:    each piece, longest first, onto the open bar it leaves the
//                least room on, else onto a new bar of the longest length left.
//   shortening:  every bar, longest contents first, onto the shortest length
//                left that holds it (the least bar length for the contents).
#ifndef KALOMAX_OPTIMIZER_CONSTRUCTIVE_H
#define KALOMAX_OPTIMIZER_CONSTRUCTIVE_H

#include "cutting_problem.h"
#include "layout_search.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace kalomax::optimizer {

// Nodes of the knapsack for one bar of the first plan.
inline constexpr int64_t kInitialPatternNodes = 20000;

// Deterministic noise for the improvement phase.
class Noise {
public:
    explicit Noise(uint32_t seed) : engine_(seed) {}
    uint32_t Next() { return static_cast<uint32_t>(engine_()); }
    size_t Below(size_t n) { return n == 0 ? 0 : Next() % n; }
    double Unit() { return (Next() >> 8) * (1.0 / 16777216.0); }

private:
    std::mt19937 engine_;
};

struct RecreateOptions {
    // Pieces that only limited bars can hold count before any fill, so that
    // as many of them as possible are cut; without it a bar is simply filled best.
    bool preferScarcePieces = true;
    // When above 0: spread the demand over about this many bars (at most
    // ceil(demand / bars left) pieces of an item per bar), which gives fewer,
    // evener layouts.
    int64_t spreadOverBars = 0;
    Noise* noise = nullptr; // may be null
    int64_t nodeLimit = kInitialPatternNodes;
};

// Lays `demand` out on the bars in `available` by filling bars best (above).
// The options' noise (may be null) perturbs the choice. Returns nothing when
// a stop is requested.
std::optional<Plan> Recreate(const CuttingProblem& problem, std::vector<int64_t> demand,
                             std::vector<int64_t> available, const RecreateOptions& options,
                             const SearchControl& control);

// Best-fit decreasing of `demand` on the problem's bars, one layout per bar;
// nothing when there are too many pieces for it. A piece that no bar left
// holds stays uncut.
std::optional<Plan> BestFitDecreasing(const CuttingProblem& problem, const std::vector<int64_t>& demand);

// Puts `pieces` (per item) into the leftovers of the bars of `plan`, longest
// piece first, each into the bar it leaves the shortest leftover on; what
// fits nowhere stays in `pieces`.
void PlaceInLeftovers(const CuttingProblem& problem, Plan& plan, std::vector<int64_t>& pieces);

// Puts pieces left uncut into the leftovers of bars already cut, so that no
// uncut piece would fit anywhere in the plan.
void FillLeftovers(const CuttingProblem& problem, Plan& plan);

// Shortening (above). Leaves the plan as it is if the bars do not go round
// (they always do for a valid plan).
void ShortenBars(const CuttingProblem& problem, Plan& plan);

// The best of the constructive plans: fill best with and without scarce
// pieces first, and best fit for jobs of a few thousand pieces, each filled
// up and shortened. Nothing when a stop is requested.
std::optional<Plan> BuildConstructivePlan(const CuttingProblem& problem, const SearchControl& control);

} // namespace kalomax::optimizer

#endif
