// The exact packing on a given number of bars: layouts it finds cut every
// piece on at most those bars, and it tells a proven failure from one for
// want of steps or time.
#include "exact_packing.h"
#include "test_jobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <random>

namespace kalomax::test {
namespace {

using namespace std::chrono_literals;
using optimizer::CuttingProblem;
using optimizer::PackingResult;
using Outcome = PackingResult::Outcome;

// Each piece's share of a bar: values no bar carries more than 1 of.
std::vector<double> Shares(const CuttingProblem& problem)
{
    std::vector<double> values;
    for (double length : problem.pieceLengths)
        values.push_back((length + problem.sawThickness) / (problem.kinds[0].length + problem.sawThickness));
    return values;
}

PackingResult Pack(const CuttingProblem& problem, int64_t bars, int64_t steps = 1000000, bool stop = false)
{
    const std::atomic<bool> stopFlag{stop};
    const optimizer::SearchControl control(stopFlag, optimizer::SearchClock::now() + 5s);
    return optimizer::PackOnBars(problem, problem.demand, bars, Shares(problem), steps, control);
}

struct PackingCase {
    const char* name;
    CuttingProblem problem;
    int64_t bars;
    Outcome outcome;
};

void PrintTo(const PackingCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExactPacking : public testing::TestWithParam<PackingCase> {};

TEST_P(ExactPacking, FindsALayoutOrProvesThereIsNone)
{
    const PackingCase& c = GetParam();
    const PackingResult result = Pack(c.problem, c.bars);
    ASSERT_EQ(result.outcome, c.outcome);
    if (c.outcome != Outcome::Found)
        return;
    EXPECT_LE(static_cast<int64_t>(result.plan.size()), c.bars);
    std::vector<int64_t> cut(c.problem.demand.size(), 0);
    for (const optimizer::Layout& bar : result.plan) {
        EXPECT_EQ(bar.barCount, 1);
        EXPECT_TRUE(optimizer::FitsOnBar(c.problem, bar.pieces, c.problem.kinds[0].length));
        for (size_t i = 0; i < cut.size(); ++i)
            cut[i] += bar.pieces[i];
    }
    EXPECT_EQ(cut, c.problem.demand);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactPacking,
    testing::Values(
        // Longest first fills the first bar with 49 + 49 and needs three bars.
        PackingCase{"BeatsLongestFirst", OneLength(100, {{49, 2}, {34, 2}, {17, 2}}), 2, Outcome::Found},
        PackingCase{"SeveralPiecesOfAnItemOnABar", OneLength(100, {{50, 4}, {25, 4}}), 3, Outcome::Found},
        // 497.5 + 5 + 497.5: the saw cut between two pieces only.
        PackingCase{"SawCutsBetweenPieces", OneLength(1000, {{497.5, 2}}, 5), 1, Outcome::Found},
        PackingCase{"MoreBarsThanNeeded", OneLength(100, {{60, 1}, {30, 2}}), 3, Outcome::Found},
        // The lengths would fit on two bars, but no two of the pieces on one.
        PackingCase{"PiecesAboveHalfOnABarEach", OneLength(100, {{60, 3}}), 2, Outcome::Impossible},
        PackingCase{"LongerThanTheBars", OneLength(100, {{60, 4}, {30, 1}}), 2, Outcome::Impossible},
        PackingCase{"PieceLongerThanABar", OneLength(100, {{120, 1}}), 5, Outcome::Undecided},
        PackingCase{"NothingToLayOut", OneLength(100, {{60, 0}}), 0, Outcome::Found}),
    [](const testing::TestParamInfo<PackingCase>& info) { return std::string(info.param.name); });

// The fewest bars of `length` that hold the pieces (one entry per piece),
// by trying every bar for every piece.
int64_t FewestBars(const std::vector<double>& pieces, double length, double saw)
{
    std::vector<double> used; // per bar: its pieces and a saw cut after each
    int64_t best = static_cast<int64_t>(pieces.size());
    auto place = [&](auto&& self, size_t p) -> void {
        if (static_cast<int64_t>(used.size()) >= best)
            return;
        if (p == pieces.size()) {
            best = static_cast<int64_t>(used.size());
            return;
        }
        for (size_t b = 0; b < used.size(); ++b)
            if (used[b] + pieces[p] <= length + 1e-9) {
                used[b] += pieces[p] + saw;
                self(self, p + 1);
                used[b] -= pieces[p] + saw;
            }
        used.push_back(pieces[p] + saw);
        self(self, p + 1);
        used.pop_back();
    };
    place(place, 0);
    return best;
}

// Small random jobs on a grid, with and without saw cuts: a layout on the
// fewest bars is found, and none on one bar less.
TEST(ExactPackingRandom, MatchesAnExhaustiveSearch)
{
    std::mt19937 random(11);
    for (int job = 0; job < 200; ++job) {
        const double saw = job % 3 == 0 ? 2 : 0;
        const double length = 100;
        std::map<double, int64_t, std::greater<>> counts;
        std::vector<double> pieces;
        const int n = 3 + static_cast<int>(random() % 6);
        for (int p = 0; p < n; ++p) {
            const double piece = 5 + static_cast<double>(random() % 19) * 5;
            pieces.push_back(piece);
            ++counts[piece];
        }
        std::sort(pieces.begin(), pieces.end(), std::greater<>());
        std::vector<std::pair<double, int64_t>> items(counts.begin(), counts.end());
        const CuttingProblem problem = OneLength(length, items, saw);
        const int64_t fewest = FewestBars(pieces, length, saw);
        SCOPED_TRACE("job " + std::to_string(job));
        const PackingResult found = Pack(problem, fewest);
        ASSERT_EQ(found.outcome, Outcome::Found);
        EXPECT_LE(optimizer::BarCount(found.plan), fewest);
        EXPECT_EQ(optimizer::UncutDemand(problem, found.plan), std::vector<int64_t>(items.size(), 0));
        for (const optimizer::Layout& bar : found.plan)
            EXPECT_TRUE(optimizer::FitsOnBar(problem, bar.pieces, length));
        EXPECT_EQ(Pack(problem, fewest - 1).outcome, Outcome::Impossible);
    }
}

TEST(ExactPackingLimits, UndecidedWithoutStepsOrAfterAStop)
{
    const CuttingProblem problem = OneLength(100, {{49, 2}, {34, 2}, {17, 2}});
    EXPECT_EQ(Pack(problem, 2, 3).outcome, Outcome::Undecided);
    EXPECT_EQ(Pack(problem, 2, 1000000, true).outcome, Outcome::Undecided);
}

} // namespace
} // namespace kalomax::test
