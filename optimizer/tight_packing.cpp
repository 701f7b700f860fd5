#include "tight_packing.h"

#include "exact_packing.h"
#include "knapsack_pricing.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace kalomax::optimizer {
namespace {

// Nodes of one attempt, besides one per long piece.
constexpr int64_t kAttemptNodes = 3000;
// Completions of three pieces tried after those of fewer, attempt by
// attempt (0: only when there are none of fewer); from the fifth attempt
// on the same again with ties drawn at random.
constexpr size_t kThrees[] = {20, 0, 5, 100};
constexpr int kPlainAttempts = 4;
// Steps of the exact packing of the short pieces left, and of the
// enumeration of completions of four pieces.
constexpr int64_t kRestSteps = 50000;
constexpr int64_t kFourSteps = 2000000;
// Long pieces at most (the recursion goes one level per long piece).
constexpr int64_t kMaxAnchors = 5000;
// Steps of the enumeration of completions between two looks at the stop
// flag and the clock (a node looks at them every time).
constexpr int64_t kStepsPerCheck = 1 << 16;
// Bars without a long piece at most: this many, or one in 32.
constexpr int64_t kFewBarsForShort = 2;
// Descend's answer when a plan is found.
constexpr int64_t kFound = -2;

} // namespace

TightPacking::TightPacking(const CuttingProblem& problem, int64_t bars) : problem_(problem), random_(0x7d1e5eedu)
{
    const BarGrid grid = GridOf(problem);
    if (grid.capacity <= 0 || bars <= 0)
        return;
    capacity_ = grid.capacity;
    int64_t room = bars * capacity_;
    int64_t shortest = capacity_ + 1, anchors = 0;
    for (size_t i = 0; i < problem.demand.size(); ++i) {
        const int64_t d = problem.demand[i], w = grid.weights[i];
        if (d <= 0)
            continue;
        if (w > capacity_)
            return;
        room -= d * w;
        shortest = std::min(shortest, w);
        if (2 * w > capacity_) {
            anchorItem_.push_back(i);
            anchorWeight_.push_back(w);
            anchorLeft_.push_back(d);
            anchors += d;
        } else {
            shortItem_.push_back(i);
            shortWeight_.push_back(w);
            shortLeft_.push_back(d);
        }
    }
    barsForShort_ = bars - anchors;
    if (room < 0 || room >= shortest || barsForShort_ < 0 ||
        barsForShort_ > std::max<int64_t>(kFewBarsForShort, bars / 32) || anchors > kMaxAnchors)
        return;
    applies_ = true;
    // Short types longest first (ties keep the item order).
    std::vector<size_t> order(shortItem_.size());
    for (size_t t = 0; t < order.size(); ++t)
        order[t] = t;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return shortWeight_[a] > shortWeight_[b]; });
    std::vector<size_t> items;
    std::vector<int64_t> weights, left;
    for (size_t t : order) {
        items.push_back(shortItem_[t]);
        weights.push_back(shortWeight_[t]);
        left.push_back(shortLeft_[t]);
    }
    shortItem_ = std::move(items);
    shortWeight_ = std::move(weights);
    shortLeft_ = std::move(left);
    for (size_t t = 0; t < anchorItem_.size(); ++t)
        anchorKey_.push_back(random_());
    for (size_t t = 0; t < shortItem_.size(); ++t)
        shortKey_.push_back(random_());
    room_ = room;
    const double barCapacity = problem.kinds[0].length + problem.sawThickness;
    for (size_t i = 0; i < problem.demand.size(); ++i)
        shares_.push_back((problem.pieceLengths[i] + problem.sawThickness) / barCapacity);
}

size_t TightPacking::FirstAtMost(size_t from, int64_t weight) const
{
    return static_cast<size_t>(std::lower_bound(shortWeight_.begin() + static_cast<std::ptrdiff_t>(from),
                                                shortWeight_.end(), weight, std::greater<>()) -
                               shortWeight_.begin());
}

std::optional<Plan> TightPacking::Search(int64_t work, const SearchControl& control)
{
    if (!applies_)
        return std::nullopt;
    const int64_t end = work_ + work;
    control_ = &control;
    stopped_ = stopped_ || control.StopRequested();
    while (work_ < end && !stopped_) {
        const size_t policy = static_cast<size_t>(attempt_) % std::size(kThrees);
        threes_ = kThrees[policy];
        drawTies_ = attempt_ >= kPlainAttempts;
        random_.seed(0x7d1e5eedu + static_cast<uint64_t>(attempt_));
        ++attempt_;
        attemptEnd_ = nodes_ + kAttemptNodes + static_cast<int64_t>(anchorLeft_.size());
        failed_.clear();
        plan_.clear();
        workEnd_ = INT64_MAX;
        decisions_.clear();
        if (Descend(room_, 0) == kFound) {
            Plan plan = std::move(plan_);
            NormalizePlan(plan);
            return plan;
        }
    }
    return std::nullopt;
}

// The completions of `need` grid steps by short pieces of types `from`..
// with `pieces` pieces, leaving at most `room`, into `out` (at most `most`).
void TightPacking::Complete(int64_t need, int64_t room, size_t from, size_t pieces, Completion& part, size_t most,
                            std::vector<Completion>& out)
{
    const size_t types = shortWeight_.size();
    // Types by falling weight: those of weight <= need first.
    size_t t = FirstAtMost(from, need);
    if (pieces == 1) {
        for (; t < types && shortWeight_[t] >= need - room && out.size() < most; ++t, ++work_)
            if (shortLeft_[t] > 0) {
                part.push_back(t);
                out.push_back(part);
                part.pop_back();
            }
        return;
    }
    for (; t < types && out.size() < most && work_ < workEnd_ && !stopped_; ++t) {
        if (++work_ % kStepsPerCheck == 0)
            stopped_ = stopped_ || control_->ShouldEnd();
        const int64_t w = shortWeight_[t];
        // The pieces still to add are no longer than this one.
        if (w * static_cast<int64_t>(pieces) < need - room)
            break;
        if (shortLeft_[t] == 0)
            continue;
        --shortLeft_[t];
        part.push_back(t);
        Complete(need - w, room, t, pieces - 1, part, most, out);
        part.pop_back();
        ++shortLeft_[t];
    }
}

// Completions of as many pieces as those from `first` on, by their shortest
// piece, longest first: the short pieces, the easiest to place, are kept for
// later.
void TightPacking::KeepShortPieces(std::vector<Completion>& options, size_t first) const
{
    std::stable_sort(options.begin() + static_cast<std::ptrdiff_t>(first), options.end(),
                     [&](const Completion& a, const Completion& b) { return a.back() < b.back(); });
}

// The completions of `need` by one or two short pieces leaving at most
// `room`, counted up to `most`.
size_t TightPacking::CountShort(int64_t need, int64_t room, size_t most)
{
    const size_t types = shortWeight_.size();
    size_t count = 0;
    const size_t first = FirstAtMost(0, need);
    for (size_t t = first; t < types && shortWeight_[t] >= need - room && count < most; ++t, ++work_)
        count += shortLeft_[t] > 0 ? 1 : 0;
    // Two pieces, the first the longer one: it takes at least half.
    for (size_t a = first; a < types && 2 * shortWeight_[a] >= need - room && count < most; ++a) {
        ++work_;
        if (shortLeft_[a] == 0)
            continue;
        const int64_t rest = need - shortWeight_[a];
        for (size_t b = FirstAtMost(a, rest); b < types && shortWeight_[b] >= rest - room && count < most; ++b, ++work_)
            count += shortLeft_[b] > (b == a ? 1 : 0) ? 1 : 0;
    }
    return count;
}

void TightPacking::Take(size_t anchor, const Completion& completion, int sign)
{
    anchorLeft_[anchor] += sign;
    state_ += static_cast<uint64_t>(sign) * anchorKey_[anchor];
    for (size_t t : completion) {
        shortLeft_[t] += sign;
        state_ += static_cast<uint64_t>(sign) * shortKey_[t];
    }
}

int64_t TightPacking::Descend(int64_t room, int64_t depth)
{
    ++work_;
    ++nodes_;
    stopped_ = stopped_ || control_->ShouldEnd();
    if (Finished())
        return -1;
    // The long piece with the fewest completions of one or two pieces.
    constexpr size_t kNone = SIZE_MAX;
    size_t pick = kNone, fewest = kNone;
    for (size_t a = 0; a < anchorLeft_.size(); ++a) {
        if (anchorLeft_[a] == 0)
            continue;
        const size_t bound = fewest == kNone ? kNone : fewest + 1;
        size_t count = CountShort(capacity_ - anchorWeight_[a], room, bound);
        if (count == 0)
            count = kNone - 1; // last: only longer completions are left
        if (count < fewest || (drawTies_ && count == fewest && random_() % 2 == 0)) {
            fewest = count;
            pick = a;
        }
    }
    if (pick == kNone)
        return PackRest(room) ? kFound : depth - 1;
    if (failed_.count(state_) > 0)
        return depth - 1;
    const int64_t need = capacity_ - anchorWeight_[pick];
    std::vector<Completion> options;
    Completion part;
    Complete(need, room, 0, 1, part, SIZE_MAX, options);
    const size_t ones = options.size();
    Complete(need, room, 0, 2, part, SIZE_MAX, options);
    KeepShortPieces(options, ones);
    const size_t few = options.size();
    if (threes_ > 0 || few == 0) {
        Complete(need, room, 0, 3, part, few == 0 ? SIZE_MAX : few + threes_, options);
        KeepShortPieces(options, few);
    }
    if (options.empty()) {
        workEnd_ = work_ + kFourSteps;
        Complete(need, room, 0, 4, part, SIZE_MAX, options);
        workEnd_ = INT64_MAX;
        KeepShortPieces(options, 0);
    }
    if (options.empty())
        return Culprit(pick, room, depth);
    for (const Completion& completion : options) {
        int64_t used = anchorWeight_[pick];
        std::vector<int32_t> pieces(problem_.demand.size(), 0);
        pieces[anchorItem_[pick]] = 1;
        for (size_t t : completion) {
            used += shortWeight_[t];
            ++pieces[shortItem_[t]];
        }
        Take(pick, completion, -1);
        plan_.push_back(Layout{0, std::move(pieces), 1});
        decisions_.push_back(completion);
        const int64_t back = Descend(room - (capacity_ - used), depth + 1);
        if (back == kFound)
            return kFound;
        decisions_.pop_back();
        plan_.pop_back();
        Take(pick, completion, 1);
        if (Finished())
            return -1;
        if (back < depth)
            return back;
    }
    failed_.insert(state_);
    return Culprit(pick, room, depth);
}

// The long piece `pick` at `depth` finds no completion, or none that leads
// to a plan: the deepest decision above whose short pieces would give it
// one (alone, or with one or two short pieces left) is where the search goes
// back to; the decisions below it are no cause. Without one, the decision
// just above.
int64_t TightPacking::Culprit(size_t pick, int64_t room, int64_t depth)
{
    const int64_t need = capacity_ - anchorWeight_[pick];
    auto anyLeft = [&](int64_t low, int64_t high) {
        for (size_t t = FirstAtMost(0, high); t < shortWeight_.size() && shortWeight_[t] >= low; ++t, ++work_)
            if (shortLeft_[t] > 0)
                return true;
        return false;
    };
    // A completion with the piece of type p: alone, with one piece, or with two.
    auto completes = [&](size_t p) {
        const int64_t rest = need - shortWeight_[p];
        if (rest < 0)
            return false;
        if (rest <= room || anyLeft(rest - room, rest))
            return true;
        for (size_t q = 0; q < shortWeight_.size(); ++q, ++work_)
            if (shortLeft_[q] > 0 && shortWeight_[q] <= rest && anyLeft(rest - shortWeight_[q] - room, rest - shortWeight_[q]))
                return true;
        return false;
    };
    for (int64_t d = depth - 1; d >= 0; --d) {
        const Completion& taken = decisions_[static_cast<size_t>(d)];
        for (size_t t : taken)
            ++shortLeft_[t];
        const bool cause = std::any_of(taken.begin(), taken.end(), completes);
        for (size_t t : taken)
            --shortLeft_[t];
        if (cause)
            return d;
    }
    return depth - 1;
}

// The short pieces left on the bars without a long piece.
bool TightPacking::PackRest(int64_t room)
{
    std::vector<int64_t> rest(problem_.demand.size(), 0);
    int64_t pieces = 0;
    for (size_t t = 0; t < shortItem_.size(); ++t) {
        rest[shortItem_[t]] = shortLeft_[t];
        pieces += shortLeft_[t];
    }
    if (pieces == 0)
        return true;
    if (barsForShort_ == 0 || room < 0)
        return false;
    work_ += kRestSteps;
    PackingResult packed = PackOnBars(problem_, rest, barsForShort_, shares_, kRestSteps, *control_);
    if (packed.outcome != PackingResult::Outcome::Found)
        return false;
    plan_.insert(plan_.end(), packed.plan.begin(), packed.plan.end());
    return true;
}

} // namespace kalomax::optimizer
