#include "constructive.h"

#include "knapsack.h"
#include "plan_score.h"
#include "tolerances.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kalomax::optimizer {
namespace {

// Items beyond this many are not branched on, only added greedily at the
// end; this bounds the depth of the pattern search.
constexpr size_t kMaxBranchItems = 200;
// Best fit for jobs of up to this many pieces in the first plan, and at most
// this many anywhere.
constexpr int64_t kMaxBestFitPieces = 5000;
constexpr int64_t kMaxBestFitPiecesAtAll = 200000;

// The best-filled bar of `barLength` for the pieces `bounds` allows: the
// shared knapsack with a piece worth its weight (a piece that only limited
// bars can hold worth more than any fill), longest item first, within a node
// limit; then the bar is filled up greedily so that no piece still asked for
// fits into its leftover.
class PatternSearch {
public:
    PatternSearch(const CuttingProblem& problem, double barLength, const std::vector<int64_t>& bounds,
                  const std::vector<char>& critical, int64_t nodeLimit, const SearchControl& control)
        : problem_(problem), barLength_(barLength), bounds_(bounds), nodeLimit_(nodeLimit), control_(control)
    {
        const size_t n = problem.pieceLengths.size();
        const double capacity = barLength + problem.sawThickness;
        for (size_t i = 0; i < n; ++i) {
            const double weight = problem.pieceLengths[i] + problem.sawThickness;
            if (bounds[i] <= 0 || weight > capacity + kFitTolerance)
                continue;
            candidates_.push_back(i);
            if (knapsack_.items.size() < kMaxBranchItems)
                knapsack_.items.push_back({i, weight, weight + (critical[i] ? capacity + 1 : 0), bounds[i]});
        }
    }

    // Returns the pieces (all zero when nothing fits); `forced` >= 0 puts at
    // least one piece of that item on the bar. Sets aborted() on a stop.
    std::vector<int32_t> Run(int forced)
    {
        std::vector<int32_t> start(knapsack_.items.size(), 0);
        for (size_t s = 0; s < start.size(); ++s)
            if (static_cast<int>(knapsack_.items[s].item) == forced)
                start[s] = 1;
        BoundedKnapsack::Limits limits;
        limits.nodes = nodeLimit_;
        limits.tolerance = kSearchValueTolerance;
        aborted_ = !knapsack_.Solve(barLength_ + problem_.sawThickness + kFitTolerance,
                                    BoundedKnapsack::UpperBound::Density, limits, control_, start);
        std::vector<int32_t> best = knapsack_.InItemSpace(knapsack_.best, problem_.pieceLengths.size());
        Complete(best);
        return best;
    }

    bool aborted() const { return aborted_; }

private:
    // Fills what is left of the bar greedily, so no piece still asked for
    // would fit into its leftover.
    void Complete(std::vector<int32_t>& best) const
    {
        double room = barLength_ + problem_.sawThickness;
        for (size_t i = 0; i < best.size(); ++i)
            room -= best[i] * (problem_.pieceLengths[i] + problem_.sawThickness);
        for (size_t i : candidates_) {
            const double weight = problem_.pieceLengths[i] + problem_.sawThickness;
            int64_t more = std::min<int64_t>(bounds_[i] - best[i],
                                             room + kFitTolerance >= weight
                                                 ? static_cast<int64_t>(std::min(
                                                       std::floor((room + kFitTolerance) / weight), 2e9))
                                                 : 0);
            if (more > 0) {
                best[i] += static_cast<int32_t>(more);
                room -= static_cast<double>(more) * weight;
            }
        }
        // Guard against rounding: the bar must pass the same test as the plan check.
        while (PieceCount(best) > 0 && !FitsOnBar(problem_, best, barLength_)) {
            for (size_t i = best.size(); i-- > 0;)
                if (best[i] > 0) {
                    --best[i];
                    break;
                }
        }
    }

    const CuttingProblem& problem_;
    double barLength_;
    const std::vector<int64_t>& bounds_;
    int64_t nodeLimit_;
    const SearchControl& control_;
    std::vector<size_t> candidates_; // items that fit, longest first
    BoundedKnapsack knapsack_;       // over the first kMaxBranchItems of them
    bool aborted_ = false;
};

} // namespace

std::optional<Plan> Recreate(const CuttingProblem& problem, std::vector<int64_t> demand,
                             std::vector<int64_t> available, const RecreateOptions& options,
                             const SearchControl& control)
{
    Noise* noise = options.noise;
    int64_t barsLeft = options.spreadOverBars;
    const size_t n = problem.pieceLengths.size();
    double unlimitedLength = -1;
    for (size_t k = 0; k < problem.kinds.size(); ++k)
        if (IsUnlimited(problem.kinds[k]) && available[k] > 0)
            unlimitedLength = std::max(unlimitedLength, problem.kinds[k].length);
    std::vector<char> critical(n, 0);
    for (size_t i = 0; i < n; ++i)
        critical[i] = problem.pieceLengths[i] > unlimitedLength + kFitTolerance;

    Plan plan;
    auto apply = [&](int32_t kind, const std::vector<int32_t>& pieces) {
        int64_t times = available[kind];
        for (size_t i = 0; i < n; ++i)
            if (pieces[i] > 0)
                times = std::min(times, demand[i] / pieces[i]);
        times = std::max<int64_t>(times, 1);
        for (size_t i = 0; i < n; ++i)
            demand[i] -= pieces[i] * times;
        available[kind] -= times;
        barsLeft -= times;
        plan.push_back(Layout{kind, pieces, times});
    };
    const std::vector<char> none(n, 0);

    for (;;) {
        if (control.StopRequested())
            return std::nullopt;
        // The longest piece still asked for that only limited bars can hold.
        int forced = -1;
        for (size_t i = 0; i < n && forced < 0; ++i)
            if (critical[i] && demand[i] > 0)
                forced = static_cast<int>(i);
        const bool placingCritical = forced >= 0;
        if (!placingCritical && std::all_of(demand.begin(), demand.end(), [](int64_t d) { return d <= 0; }))
            break;

        int32_t bestKind = -1;
        double bestScore = -1;
        std::vector<int32_t> bestPieces;
        for (size_t k = 0; k < problem.kinds.size(); ++k) {
            const double length = problem.kinds[k].length;
            if (available[k] <= 0)
                continue;
            if (placingCritical && problem.pieceLengths[forced] > length + kFitTolerance)
                continue;
            std::vector<int64_t> bounds = demand;
            for (int64_t& b : bounds) {
                b = std::max<int64_t>(b, 0);
                if (options.spreadOverBars > 0 && barsLeft > 1)
                    b = (b + barsLeft - 1) / barsLeft;
            }
            PatternSearch search(problem, length, bounds,
                                 placingCritical && options.preferScarcePieces ? critical : none,
                                 options.nodeLimit, control);
            std::vector<int32_t> pieces = search.Run(placingCritical ? forced : -1);
            if (search.aborted())
                return std::nullopt;
            if (PieceCount(pieces) == 0)
                continue;
            double fill = 0;
            for (size_t i = 0; i < n; ++i)
                fill += pieces[i] * (problem.pieceLengths[i] + problem.sawThickness);
            double score = fill / (length + problem.sawThickness);
            if (noise)
                score *= 1.0 + 0.04 * noise->Unit();
            if (score > bestScore + kValueTolerance) {
                bestScore = score;
                bestKind = static_cast<int32_t>(k);
                bestPieces = std::move(pieces);
            }
        }
        if (bestKind < 0) {
            if (!placingCritical)
                break; // nothing left fits anywhere
            demand[forced] = 0; // no bar left can hold it: it stays uncut
            continue;
        }
        apply(bestKind, bestPieces);
    }
    return plan;
}

void PlaceInLeftovers(const CuttingProblem& problem, Plan& plan, std::vector<int64_t>& pieces)
{
    // Length each layout's bar needs now (0 for a bar without pieces).
    std::vector<double> required;
    for (const Layout& layout : plan)
        required.push_back(RequiredLength(problem, layout.pieces));
    for (size_t i = 0; i < pieces.size(); ++i) {
        const double piece = problem.pieceLengths[i];
        while (pieces[i] > 0) {
            size_t bestLayout = plan.size();
            double bestLeftover = 0;
            for (size_t l = 0; l < plan.size(); ++l) {
                if (plan[l].barCount <= 0)
                    continue;
                const double length = problem.kinds[plan[l].kind].length;
                const double leftover =
                    length - required[l] - piece - (required[l] > 0 ? problem.sawThickness : 0);
                if (leftover < -kFitTolerance)
                    continue;
                if (bestLayout == plan.size() || leftover < bestLeftover) {
                    bestLayout = l;
                    bestLeftover = leftover;
                }
            }
            if (bestLayout == plan.size())
                break;
            std::vector<int32_t> more = plan[bestLayout].pieces;
            ++more[i];
            if (!FitsOnBar(problem, more, problem.kinds[plan[bestLayout].kind].length))
                break; // rounding disagreement: leave it
            const int64_t bars = std::min(plan[bestLayout].barCount, pieces[i]);
            pieces[i] -= bars;
            plan[bestLayout].barCount -= bars;
            const int32_t kind = plan[bestLayout].kind;
            required.push_back(RequiredLength(problem, more));
            plan.push_back(Layout{kind, std::move(more), bars});
        }
    }
    plan.erase(std::remove_if(plan.begin(), plan.end(), [](const Layout& l) { return l.barCount <= 0; }),
               plan.end());
}

void FillLeftovers(const CuttingProblem& problem, Plan& plan)
{
    std::vector<int64_t> uncut = UncutDemand(problem, plan);
    PlaceInLeftovers(problem, plan, uncut);
}

// Moves every bar to the shortest length that holds its pieces, longest
// contents first; this gives the least total bar length for the contents.
// Leaves the plan as it is if the bars do not go round (they always do for a
// valid plan).
void ShortenBars(const CuttingProblem& problem, Plan& plan)
{
    std::vector<std::pair<double, size_t>> order;
    for (size_t l = 0; l < plan.size(); ++l)
        order.push_back({RequiredLength(problem, plan[l].pieces), l});
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int64_t> available(problem.kinds.size());
    for (size_t k = 0; k < available.size(); ++k)
        available[k] = problem.kinds[k].available;
    Plan result;
    for (const auto& [required, l] : order) {
        int64_t rest = plan[l].barCount;
        for (size_t k = 0; k < problem.kinds.size() && rest > 0; ++k) {
            if (available[k] <= 0 || !FitsOnBar(problem, plan[l].pieces, problem.kinds[k].length))
                continue;
            int64_t take = std::min(rest, available[k]);
            result.push_back(Layout{static_cast<int32_t>(k), plan[l].pieces, take});
            available[k] -= take;
            rest -= take;
        }
        if (rest > 0)
            return;
    }
    plan = std::move(result);
}

std::optional<Plan> BestFitDecreasing(const CuttingProblem& problem, const std::vector<int64_t>& demand)
{
    if (TotalDemand(demand) > kMaxBestFitPiecesAtAll)
        return std::nullopt;
    std::vector<int64_t> available(problem.kinds.size());
    for (size_t k = 0; k < available.size(); ++k)
        available[k] = problem.kinds[k].available;
    const size_t n = problem.pieceLengths.size();
    const double kerf = problem.sawThickness;
    Plan plan;
    // Room of each open bar for the next piece and its saw cut, with the
    // bar: the least room that holds a piece is found at once, the bar
    // opened first among equal rooms.
    std::set<std::pair<double, size_t>> byRoom;
    // Items run longest first.
    for (size_t i = 0; i < n; ++i) {
        const double weight = problem.pieceLengths[i] + kerf;
        for (int64_t left = demand[i]; left > 0; --left) {
            auto it = byRoom.lower_bound({weight - kFitTolerance, 0});
            std::optional<std::pair<double, size_t>> chosen;
            if (it != byRoom.end()) {
                chosen = *it;
                std::vector<int32_t> more = plan[it->second].pieces;
                ++more[i];
                if (FitsOnBar(problem, more, problem.kinds[plan[it->second].kind].length))
                    byRoom.erase(it);
                else
                    chosen.reset(); // rounding disagreement: a bar of its own
            }
            if (!chosen) {
                size_t kind = problem.kinds.size();
                for (size_t k = problem.kinds.size(); k-- > 0 && kind == problem.kinds.size();)
                    if (available[k] > 0 && problem.pieceLengths[i] <= problem.kinds[k].length + kFitTolerance)
                        kind = k;
                if (kind == problem.kinds.size())
                    break; // no bar left holds this length
                --available[kind];
                plan.push_back(Layout{static_cast<int32_t>(kind), std::vector<int32_t>(n, 0), 1});
                chosen = {problem.kinds[kind].length + kerf, plan.size() - 1};
            }
            ++plan[chosen->second].pieces[i];
            byRoom.insert({chosen->first - weight, chosen->second});
        }
    }
    return plan;
}

std::optional<Plan> BuildConstructivePlan(const CuttingProblem& problem, const SearchControl& control)
{
    std::vector<int64_t> available(problem.kinds.size());
    for (size_t k = 0; k < available.size(); ++k)
        available[k] = problem.kinds[k].available;
    std::optional<Plan> best;
    PlanScore bestScore;
    // Polishes a starting plan and keeps it when it beats the best so far.
    auto consider = [&](Plan plan) {
        FillLeftovers(problem, plan);
        ShortenBars(problem, plan);
        NormalizePlan(plan);
        const PlanScore score = ScorePlan(problem, plan);
        if (!best || ComparePlanScores(score, bestScore) < 0) {
            best = std::move(plan);
            bestScore = score;
        }
    };
    // Both ways of treating scarce pieces; the better plan is the start.
    for (bool preferScarcePieces : {true, false}) {
        if (best && control.ShouldEnd())
            break;
        RecreateOptions options;
        options.preferScarcePieces = preferScarcePieces;
        std::optional<Plan> plan = Recreate(problem, problem.demand, available, options, control);
        if (!plan)
            return std::nullopt;
        consider(std::move(*plan));
    }
    if (TotalDemand(problem.demand) <= kMaxBestFitPieces && !control.ShouldEnd()) {
        if (control.StopRequested())
            return std::nullopt;
        if (std::optional<Plan> plan = BestFitDecreasing(problem, problem.demand))
            consider(std::move(*plan));
    }
    return best;
}

} // namespace kalomax::optimizer
