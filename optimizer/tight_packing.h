// A plan on a given number B of bars of one length when the bars may leave
// little room in all: W = B (L + k) - sum_i (l_i + k) d_i, less than the
// shortest piece takes (every bar of such a plan is filled that tightly).
//
// A piece longer than half the bar (a long piece) has a bar of its own; the
// search completes those bars one at a time with short pieces, in grid steps:
//
//   pick   the long piece with the fewest completions of one or two short
//          pieces left (those with none last);
//   try    its completions, leftover <= the room left, fewest pieces
//          first: one or two pieces, then a few of three (all of them when
//          there is no completion of fewer), then four when there is none
//          of fewer;
//   end    when every long piece has its bar, the short pieces left go on
//          the bars left by the exact packing (exact_packing.h);
//
// depth first, states that failed remembered, within a node limit per
// attempt. A long piece left without a completion sends the search back to
// the deepest bar whose short pieces would complete it (the bars below are
// no cause of the failure), not just to the bar above. Attempts differ in
// how many completions of three pieces they try and, after the first few,
// in how they break ties (drawn from a fixed seed), so that later attempts
// leave the paths of the earlier ones.
#ifndef KALOMAX_OPTIMIZER_TIGHT_PACKING_H
#define KALOMAX_OPTIMIZER_TIGHT_PACKING_H

#include "cutting_problem.h"
#include "layout_search.h"

#include <cstdint>
#include <optional>
#include <random>
#include <unordered_set>
#include <vector>

namespace kalomax::optimizer {

class TightPacking {
public:
    // For the whole demand of the problem's first bar length on `bars` bars.
    TightPacking(const CuttingProblem& problem, int64_t bars);

    // Whether the search applies: lengths on a grid, the bars leave less
    // room than the shortest piece takes, and nearly every bar holds a long
    // piece (all but two, or one in 32).
    bool Applies() const { return applies_; }

    // Goes on with the attempts, one at least, while less than `work` more
    // steps are spent (nodes and steps of the enumeration of completions,
    // about 10 ns each). A plan on the bars when found.
    std::optional<Plan> Search(int64_t work, const SearchControl& control);

    // Whether the bars may leave no room at all (every bar filled exactly).
    bool Exact() const { return applies_ && room_ == 0; }

private:
    using Completion = std::vector<size_t>; // short types, one per piece

    int64_t Descend(int64_t room, int64_t depth);
    void Complete(int64_t need, int64_t room, size_t from, size_t pieces, Completion& part, size_t most,
                  std::vector<Completion>& out);
    size_t CountShort(int64_t need, int64_t room, size_t most);
    void KeepShortPieces(std::vector<Completion>& options, size_t first) const;
    bool PackRest(int64_t room);
    int64_t Culprit(size_t pick, int64_t room, int64_t depth);
    void Take(size_t anchor, const Completion& completion, int sign);
    bool Finished() const { return stopped_ || nodes_ >= attemptEnd_; }
    // The first short type from `from` on whose weight is at most `weight`.
    size_t FirstAtMost(size_t from, int64_t weight) const;

    const CuttingProblem& problem_;
    bool applies_ = false;
    int64_t capacity_ = 0;            // the bar, in grid steps
    int64_t barsForShort_ = 0;        // bars without a long piece
    std::vector<size_t> anchorItem_;  // long pieces: item
    std::vector<int64_t> anchorWeight_, anchorLeft_;
    std::vector<size_t> shortItem_;   // short pieces: item, longest first
    std::vector<int64_t> shortWeight_, shortLeft_;
    std::vector<uint64_t> anchorKey_, shortKey_;
    std::vector<double> shares_;      // each item's share of a bar, for packing the rest
    uint64_t state_ = 0;
    int64_t room_ = 0;                // the room the bars may leave in all, in grid steps
    Plan plan_;                       // the bars of the attempt so far
    std::vector<Completion> decisions_; // their completions, one per depth
    std::unordered_set<uint64_t> failed_; // hashes of the states that failed
    int64_t work_ = 0;                // nodes and steps of the enumeration of completions
    int64_t workEnd_ = 0;             // where the enumeration under way ends

    // The attempt under way.
    int attempt_ = 0;
    size_t threes_ = 0;     // completions of three pieces tried after those of fewer
    bool drawTies_ = false; // ties broken at random
    std::mt19937_64 random_;
    int64_t nodes_ = 0, attemptEnd_ = 0;
    const SearchControl* control_ = nullptr;
    bool stopped_ = false;
};

} // namespace kalomax::optimizer

#endif
