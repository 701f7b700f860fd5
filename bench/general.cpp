// bench/general: runs the optimizer library on generated workshop-like jobs
// (several stock lengths in limited quantities plus unlimited new bars, saw
// thickness, reuse stubs on and off) and compares the bar length each plan
// consumes with a lower bound from linear programming and with first-fit
// decreasing.
//
// The jobs come from a seed (general_jobs.h); the library is loaded and
// driven through its exports like the program does, and each plan is
// checked here before it counts.
#include "consumed_length_bound.h"
#include "pattern_mip.h"
#include "general_jobs.h"
#include "general_plan.h"
#include "library_driver.h"
#include "optimizer_abi.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace kalomax::bench;
using Clock = std::chrono::steady_clock;

// How long the bound's column generation may take per job; it ends much
// sooner on every job of the benchmark.
constexpr int kBoundSeconds = 60;
// Layouts the exact reference may list: ten times the library's; its other
// limits are its time.
constexpr int64_t kReferenceColumns = 200000;

// The command-line settings, with the values used when a flag is absent: only = -1 runs every job,
// exact = 0 leaves the exact reference off, and timeLimit is handed to OpenLibrary as the seconds
// of each launch.
struct Options {
    uint64_t seed = 1;
    int jobs = 30;
    int only = -1;    // >= 0: only this job
    double exact = 0; // > 0: seconds of the exact reference per job with stubs
    double timeLimit = 10;
    std::string library = KALOMAX_DEMO_LIBRARY;
    bool list = false;
};

// Printed on standard output, both for --help (then the program exits 0) and after an unknown
// option.
void Usage()
{
    std::cout << "usage: general [--seed N] [--jobs N] [--job N] [--time-limit SECONDS] [--exact SECONDS]\n"
                 "               [--library PATH] [--list]\n"
                 "  --seed        seed of the generated jobs (default 1)\n"
                 "  --jobs        jobs, spread evenly over the size classes (default 30)\n"
                 "  --job         only job N of them (from 0)\n"
                 "  --time-limit  seconds per launch of the library (default 10)\n"
                 "  --exact       the exact reference for every job with stubs, given SECONDS each\n"
                 "  --library     the optimizer library (default: the one built with this program)\n"
                 "  --list        one line per job and reuse setting on the standard error\n";
}

// Walks argv once; --help and --list take no value, and every other known flag consumes the next
// argument. Returns false on an unknown flag, a missing value or a bad number, and main then exits
// with 2.
bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--help" || arg == "-h") {
            Usage();
            std::exit(0);
        }
        if (arg == "--list") {
            options.list = true;
            continue;
        }
        // Unknown flags are rejected before a value is consumed, so a typo never swallows the
        // argument after it.
        if (arg != "--seed" && arg != "--jobs" && arg != "--job" && arg != "--time-limit" && arg != "--exact" &&
            arg != "--library") {
            std::cerr << "general: unknown option " << arg << "\n";
            Usage();
            return false;
        }
        // A known flag as the last argument has no value to read.
        if (a + 1 >= argc) {
            std::cerr << "general: " << arg << " needs a value\n";
            return false;
        }
        const char* text = argv[++a];
        if (arg == "--library") {
            options.library = text;
            continue;
        }
        // The number rules: strtod must consume the whole text, and the result must be finite, not
        // negative and at most 1e15. Zero is allowed only for --job, and fractions only for
        // --time-limit and --exact. For example "--jobs 2.5" and "--seed 0" fail, while
        // "--time-limit 0.5" passes.
        char* end = nullptr;
        const double number = std::strtod(text, &end);
        const bool whole = number == std::floor(number);
        if (!end || *end != '\0' || !std::isfinite(number) || number < 0 || (number == 0 && arg != "--job") ||
            (arg != "--time-limit" && arg != "--exact" && !whole) ||
            number > 1e15) {
            std::cerr << "general: bad value for " << arg << ": " << text << "\n";
            return false;
        }
        // --jobs and --job are capped at 1e6 before the int cast so the cast stays in range; a
        // seed up to 1e15 fits in uint64_t.
        if (arg == "--seed")
            options.seed = static_cast<uint64_t>(number);
        else if (arg == "--jobs")
            options.jobs = static_cast<int>(std::min(number, 1e6));
        else if (arg == "--job")
            options.only = static_cast<int>(std::min(number, 1e6));
        else if (arg == "--exact")
            options.exact = number;
        else
            options.timeLimit = number;
    }
    return true;
}

// The figures of one launch for one job and one reuse setting. main files them by size class and
// reuse, and PrintRow and PrintExactRow summarise them. An invalid outcome carries only seconds
// and the first-fit figures.
struct Outcome {
    bool valid = false;
    double consumed = 0, bound = 0;
    bool boundConverged = false;
    int64_t bars = 0, ffdBars = 0;
    double ffdConsumed = 0;
    bool libraryProven = false; // the library's own bound (bars, or consumed length) is met
    bool aboveReuseOff = false; // with reuse stubs: more bar length than the plan without
    double seconds = 0;
    // The exact reference, when it ran.
    bool exactRun = false;
    bool exactProven = false; // its best plan is proven optimal
    double exactBest = 0;     // the bar length of its best plan (the library's when it found none better)
    double exactSeconds = 0;
};

// Tolerance on every comparison of lengths, so sums that differ only by floating rounding count as
// equal.
constexpr double kLengthSlack = 1e-6;

// The total number of pieces of the job (the sum of the item quantities), shown in the --list
// line.
int PieceCount(const GeneralJob& job)
{
    int pieces = 0;
    for (const auto& item : job.items)
        pieces += item.second;
    return pieces;
}

// Column widths match the format in PrintRow, so headings line up with the figures.
void PrintHeader()
{
    std::printf("%-8s %-5s %4s | %8s %8s %6s %7s | %8s %5s | %5s %5s %5s | %8s %7s\n", "lengths", "reuse", "jobs",
                "mean gap", "max gap", "=bound", "lp open", "bars/FFD", ">FFD", "bad", "lib=", ">off", "median s", "max s");
}

// One summary line for a size class and reuse setting. Invalid outcomes count only in "bad" and in
// the times; every average is over the valid ones.
void PrintRow(const std::string& lengths, bool reuseOn, const std::vector<Outcome>& outcomes)
{
    size_t valid = 0, meets = 0, open = 0, worse = 0, bad = 0, proven = 0, aboveOff = 0;
    double gapSum = 0, gapMax = 0, barRatio = 0;
    std::vector<double> times;
    for (const Outcome& o : outcomes) {
        times.push_back(o.seconds);
        if (!o.valid) {
            ++bad;
            continue;
        }
        ++valid;
        // Gap in per cent of the bound: consumed 12600 against a bound of 12000 gives 5%. A zero
        // bound gives a gap of 0 rather than a division by zero.
        const double gap = o.bound > 0 ? 100.0 * (o.consumed - o.bound) / o.bound : 0;
        gapSum += gap;
        gapMax = std::max(gapMax, gap);
        // Plans within the slack of the bound count as meeting it.
        meets += o.consumed <= o.bound + kLengthSlack;
        open += !o.boundConverged;
        worse += o.consumed > o.ffdConsumed + kLengthSlack;
        // Bars in per cent of first-fit's; 9 bars against 10 adds 90. The max with 1 guards a job
        // where first-fit used no bars.
        barRatio += 100.0 * static_cast<double>(o.bars) / static_cast<double>(std::max<int64_t>(1, o.ffdBars));
        proven += o.libraryProven;
        aboveOff += o.aboveReuseOff;
    }
    // n is at least 1, so a row with no valid outcome prints zeros instead of NaN.
    const double n = static_cast<double>(std::max<size_t>(1, valid));
    // The reuse-on/off comparison exists only for reuse-on rows; reuse-off rows print "-".
    const std::string above = reuseOn ? std::to_string(aboveOff) : "-";
    // Times are the median and maximum of the launch seconds; the maximum is 0 for an empty row.
    std::printf("%-8s %-5s %4zu | %7.2f%% %7.2f%% %5.0f%% %7zu | %7.1f%% %5zu | %5zu %4.0f%% %5s | %8.3f %7.2f\n",
                lengths.c_str(), reuseOn ? "on" : "off", outcomes.size(), gapSum / n, gapMax,
                100.0 * static_cast<double>(meets) / n, open, barRatio / n, worse, bad,
                100.0 * static_cast<double>(proven) / n, above.c_str(), Median(times),
                times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()));
}

// The plans with stubs against the exact reference.
void PrintExactRow(const std::string& lengths, const std::vector<Outcome>& outcomes)
{
    // Only valid outcomes for which the reference ran are counted.
    size_t run = 0, proven = 0, equal = 0, above = 0, libraryProven = 0;
    double aboveSum = 0, aboveMax = 0;
    std::vector<double> times;
    for (const Outcome& o : outcomes) {
        if (!o.valid || !o.exactRun)
            continue;
        ++run;
        times.push_back(o.exactSeconds);
        // exactBest is never above the library's consumed length, so this gap is never negative.
        // It measures how far the library's plan lies above the best plan known.
        const double gap = 100.0 * (o.consumed - o.exactBest) / o.exactBest;
        aboveSum += gap;
        aboveMax = std::max(aboveMax, gap);
        libraryProven += o.libraryProven;
        // Equal and above are counted only where the optimum is proven; otherwise exactBest is
        // just the best plan found.
        if (o.exactProven) {
            ++proven;
            equal += o.consumed <= o.exactBest + kLengthSlack;
            above += o.consumed > o.exactBest + kLengthSlack;
        }
    }
    // At least 1, as in PrintRow, so an empty row divides safely.
    const double n = static_cast<double>(std::max<size_t>(1, run));
    std::printf("%-8s %4zu | %6zu %6zu %6zu %6zu | %9.3f%% %8.3f%% | %8.2f %7.2f\n", lengths.c_str(), run, proven, equal,
                above, libraryProven, aboveSum / n, aboveMax, Median(times),
                times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()));
}

} // namespace

// Exit codes: 2 for bad options, 1 when the library does not open or any job fails a check, else
// 0.
int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;
    // The time limit is applied when the library is opened, once for every launch.
    const std::unique_ptr<COptimizerLibrary> library = OpenLibrary("general", options.library, options.timeLimit);
    if (!library)
        return 1;

    std::printf("Seed %llu, %d jobs, time limit %.3g s per launch.\n", static_cast<unsigned long long>(options.seed),
                options.jobs, options.timeLimit);
    PrintHeader();
    // Flushed so the header shows before the first, possibly long, job.
    std::fflush(stdout);

    // [size class][reuse stubs]
    std::vector<Outcome> outcomes[kSizeClassCount][2];
    // Set to 1 by an invalid plan, a missing bound or a bound above the plan. Warnings about
    // first-fit or reuse leave it unchanged.
    int status = 0;
    // GenerateJob depends only on the seed and the number, so with --job the single job is the
    // same job as in a full run.
    for (int number = 0; number < options.jobs; ++number) {
        if (options.only >= 0 && number != options.only)
            continue;
        const GeneralJob job = GenerateJob(options.seed, number);
        // Reuse on comes first: index 0 is on and 1 is off, in every outcomes pair and in all[].
        for (const bool reuse : {true, false}) {
            const std::string name = "seed " + std::to_string(options.seed) + " job " + std::to_string(number) +
                                     (reuse ? " reuse on" : " reuse off");
            // A fresh served job for each launch, in which the library's plan is recorded.
            auto served = ServeJob(job, reuse);
            library->setDelegate(nullptr);
            // The clock covers only the launch, not the checks or bounds.
            const Clock::time_point start = Clock::now();
            const int32_t result = library->launch(&served, job.sawThickness);
            Outcome outcome;
            outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();

            PlanFigures plan;
            // This message stands if the launch does not report done; CheckPlan replaces it when
            // the plan fails its check.
            std::string error = "the launch returned " + std::to_string(result);
            // Short-circuit: the plan is checked only after a successful launch.
            outcome.valid = result == KX_OPTIMIZER_DONE && CheckPlan(job, served, plan, error);
            // First-fit is computed before the validity branch, so even invalid outcomes carry its
            // figures.
            const PlanFigures ffd = FirstFitDecreasing(job, reuse);
            outcome.ffdBars = ffd.bars;
            outcome.ffdConsumed = ffd.consumed;
            if (!outcome.valid) {
                std::cerr << "general: " << name << ": invalid plan: " << error << "\n";
                status = 1;
                // Invalid outcomes are still stored, so they appear in "bad" and in the times.
                outcomes[job.sizeClass][reuse ? 0 : 1].push_back(outcome);
                continue;
            }
            outcome.bars = plan.bars;
            outcome.consumed = plan.consumed;
            // Both exports may be absent (null); -1 then marks the bound as unknown.
            const int32_t libraryBars = library->lowerBound ? library->lowerBound(0) : -1;
            const double libraryLength = library->lowerBoundLength ? library->lowerBoundLength(0) : -1;
            // The library proves its own plan when either of its bounds is met: bars at most its
            // bar bound, or consumed length within the slack of its length bound.
            outcome.libraryProven = (libraryBars >= 0 && plan.bars <= libraryBars) ||
                                    (libraryLength >= 0 && plan.consumed <= libraryLength + kLengthSlack);

            const std::vector<BarSupply> bars = UsableBars(job, reuse);
            // Never set, so the bound and reference searches end only on their deadlines.
            const std::atomic<bool> noStop{false};
            const kalomax::optimizer::SearchControl boundTime(
                noStop, kalomax::optimizer::SearchClock::now() + std::chrono::seconds(kBoundSeconds));
            // Column generation starts from the plan's own layouts, which CheckPlan kept by
            // default.
            const kalomax::optimizer::ConsumedLengthBound bound =
                kalomax::optimizer::BoundConsumedLength(BoundProblem(job, reuse), plan.columns, boundTime);
            // The outcome is still recorded with whatever the bound returned, but the run fails.
            if (!bound.known) {
                std::cerr << "general: " << name << ": no bound (lengths off the grid or the LP failed)\n";
                status = 1;
            }
            outcome.bound = bound.bound;
            outcome.boundConverged = bound.converged;
            // One length of bar: the library's bar bound is a length bound too.
            if (libraryBars >= 0 && bars.size() == 1)
                outcome.bound = std::max(outcome.bound, libraryBars * job.defaultLength);
            // A lower bound above a valid plan cannot hold. For example, a bar bound of 3 with
            // 6000 mm bars gives 18000, which a plan consuming 17400 would contradict.
            if (outcome.bound > plan.consumed + kLengthSlack) {
                std::fprintf(stderr, "general: %s: bound %.1f above the plan's %.1f\n", name.c_str(), outcome.bound,
                             plan.consumed);
                status = 1;
            }
            // Appended to the --list line; empty when the reference did not run.
            std::string exactText;
            // The reference needs the known bound and runs only with reuse on.
            if (reuse && options.exact > 0 && bound.known) {
                // The same MIP as the library's, given minutes and more layouts, from the library's plan.
                const Clock::time_point exactStart = Clock::now();
                // The seconds given as a double become a SearchClock deadline.
                const kalomax::optimizer::SearchControl exactTime(
                    noStop, kalomax::optimizer::SearchClock::now() +
                                std::chrono::duration_cast<kalomax::optimizer::SearchClock::duration>(
                                    std::chrono::duration<double>(options.exact)));
                kalomax::optimizer::PatternMipLimits limits;
                limits.maxColumns = kReferenceColumns;
                // 300 is the most distinct lengths any size class generates.
                limits.maxLengths = 300;
                limits.searchWork = 1e12;
                limits.proofWork = 1e12;
                limits.branchNodes = 1000000;
                limits.leafNodes = 5000;
                const kalomax::optimizer::PatternMipResult exact = kalomax::optimizer::SearchPatternMip(
                    BoundProblem(job, reuse), plan.columns, bound, limits, exactTime);
                outcome.exactRun = true;
                outcome.exactSeconds = std::chrono::duration<double>(Clock::now() - exactStart).count();
                outcome.exactProven = exact.optimal;
                // The library's plan is the fallback; a reference plan replaces it only when it
                // consumes less.
                outcome.exactBest = plan.consumed;
                if (exact.plan) {
                    double consumed = 0;
                    // Each layout's bar count times its kind's length. Kinds index the UsableBars
                    // order, which BoundProblem's kinds share. For example, 3 layouts on 6000 and
                    // 2 on 2400 give 22800.
                    for (const kalomax::optimizer::Layout& layout : *exact.plan)
                        consumed += static_cast<double>(layout.barCount) * bars[static_cast<size_t>(layout.kind)].length;
                    outcome.exactBest = std::min(consumed, plan.consumed);
                }
                // snprintf truncates rather than overflowing the 128 bytes.
                char text[128];
                // "open, all layouts" means the search listed every layout but proved nothing.
                std::snprintf(text, sizeof text, "; exact %.1f (%s, %lld layouts), %.1f s", outcome.exactBest,
                              exact.optimal ? "proven" : exact.exhaustive ? "open, all layouts" : "open",
                              static_cast<long long>(exact.columns), outcome.exactSeconds);
                exactText = text;
            }
            // One diagnostic line per job and setting, on standard error.
            if (options.list)
                std::fprintf(stderr,
                             "%s: %zu lengths, %d pieces, bar %g, saw %g, %zu usable lengths: consumed %.1f, bound %.1f "
                             "(LP %.1f, %d rounds%s), FFD %.1f; bars %lld, FFD %lld; %.3f s%s\n",
                             name.c_str(), job.items.size(), PieceCount(job), job.defaultLength, job.sawThickness,
                             bars.size(), plan.consumed, outcome.bound, bound.lpBound, bound.rounds,
                             bound.converged ? "" : ", open", ffd.consumed, static_cast<long long>(plan.bars),
                             static_cast<long long>(ffd.bars), outcome.seconds, exactText.c_str());
            // Only a warning: the exit status is left unchanged.
            if (plan.consumed > ffd.consumed + kLengthSlack)
                std::fprintf(stderr, "general: %s: consumes %.1f, first-fit decreasing %.1f\n", name.c_str(),
                             plan.consumed, ffd.consumed);
            outcomes[job.sizeClass][reuse ? 0 : 1].push_back(outcome);
        }
        // The plan without stubs is also a plan with them: it should never consume less.
        Outcome& on = outcomes[job.sizeClass][0].back();
        const Outcome& off = outcomes[job.sizeClass][1].back();
        // Checked only when both plans are valid; it flags the outcome for ">off" and warns,
        // without failing the run.
        if (on.valid && off.valid && on.consumed > off.consumed + kLengthSlack) {
            on.aboveReuseOff = true;
            std::fprintf(stderr, "general: seed %llu job %d: reuse on consumes %.1f, reuse off %.1f\n",
                         static_cast<unsigned long long>(options.seed), number, on.consumed, off.consumed);
        }
    }
    // Totals over the size classes: [0] reuse on, [1] reuse off.
    std::vector<Outcome> all[2];
    for (int c = 0; c < kSizeClassCount; ++c)
        for (int r = 0; r < 2; ++r) {
            // Row labels are the class's range of distinct lengths, such as "5-20".
            const std::string lengths = std::to_string(kSizeClasses[c].minLengths) + "-" +
                                        std::to_string(kSizeClasses[c].maxLengths);
            PrintRow(lengths, r == 0, outcomes[c][r]);
            all[r].insert(all[r].end(), outcomes[c][r].begin(), outcomes[c][r].end());
        }
    PrintRow("all", true, all[0]);
    PrintRow("all", false, all[1]);
    // The reference table appears only if at least one job ran the reference.
    const bool exactRan = std::any_of(all[0].begin(), all[0].end(), [](const Outcome& o) { return o.exactRun; });
    std::printf("lengths: distinct piece lengths per job; gap: bar length consumed above our LP bound, in %% of the\n"
                "bound; =bound: plans that meet it; lp open: jobs whose bound's column generation did not finish;\n"
                "bars/FFD: bars used in %% of first-fit decreasing's; >FFD: plans consuming more bar length than it;\n"
                "bad: invalid plans; lib=: plans the library itself proves optimal; >off: plans with reuse stubs\n"
                "consuming more bar length than the plan of the same job without; times: one launch.\n");
    if (exactRan) {
        std::printf("\nExact reference, reuse stubs on: the library's exact search from its plan, %.3g s and up to %lld\n"
                    "layouts a job.\n",
                    options.exact, static_cast<long long>(kReferenceColumns));
        std::printf("%-8s %4s | %6s %6s %6s %6s | %10s %9s | %8s %7s\n", "lengths", "jobs", "proven", "=opt", ">opt",
                    "lib=", "mean above", "max above", "median s", "max s");
        // The reference ran only with reuse on, so only index 0 is summarised.
        for (int c = 0; c < kSizeClassCount; ++c)
            PrintExactRow(std::to_string(kSizeClasses[c].minLengths) + "-" + std::to_string(kSizeClasses[c].maxLengths),
                          outcomes[c][0]);
        PrintExactRow("all", all[0]);
        std::printf("proven: jobs whose optimum the reference proved; =opt, >opt: plans of the library equal to that\n"
                    "optimum, above it; lib=: plans the library proved optimal itself; above: bar length consumed above\n"
                    "the reference's best plan (proven or not), in %% of it; times: the reference's.\n");
    }
    return status;
}
