/*
 * Solves the bounded knapsack of one bar in two ways. BoundedKnapsack::Solve builds the tables its
 * bound needs, then Descend recurses depth first over the items, trying the most pieces first and
 * pruning by that bound. It stops on a stop request, at the node limit, or once the best bar
 * reaches the root bound. GridKnapsack::Solve splits each item into binary parts and runs one
 * dynamic-programme row per part, packing each row's take flags into bits. Trace then walks those
 * rows backwards from a capacity, so it needs a successful Solve first. OrShiftedUp widens a set
 * of reachable sums kept as bits.
 */
#include "knapsack.h"

#include "tolerances.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace kalomax::optimizer {
namespace {

// Nodes between two looks at the stop flag and the clock.
constexpr int64_t kNodesPerCheck = 512;
// Parts of the dynamic programme between two looks at the stop flag.
constexpr size_t kPartsPerCheck = 16;

// 64 flags of 0 or 1 as the bits of one word, flag b as bit b.
uint64_t PackFlags(const uint8_t* flags)
{
    uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight flags at a time: the multiplication gathers the lowest bit
        // of each byte into the top byte, byte j as bit j.
        for (int g = 0; g < 8; ++g) {
            uint64_t eight;
            std::memcpy(&eight, flags + 8 * g, sizeof eight);
            word |= ((eight * 0x0102040810204080ull) >> 56) << (8 * g);
        }
    } else {
        // One flag at a time when the bytes are not in little-endian order.
        for (int b = 0; b < 64; ++b)
            word |= static_cast<uint64_t>(flags[b]) << b;
    }
    return word;
}

} // namespace

bool BoundedKnapsack::Solve(double capacity, UpperBound bound, const Limits& limits, const SearchControl& control,
                            const std::vector<int32_t>& start)
{
    // Kept in members because Descend and Bound read them at every node.
    kind_ = bound;
    limits_ = limits;
    control_ = &control;
    const size_t m = items.size();
    current_.assign(m, 0);
    double room = capacity, value = 0;
    // Entries of `start` past the items are ignored. Room and value begin with the pieces already
    // on the bar.
    for (size_t s = 0; s < start.size() && s < m; ++s) {
        current_[s] = start[s];
        room -= start[s] * items[s].weight;
        value += start[s] * items[s].value;
    }
    // Prefix sums of the whole items: counts 2 and 1 with weights 3 and 5 give prefixWeight 0, 6,
    // 11.
    if (kind_ == UpperBound::Fractional) {
        prefixWeight_.assign(m + 1, 0);
        prefixValue_.assign(m + 1, 0);
        for (size_t s = 0; s < m; ++s) {
            const double count = static_cast<double>(items[s].count);
            prefixWeight_[s + 1] = prefixWeight_[s] + count * items[s].weight;
            prefixValue_[s + 1] = prefixValue_[s] + count * items[s].value;
        }
    } else {
        suffixValue_.assign(m + 1, 0);
        suffixDensity_.assign(m + 1, 0);
        // Runs from the back (`s-- > 0` suits the unsigned index). Each position gets the value of
        // all pieces from there on and the highest value per length among them.
        for (size_t s = m; s-- > 0;) {
            suffixValue_[s] = suffixValue_[s + 1] + items[s].value * static_cast<double>(items[s].count);
            suffixDensity_[s] = std::max(suffixDensity_[s + 1], items[s].value / items[s].weight);
        }
    }
    bestValue = value;
    best = current_;
    improving.clear();
    nodes_ = 0;
    aborted_ = false;
    rootBound = value + Bound(0, room);
    Descend(0, room, value);
    // A timeout sets nodes_ to the limit, so the bar counts as exact then only when it meets the
    // root bound.
    exact = !aborted_ && (nodes_ < limits_.nodes || bestValue >= rootBound - limits_.tolerance);
    return !aborted_;
}

double BoundedKnapsack::Bound(size_t s, double room) const
{
    if (kind_ == UpperBound::Density)
        return std::min(suffixValue_[s], room * suffixDensity_[s]);
    return FractionalBound(prefixWeight_, prefixValue_, s, room,
                           [&](size_t t) { return items[t].value / items[t].weight; });
}

void BoundedKnapsack::Descend(size_t s, double room, double value)
{
    // A stop request aborts the search, and Solve then returns false. A passed deadline only
    // exhausts the node budget.
    if (++nodes_ % kNodesPerCheck == 0) {
        if (control_->StopRequested())
            aborted_ = true;
        else if (control_->ShouldEnd())
            nodes_ = limits_.nodes; // out of time: keep the best bar found so far
    }
    // Checked on entry to every node, so each partial bar counts. When `improving` is full, its
    // oldest entry is dropped.
    if (value > bestValue + limits_.tolerance) {
        bestValue = value;
        best = current_;
        if (value > limits_.floor && limits_.keep > 0) {
            if (improving.size() == limits_.keep)
                improving.erase(improving.begin());
            improving.push_back(current_);
        }
    }
    if (s == items.size() || Finished())
        return;
    // Bars that cannot beat the best one or the floor do not matter.
    if (value + Bound(s, room) <= std::max(bestValue, limits_.floor) + limits_.tolerance)
        return;
    const KnapsackItem& item = items[s];
    const int32_t base = current_[s];
    // Pieces still allowed, at most what fits, capped below the int32 range. For example room 10,
    // weight 3, count 5 and 1 already on the bar give min(4, 3) = 3.
    const int64_t most =
        room < item.weight
            ? 0
            : std::min<int64_t>(item.count - base, static_cast<int64_t>(std::min(std::floor(room / item.weight), 2e9)));
    for (int64_t x = most; x >= 0; --x) {
        current_[s] = static_cast<int32_t>(base + x);
        Descend(s + 1, room - static_cast<double>(x) * item.weight, value + static_cast<double>(x) * item.value);
        if (Finished())
            break;
    }
    // Restores this position for the caller's next branch.
    current_[s] = base;
}

std::vector<int32_t> BoundedKnapsack::InItemSpace(const std::vector<int32_t>& byPosition, size_t n) const
{
    std::vector<int32_t> pieces(n, 0);
    // Several positions may map to one item; their pieces add up.
    for (size_t s = 0; s < byPosition.size(); ++s)
        pieces[items[s].item] += byPosition[s];
    return pieces;
}

int GridKnapsack::PartsOf(int64_t count)
{
    // Count 5 gives floor(log2 5) + 1 = 3 parts.
    return count <= 0 ? 0 : static_cast<int>(std::floor(std::log2(static_cast<double>(count)))) + 1;
}

bool GridKnapsack::Solve(const std::vector<std::pair<size_t, int64_t>>& chosen, const std::vector<int64_t>& weights,
                         const std::vector<double>& values, int64_t capacity, const SearchControl& control)
{
    parts_.clear();
    for (const auto& [item, count] : chosen) {
        int64_t left = count;
        // Count 5 splits into parts of 1, 2 and 2 pieces.
        for (int64_t k = 1; left > 0; k *= 2) {
            const int64_t take = std::min(k, left);
            parts_.push_back({item, take, weights[item] * take});
            left -= take;
        }
    }
    // The most value within each capacity, part by part, into a second array
    // (no dependence between capacities: the loop vectorizes); every cell of
    // the work areas is written, so they are kept, not cleared.
    const size_t width = static_cast<size_t>(capacity) + 1;
    // One spare word. flags_ is padded to whole groups of 64, so PackFlags never reads past its
    // end.
    words_ = width / 64 + 1;
    value_.assign(width, 0);
    next_.resize(width);
    flags_.assign(words_ * 64, 0);
    taken_.resize(parts_.size() * words_);
    for (size_t t = 0; t < parts_.size(); ++t) {
        if (t % kPartsPerCheck == 0 && control.StopRequested())
            return false;
        const size_t w = static_cast<size_t>(parts_[t].weight);
        const double p = values[parts_[t].item] * static_cast<double>(parts_[t].copies);
        const double* before = value_.data();
        double* after = next_.data();
        uint8_t* flags = flags_.data();
        // Capacities below the part's weight cannot take it: values are copied and their flags
        // cleared.
        std::copy(before, before + w, after);
        std::fill(flags, flags + w, uint8_t{0});
        for (size_t c = w; c < width; ++c) {
            const double with = before[c - w] + p;
            // A part is taken only when it is better by more than the tolerance, so ties leave it
            // out.
            const bool take = with > before[c] + kProgrammeTolerance;
            after[c] = take ? with : before[c];
            flags[c] = take;
        }
        uint64_t* row = taken_.data() + t * words_;
        for (size_t k = 0; k < words_; ++k)
            row[k] = PackFlags(flags + 64 * k);
        // After the last part, value_ holds the best value within each capacity.
        value_.swap(next_);
    }
    return true;
}

void GridKnapsack::Trace(int64_t c, std::vector<int32_t>& pieces) const
{
    // Parts are undone last first. A set bit means the best within c took that part, so its weight
    // is removed before the earlier parts are checked.
    for (size_t t = parts_.size(); t-- > 0;) {
        const uint64_t* row = taken_.data() + t * words_;
        if (row[static_cast<size_t>(c) / 64] >> (c % 64) & 1) {
            pieces[parts_[t].item] += static_cast<int32_t>(parts_[t].copies);
            c -= parts_[t].weight;
        }
    }
}

void OrShiftedUp(uint64_t* bits, size_t words, int64_t shift)
{
    // A shift of 70 gives one whole word and 6 bits.
    const size_t whole = static_cast<size_t>(shift / 64);
    const int part = static_cast<int>(shift % 64);
    // From the top down, so each word is read before it is written.
    for (size_t w = words; w-- > whole;) {
        // Words below `whole` only keep their old bits.
        uint64_t moved = bits[w - whole] << part;
        if (part != 0 && w > whole)
            moved |= bits[w - whole - 1] >> (64 - part);
        bits[w] |= moved;
    }
}

} // namespace kalomax::optimizer
