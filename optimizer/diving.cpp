#include "diving.h"

#include "bounds.h"
#include "column_generation.h"
#include "constructive.h"
#include "exact_packing.h"
#include "tolerances.h"

#include <algorithm>
#include <cmath>

namespace kalomax::optimizer {
namespace {

// Generation rounds at a node of a dive, with a quick pricing and without.
constexpr int kDiveRoundsQuick = 100;
constexpr int kDiveRounds = 25;
// Levels of a dive (LP solves from its start) where a discrepancy may be spent.
constexpr int kBranchLevels = 100;

// `pieces` trimmed to what `rest` still asks for; a piece no longer asked
// for gives its place to the next shorter one that is (items run longest
// first), as the master's exchange columns assume.
std::vector<int32_t> Trimmed(const std::vector<int32_t>& pieces, const std::vector<int64_t>& rest)
{
    std::vector<int32_t> trimmed(pieces.size(), 0);
    for (size_t i = 0; i < pieces.size(); ++i)
        trimmed[i] = static_cast<int32_t>(std::min<int64_t>(pieces[i], std::max<int64_t>(0, rest[i])));
    size_t next = 0;
    for (size_t i = 0; i < pieces.size(); ++i)
        for (int32_t k = trimmed[i]; k < pieces[i]; ++k) {
            next = std::max(next, i + 1);
            while (next < pieces.size() && trimmed[next] >= rest[next])
                ++next;
            if (next == pieces.size())
                return trimmed;
            ++trimmed[next];
        }
    return trimmed;
}

// Puts `count` bars of `pieces` into the plan, trimmed to what `rest` still
// asks for. Returns the bars added.
int64_t FixColumn(const std::vector<int32_t>& pieces, int64_t count, std::vector<int64_t>& rest, Plan& plan)
{
    int64_t full = count;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i] > 0)
            full = std::min(full, std::max<int64_t>(0, rest[i]) / pieces[i]);
    int64_t added = 0;
    if (full > 0) {
        plan.push_back(Layout{0, pieces, full});
        for (size_t i = 0; i < pieces.size(); ++i)
            rest[i] -= pieces[i] * full;
        added += full;
    }
    for (int64_t c = full; c < count; ++c) {
        std::vector<int32_t> trimmed = Trimmed(pieces, rest);
        if (PieceCount(trimmed) == 0)
            break;
        for (size_t i = 0; i < pieces.size(); ++i)
            rest[i] -= trimmed[i];
        plan.push_back(Layout{0, std::move(trimmed), 1});
        ++added;
    }
    return added;
}

// The better of best fit and the heuristic's constructive plan for the
// pieces in `rest`.
std::optional<Plan> LayOutRest(const CuttingProblem& problem, const std::vector<int64_t>& rest,
                               const SearchControl& control)
{
    std::optional<Plan> plan = BestFitDecreasing(problem, rest);
    CuttingProblem part = problem;
    part.demand = rest;
    for (int64_t& d : part.demand)
        d = std::max<int64_t>(0, d);
    std::optional<Plan> constructed = BuildConstructivePlan(part, control);
    if (constructed && IsValidPlan(part, *constructed) && UncutDemand(part, *constructed) == std::vector<int64_t>(rest.size(), 0) &&
        (!plan || BarCount(*constructed) < BarCount(*plan)))
        plan = std::move(constructed);
    return plan;
}

} // namespace

std::optional<Plan> RoundDown(const CuttingProblem& problem, const MasterProblem& master,
                              const SearchControl& control)
{
    std::vector<int64_t> rest = problem.demand;
    Plan plan;
    for (size_t j = 0; j < master.Columns().size(); ++j) {
        const double x = master.ColumnValue(j);
        if (x >= 1 - kRoundingTolerance)
            FixColumn(master.Columns()[j], static_cast<int64_t>(std::min(std::floor(x + kRoundingTolerance), 4e18)), rest,
                      plan);
    }
    std::optional<Plan> residual = LayOutRest(problem, rest, control);
    if (!residual)
        return std::nullopt;
    plan.insert(plan.end(), residual->begin(), residual->end());
    NormalizePlan(plan);
    return plan;
}

std::optional<Plan> Diver::Run(int discrepancies, int64_t nodes)
{
    nodeLimit_ = std::min(kDiveNodes, nodes_ + nodes);
    limited_ = false;
    Explore(Node{problem_.demand, {}, 0}, discrepancies, {});
    return best_;
}

std::optional<Plan> Diver::RandomDives(std::mt19937& random, int64_t nodes)
{
    random_ = &random;
    nodeLimit_ = std::min(kDiveNodes, nodes_ + nodes);
    while (!Exhausted() && !control_.ShouldEnd())
        Explore(Node{problem_.demand, {}, 0}, 0, {});
    random_ = nullptr;
    return best_;
}

std::optional<Plan> Diver::PackExactly(int64_t steps)
{
    if (Done() || target_ - 1 > goal_)
        return best_;
    master_.SetDemand(problem_.demand);
    const bool quick = pricing_.IsQuick(problem_.demand);
    const GenerationResult lp = Generate(master_, pricing_, problem_.demand, !quick, control_,
                                         quick ? kDiveRoundsQuick : kDiveRounds, false);
    ++nodes_;
    std::vector<double> values = master_.Duals();
    if (lp.stopped || !lp.solved || !pricing_.Solve(values, problem_.demand, kPricingNodes, control_)) {
        aborted_ = true;
        return best_;
    }
    // Scaled by the most any bar carries, the duals are feasible.
    for (double& v : values)
        v /= std::max(1.0, pricing_.upperBound);
    PackingResult packed = PackOnBars(problem_, problem_.demand, goal_, values, steps, control_);
    if (packed.outcome == PackingResult::Outcome::Found) {
        Node node{std::vector<int64_t>(problem_.demand.size(), 0), std::move(packed.plan), 0};
        node.bars = BarCount(node.plan);
        Record(node);
    }
    return best_;
}

void Diver::Record(Node& node)
{
    if (node.bars >= target_)
        return;
    target_ = node.bars;
    NormalizePlan(node.plan);
    best_ = std::move(node.plan);
}

// Lays out what is left without the LP (time is up or the LP asks for
// nothing) and records the plan.
void Diver::Finish(Node& node)
{
    std::optional<Plan> rest = LayOutRest(problem_, node.rest, control_);
    if (!rest)
        return;
    node.bars += BarCount(*rest);
    node.plan.insert(node.plan.end(), rest->begin(), rest->end());
    Record(node);
}

// The room that the bars still to lay out may leave in all in a plan
// better than the best one: the bars of that plan less those fixed, times
// the bar, less the pieces left (with the tolerance of two totals of
// length). Below zero no such plan is left.
double Diver::Room(const Node& node) const
{
    const double capacity = problem_.kinds[0].length + problem_.sawThickness;
    double pieces = 0;
    for (size_t i = 0; i < node.rest.size(); ++i)
        pieces += static_cast<double>(std::max<int64_t>(0, node.rest[i])) * (problem_.pieceLengths[i] + problem_.sawThickness);
    const double bars = static_cast<double>(target_ - 1 - node.bars) * capacity;
    return bars - pieces + LengthTolerance(bars, pieces);
}

// The layouts the LP uses that leave no more than `room`, best to round up
// first: much used, and filling the bar well, as leftovers cannot be made
// good later.
std::vector<Diver::Candidate> Diver::Candidates(const std::vector<double>& x, const std::vector<size_t>& tabu,
                                                double room) const
{
    const double capacity = problem_.kinds[0].length + problem_.sawThickness;
    std::vector<Candidate> scored;
    for (size_t j = 0; j < x.size(); ++j) {
        if (x[j] <= kIntegralityTolerance || std::find(tabu.begin(), tabu.end(), j) != tabu.end())
            continue;
        double fill = 0;
        const std::vector<int32_t>& pieces = master_.Columns()[j];
        for (size_t i = 0; i < pieces.size(); ++i)
            fill += pieces[i] * (problem_.pieceLengths[i] + problem_.sawThickness);
        if (capacity - fill > room)
            continue;
        scored.push_back({x[j] * x[j] * std::pow(std::min(1.0, fill / capacity), 16), j, capacity - fill});
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    return scored;
}

// The candidate a random dive rounds up: drawn by its score.
size_t Diver::Draw(const std::vector<Candidate>& candidates) const
{
    double total = 0;
    for (const Candidate& c : candidates)
        total += c.score;
    double r = std::uniform_real_distribution<double>(0, total)(*random_);
    for (size_t k = 0; k < candidates.size(); ++k) {
        r -= candidates[k].score;
        if (r <= 0 && candidates[k].score > 0)
            return k;
    }
    return 0;
}

// Fixes bars of layout j as the LP solution `x` says: its whole part, at
// least one. Returns the bars added.
int64_t Diver::Fix(size_t j, double x, Node& node) const
{
    const int64_t count = std::max<int64_t>(1, static_cast<int64_t>(std::min(std::floor(x + kIntegralityTolerance), 4e18)));
    const int64_t added = FixColumn(master_.Columns()[j], count, node.rest, node.plan);
    node.bars += added;
    return added;
}

void Diver::Explore(Node node, int discrepancies, std::vector<size_t> tabu, int level)
{
    for (;; ++level) {
        if (Exhausted())
            return;
        if (TotalDemand(node.rest) == 0)
            return Record(node);
        // Pieces too long for the bars left: not even their lengths fit.
        const double room = Room(node);
        if (room < 0)
            return;
        master_.SetDemand(node.rest);
        // The LP solution guides the dive: it is generated to the end
        // where the pricing is quick, else only until its bound is tight.
        const bool quick = pricing_.IsQuick(node.rest);
        const GenerationResult lp =
            Generate(master_, pricing_, node.rest, !quick, control_, quick ? kDiveRoundsQuick : kDiveRounds, false);
        ++nodes_;
        if (lp.stopped || !lp.solved) {
            aborted_ = true;
            return;
        }
        if (node.bars + CeilBound(lp.bound) >= target_)
            return;
        if (control_.ShouldEnd() || lp.value < kRoundingTolerance)
            return Finish(node);
        const size_t columns = master_.Columns().size();
        std::vector<double> x(columns);
        for (size_t j = 0; j < columns; ++j)
            x[j] = master_.ColumnValue(j);
        const std::vector<Candidate> candidates = Candidates(x, tabu, room);
        if (candidates.empty())
            return Finish(node);
        // Discrepancy k leaves the first k candidates out of the rest of
        // the dive and fixes the next one; without one, every layout used
        // at least once is fixed, else the first candidate. A random dive
        // leaves a quarter of those used at least once alone and draws
        // the one to round up.
        const bool branching = level < kBranchLevels && !random_;
        const size_t branches =
            branching ? std::min<size_t>(candidates.size(), static_cast<size_t>(discrepancies) + 1) : 1;
        limited_ = limited_ || (branching && branches < candidates.size());
        auto fixUsed = [&](Node& n) {
            int64_t fixed = 0;
            for (const Candidate& c : candidates)
                if (x[c.column] >= 1 - kIntegralityTolerance && (!random_ || (*random_)() % 4 != 0) &&
                    c.leftover * std::floor(x[c.column] + kIntegralityTolerance) <= Room(n))
                    fixed += Fix(c.column, x[c.column], n);
            if (fixed > 0)
                return fixed;
            const size_t pick = random_ ? Draw(candidates) : 0;
            return Fix(candidates[pick].column, x[candidates[pick].column], n);
        };
        if (branches > 1) {
            Node first = node;
            if (fixUsed(first) > 0)
                Explore(std::move(first), discrepancies, tabu, level + 1);
            for (size_t k = 1; k < branches && !Exhausted(); ++k) {
                tabu.push_back(candidates[k - 1].column);
                Node child = node;
                if (Fix(candidates[k].column, x[candidates[k].column], child) > 0)
                    Explore(std::move(child), discrepancies - static_cast<int>(k), tabu, level + 1);
            }
            return;
        }
        if (fixUsed(node) == 0)
            return Finish(node);
    }
}

} // namespace kalomax::optimizer
