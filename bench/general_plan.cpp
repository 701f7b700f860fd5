/*
 * Turns a generated job into what the library and the bound take, and checks what comes back.
 * ServeJob builds the served job the library is launched on. After the launch, CheckPlan validates
 * the recorded plan and rewrites its layouts as columns whose kinds follow UsableBars and whose
 * counts follow the job's items, the same order BoundProblem gives its kinds and demands, so the
 * bound can start from the plan. FirstFitDecreasing works from the job alone, with the same usable
 * bars and fit slack, as the baseline.
 */
#include "general_plan.h"

#include "plan_validator.h"

#include <algorithm>

namespace kalomax::bench {

namespace {

// The slack the library allows on the sums of lengths.
constexpr double kFitSlack = 1e-7;

} // namespace

// Each order becomes one served order under a common profile code with an empty colour; the whole
// job is served as type 0, its stock unchanged.
test::FakeOptimizer ServeJob(const GeneralJob& job, bool reuseStubs)
{
    test::FakeOptimizer served;
    for (const GeneralOrder& order : job.orders) {
        test::FakeOrder fake;
        fake.identifier = order.identifier;
        fake.length = order.length;
        fake.quantity = order.quantity;
        fake.profileCode = "WORKSHOP";
        fake.color = "";
        served.orders.push_back(std::move(fake));
    }
    // The type takes the default length, the stock, the minimum reused length and the maximum
    // waste length, in that order.
    served.types[0] = test::FakeType{job.defaultLength, job.stock, job.minReusedLength, job.maxWasteLength};
    served.reuseStubs = reuseStubs ? 1 : 0;
    return served;
}

bool CheckPlan(const GeneralJob& job, const test::FakeOptimizer& served, PlanFigures& figures, std::string& error,
               bool keepColumns)
{
    // Reset first, so a failing plan leaves empty figures.
    figures = {};
    const std::vector<std::string> faults = test::ValidatePlan(served, job.sawThickness);
    if (!faults.empty()) {
        error = faults.front();
        // The first fault plus a count of the rest, such as "... (and 2 more)".
        if (faults.size() > 1)
            error += " (and " + std::to_string(faults.size() - 1) + " more)";
        return false;
    }
    const test::PlanFigures plan = test::Figures(served, 0, job.sawThickness);
    // A plan that passes validation but leaves pieces uncut still fails here.
    if (plan.uncutPieces != 0) {
        error = std::to_string(plan.uncutPieces) + " pieces left uncut";
        return false;
    }
    figures.bars = plan.bars;
    figures.consumed = plan.barLength;
    if (keepColumns) {
        // Kinds as UsableBars, items as the job's (both by length).
        const test::RecordedType& type = served.plan.at(0);
        const std::vector<BarSupply> bars = UsableBars(job, served.reuseStubs != 0);
        for (const test::RecordedLayout& layout : type.layouts) {
            // The bar kind is found by exact length, matching the lengths UsableBars gives.
            const auto bar = std::find_if(bars.begin(), bars.end(),
                                          [&](const BarSupply& b) { return b.length == layout.barLength; });
            // One count per job item, in the job's order; the layout's own item indices are mapped
            // through their lengths.
            std::vector<int32_t> dense(job.items.size(), 0);
            for (const auto& [item, count] : layout.pieces) {
                const double length = type.items[static_cast<size_t>(item)].length;
                const auto at = std::find_if(job.items.begin(), job.items.end(),
                                             [&](const auto& i) { return i.first == length; });
                dense[static_cast<size_t>(at - job.items.begin())] = count;
            }
            figures.columns.push_back({static_cast<int32_t>(bar - bars.begin()), std::move(dense), layout.barCount});
        }
    }
    return true;
}

PlanFigures FirstFitDecreasing(const GeneralJob& job, bool reuseStubs)
{
    // A copy, so stock quantities can be used up here without touching the job.
    std::vector<BarSupply> bars = UsableBars(job, reuseStubs);
    struct OpenBar {
        double length, used; // used: pieces plus a saw cut after each
    };
    std::vector<OpenBar> open;
    PlanFigures figures;
    for (const auto& [length, quantity] : job.items)
        for (int32_t q = 0; q < quantity; ++q) {
            // The binding is captured under a name of its own: Clang before 16 cannot capture bindings.
            auto fits = [piece = length](const OpenBar& bar) { return bar.used + piece <= bar.length + kFitSlack; };
            auto first = std::find_if(open.begin(), open.end(), fits);
            if (first != open.end()) {
                first->used += length + job.sawThickness;
                continue;
            }
            // Ascending lengths: the first that holds the piece and is left.
            auto shortest = std::find_if(bars.begin(), bars.end(), [piece = length](const BarSupply& b) {
                // Exhausted stock (0) is skipped; unlimited bars (-1) are never decremented.
                return b.available != 0 && piece <= b.length + kFitSlack;
            });
            if (shortest == bars.end())
                continue; // longer than every bar: never generated
            if (shortest->available > 0)
                --shortest->available;
            open.push_back({shortest->length, length + job.sawThickness});
            ++figures.bars;
            // The whole bar length counts as consumed, however much of it is used.
            figures.consumed += shortest->length;
        }
    return figures;
}

optimizer::CuttingProblem BoundProblem(const GeneralJob& job, bool reuseStubs)
{
    optimizer::CuttingProblem problem;
    for (const auto& [length, quantity] : job.items) {
        problem.pieceLengths.push_back(length);
        problem.demand.push_back(quantity);
    }
    for (const BarSupply& bar : UsableBars(job, reuseStubs))
        problem.kinds.push_back({bar.length, bar.available < 0 ? optimizer::kUnlimited : bar.available, 0});
    problem.sawThickness = job.sawThickness;
    return problem;
}

} // namespace kalomax::bench
