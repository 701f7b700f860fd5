// The bounded knapsack of one bar, shared by the pricing of the column
// generation, the bound in consumed length and the constructive heuristics:
//
//   max  sum_i p_i x_i
//   s.t. sum_i w_i x_i <= C,   x_i in {0, 1, ..., u_i}
//
// with w_i = piece length + saw thickness and C = bar length + saw thickness
// (a saw cut between two pieces, none after the last), p_i the value of a
// piece (a dual value, or its length for a bar filled best) and u_i the
// pieces of item i one bar may take.
//
// - BoundedKnapsack: depth first over the items in a given order, most
//   pieces first, pruned by an upper bound, within a node limit. Any lengths.
// - GridKnapsack: when every w_i and C are whole numbers of grid steps, the
//   dynamic programme over the capacities 0..C (items split into binary
//   parts), which gives the best value within every capacity at once.
#ifndef KALOMAX_OPTIMIZER_KNAPSACK_H
#define KALOMAX_OPTIMIZER_KNAPSACK_H

#include "layout_search.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kalomax::optimizer {

// Dantzig's bound on what the items from position s on add in `room`: taken
// whole in their order while they fit, then a fraction of the next. The
// items run by falling value per length; `prefixWeight` and `prefixValue`
// hold the sums of count x weight and count x value before each position,
// `density(t)` the value per length of item t.
template <typename Weight, typename Density>
double FractionalBound(const std::vector<Weight>& prefixWeight, const std::vector<double>& prefixValue, size_t s,
                       Weight room, Density density)
{
    const Weight target = prefixWeight[s] + room;
    const size_t t = static_cast<size_t>(
        std::upper_bound(prefixWeight.begin() + static_cast<std::ptrdiff_t>(s), prefixWeight.end(), target) -
        prefixWeight.begin() - 1);
    double value = prefixValue[t] - prefixValue[s];
    if (t + 1 < prefixWeight.size())
        value += static_cast<double>(target - prefixWeight[t]) * density(t);
    return value;
}

struct KnapsackItem {
    size_t item = 0;   // index in the caller's item space
    double weight = 0; // > 0
    double value = 0;  // >= 0
    int64_t count = 0; // at most this many on the bar (pieces already on it included)
};

class BoundedKnapsack {
public:
    // The upper bound on the value the items from position s on can add in
    // the room left:
    enum class UpperBound {
        // Dantzig's: the items taken whole in their order while they fit,
        // then a fraction of the next; valid when the items run by falling
        // value per length and their counts are at most what fits.
        Fractional,
        // The value of all pieces left, at most the room times the most
        // value per length among them; valid in any order.
        Density,
    };

    struct Limits {
        int64_t nodes = 0;     // nodes of the search at most
        double floor = 0;      // only bars worth more matter; each better one is kept
        size_t keep = 0;       // how many of those to keep (the last ones)
        double tolerance = 0;  // values closer than this are equal
    };

    // The items, in the order they are branched on; set by the caller.
    std::vector<KnapsackItem> items;

    // Searches the best bar of `capacity` (any slack for rounding included),
    // starting from `start` (pieces per position already on the bar; empty
    // for none). Returns false when a stop was requested. The search ends
    // when the deadline passes too, keeping the best bar found.
    bool Solve(double capacity, UpperBound bound, const Limits& limits, const SearchControl& control,
               const std::vector<int32_t>& start = {});

    double bestValue = 0;              // value of the best bar found
    std::vector<int32_t> best;         // its pieces per position
    double rootBound = 0;              // no bar is worth more than this
    bool exact = false;                // the best bar is the best there is
    // The last `keep` bars found worth more than the floor, per position, best last.
    std::vector<std::vector<int32_t>> improving;

    // Pieces per position taken into the caller's item space of `n` items.
    std::vector<int32_t> InItemSpace(const std::vector<int32_t>& byPosition, size_t n) const;

private:
    double Bound(size_t s, double room) const;
    void Descend(size_t s, double room, double value);
    bool Finished() const { return aborted_ || nodes_ >= limits_.nodes || bestValue >= rootBound - limits_.tolerance; }

    UpperBound kind_ = UpperBound::Fractional;
    Limits limits_;
    const SearchControl* control_ = nullptr;
    std::vector<double> prefixWeight_, prefixValue_;    // Fractional: items before s, whole
    std::vector<double> suffixValue_, suffixDensity_;   // Density: items from s on
    std::vector<int32_t> current_;
    int64_t nodes_ = 0;
    bool aborted_ = false;
};

class GridKnapsack {
public:
    // Binary parts of one item: 1, 2, 4, ... pieces, the last one the rest.
    static int PartsOf(int64_t count);

    // Solves for every capacity 0..capacity at once over `chosen`: (item,
    // pieces at most) pairs with whole grid weights in 1..capacity, values
    // and weights indexed by item. Returns false when a stop was requested.
    bool Solve(const std::vector<std::pair<size_t, int64_t>>& chosen, const std::vector<int64_t>& weights,
               const std::vector<double>& values, int64_t capacity, const SearchControl& control);

    // The most value within capacity c.
    double Best(int64_t c) const { return value_[static_cast<size_t>(c)]; }
    const std::vector<double>& Values() const { return value_; }
    // Adds the pieces of the best bar within c to `pieces` (item space).
    void Trace(int64_t c, std::vector<int32_t>& pieces) const;

private:
    struct Part {
        size_t item;
        int64_t copies;
        int64_t weight;
    };
    std::vector<Part> parts_;
    size_t words_ = 0;            // words of the taken bits per part
    std::vector<uint64_t> taken_; // bit c of part t: the best within c takes it
    std::vector<double> value_, next_;
    std::vector<uint8_t> flags_;  // one part's choices before they are packed into bits
};

// Sets of sums as bits (bit s: the sum s can be reached): adds `shift` to
// every sum in the set and keeps the old ones, in place over `words` words.
void OrShiftedUp(uint64_t* bits, size_t words, int64_t shift);

} // namespace kalomax::optimizer

#endif
