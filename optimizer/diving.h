// Integer plans from the LP solution of the master problem over bars of one
// length, where x* is the LP solution of the demand d left:
//
//   round down:  floor(x*_j) bars of each layout j, the rest laid out by best
//                fit or the constructive heuristic;
//   dive:        fix every layout with x*_j >= 1 (floor(x*_j) bars), else
//                round up the layout of best score x*_j^2 f_j^16 (f_j its
//                fill), d -= the pieces fixed, solve the LP of d again,
//                until d = 0;
//   prune:       a branch ends when its bars + ceil(LP bound of d) cannot
//                beat the best plan, or when the pieces of d do not fit in
//                the room the bars left of a better plan offer; a layout
//                whose leftover does not fit in that room is not fixed.
//
// A discrepancy leaves the layout a dive would fix out of the rest of that
// dive and fixes the next one (limited discrepancy search); random dives
// draw the layout by its score. While the best plan is one bar above the
// bound, the exact packing (exact_packing.h) looks for a plan on the bound
// among the bars of least reduced cost.
#ifndef KALOMAX_OPTIMIZER_DIVING_H
#define KALOMAX_OPTIMIZER_DIVING_H

#include "cutting_problem.h"
#include "knapsack_pricing.h"
#include "layout_search.h"
#include "master_problem.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace kalomax::optimizer {

// Limit of the diving: LP solves in all. Each round of discrepancies may
// take about as many as all before, each round of random dives a quarter of
// them, at least kRandomDiveNodes.
inline constexpr int64_t kDiveNodes = 50000;
inline constexpr int64_t kRandomDiveNodes = 300;

// Rounds the master's solution down and lays the rest out.
std::optional<Plan> RoundDown(const CuttingProblem& problem, const MasterProblem& master,
                              const SearchControl& control);

class Diver {
public:
    // `goal`: the bound on the bars; `target`: the bars of the best plan so far.
    Diver(const CuttingProblem& problem, MasterProblem& master, KnapsackPricing& pricing, int64_t goal,
          int64_t target, const SearchControl& control)
        : problem_(problem), master_(master), pricing_(pricing), control_(control), goal_(goal), target_(target)
    {
    }

    // Searches with at most `discrepancies` on a path, within `nodes` more
    // LP solves. Returns the best plan with fewer bars than the target.
    std::optional<Plan> Run(int discrepancies, int64_t nodes);

    // Dives with random choices, within `nodes` more LP solves.
    std::optional<Plan> RandomDives(std::mt19937& random, int64_t nodes);

    // While the best plan is one bar above the bound, looks for a plan on
    // the bound among the bars of least reduced cost at the duals of the
    // whole demand, within `steps`.
    std::optional<Plan> PackExactly(int64_t steps);

    int64_t Nodes() const { return nodes_; }

    // Whether another run with more discrepancies can find something new.
    bool MayGoOn() const { return !aborted_ && limited_ && nodes_ < kDiveNodes && target_ > goal_; }

private:
    struct Node {
        std::vector<int64_t> rest;
        Plan plan;
        int64_t bars = 0;
    };
    // A layout the LP uses, with its score for rounding up.
    struct Candidate {
        double score;
        size_t column;
        double leftover; // the room its pieces leave on a bar
    };

    bool Done() const { return aborted_ || target_ <= goal_; }
    bool Exhausted() const { return Done() || nodes_ >= nodeLimit_; }
    void Record(Node& node);
    void Finish(Node& node);
    double Room(const Node& node) const;
    std::vector<Candidate> Candidates(const std::vector<double>& x, const std::vector<size_t>& tabu, double room) const;
    size_t Draw(const std::vector<Candidate>& candidates) const;
    int64_t Fix(size_t j, double x, Node& node) const;
    void Explore(Node node, int discrepancies, std::vector<size_t> tabu, int level = 0);

    const CuttingProblem& problem_;
    MasterProblem& master_;
    KnapsackPricing& pricing_;
    const SearchControl& control_;
    const int64_t goal_;
    int64_t target_;
    std::optional<Plan> best_;
    int64_t nodes_ = 0, nodeLimit_ = 0;
    bool aborted_ = false;
    bool limited_ = false; // the last run left out candidates for want of discrepancies
    std::mt19937* random_ = nullptr; // set during random dives
};

} // namespace kalomax::optimizer

#endif
