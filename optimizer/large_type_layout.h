// Types of bar with very many distinct piece lengths (a workshop's whole
// season in one job: up to 50,000 lengths, a million pieces).
//
// The searches over dense layouts cost time and memory in proportion to
// (layouts x lengths), which is out of reach there. Such a type gets a
// sequential heuristic on sparse layouts instead:
//
//   repeat while pieces remain:
//     a   = the longest piece still asked for,
//     k   = the bar length with bars left (length >= a) whose greedy filling
//           (a first, then always the longest piece that still fits) fills
//           its bar best,
//     cut that layout as often as the remaining pieces and bars of k allow.
//
// Each layout costs O(p log n) for its p pieces, the whole plan O(P log n)
// for P pieces and n lengths, and the plan holds only the pieces it cuts.
#ifndef KALOMAX_OPTIMIZER_LARGE_TYPE_LAYOUT_H
#define KALOMAX_OPTIMIZER_LARGE_TYPE_LAYOUT_H

#include "cutting_problem.h"
#include "layout_search.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kalomax::optimizer {

// Types with more distinct piece lengths than this are laid out here; the
// column generation and the local search keep every smaller type.
inline constexpr size_t kLargeTypeLengths = 1000;
// Once the time is over, also the types with more lengths than this: the
// constructive search of the others costs up to a few tenths of a second
// each, which would add up over the types still to come.
inline constexpr size_t kLargeTypeLengthsOutOfTime = 100;

bool IsLargeProblem(const CuttingProblem& problem, bool outOfTime);

// `barCount` bars of kind `kind`, each carrying the listed pieces: (item,
// pieces per bar), ascending item, no zero counts.
struct SparseLayout {
    int32_t kind = 0;
    std::vector<std::pair<int32_t, int32_t>> pieces;
    int64_t barCount = 0;
};

using SparsePlan = std::vector<SparseLayout>;

// The plan of the sequential heuristic, its layouts merged and in delivery
// order (longest bar first, then most bars); with limited bars of other
// lengths, the better of the plans with and without them. Nothing only when
// a stop is requested; the deadline does not end it (a plan has to exist).
std::optional<SparsePlan> LayOutLargeProblem(const CuttingProblem& problem, const SearchControl& control);

// The layout's pieces, one entry per item.
std::vector<int32_t> DensePieces(const CuttingProblem& problem, const SparseLayout& layout);

// What the plan achieves, as for a dense plan: pieces left uncut, the length
// of all bars and of the bars to buy.
struct SparsePlanFigures {
    int64_t uncutPieces = 0;
    int64_t bars = 0;
    double barLength = 0;
    double newBarLength = 0;
};
SparsePlanFigures MeasureSparsePlan(const CuttingProblem& problem, const SparsePlan& plan);

// Length a bar needs for these pieces and the part of a bar of `barLength`
// they take, as RequiredLength and UsedLength give for the dense layout.
double SparseRequiredLength(const CuttingProblem& problem, const SparseLayout& layout);
double SparseUsedLength(const CuttingProblem& problem, const SparseLayout& layout, double barLength);

} // namespace kalomax::optimizer

#endif
