// bench/optimality: runs the optimizer library on one-dimensional
// cutting-stock instances and compares its plans with the best known
// solutions and with first-fit decreasing.
//
// Every instance becomes one type of bar: new bars of the capacity as
// default length, no stock, no saw cut, every leftover waste. The library is
// loaded and driven through its three exports like the program does; each
// plan is checked here before it counts.
#include "bounds.h"
#include "cutting_problem.h"
#include "layout_search.h"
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
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using kalomax::bench::Median;
using kalomax::bench::OrderName;
using kalomax::bench::CheckPlan;
using kalomax::bench::GeneralJob;
using kalomax::bench::PlanFigures;
using kalomax::bench::ServeJob;

// One cutting-stock instance as read from its text file; capacity is the bar length, and bestBars
// comes from optima.tsv rather than from the file.
struct Instance {
    std::string set, name;
    int64_t capacity = 0;
    // ReadInstance sorts these longest first and rejects any length that appears twice, so each
    // length becomes exactly one order.
    std::vector<std::pair<int64_t, int64_t>> items; // length, demand; longest first
    int64_t bestBars = 0;
};

struct Options {
    fs::path instances = "../shared/bench/instances";
    std::vector<std::string> sets; // empty: every set in the folder
    double timeLimit = 10;
    size_t sample = 0; // 0: every instance
    std::vector<std::string> names; // empty: every instance of the sets
    std::string library = KALOMAX_DEMO_LIBRARY;
    bool listMisses = false;
    bool list = false;
};

void Usage()
{
    std::cout << "usage: optimality [--instances DIR] [--sets a,b,...] [--time-limit SECONDS]\n"
                 "                  [--sample N] [--names a,b,...] [--library PATH] [--misses] [--list]\n"
                 "  --instances   folder with one sub-folder per set (default ../shared/bench/instances)\n"
                 "  --sets        sets to run, comma separated (default: all)\n"
                 "  --time-limit  seconds per instance (default 10)\n"
                 "  --sample      N instances per set, evenly spread over the names (default: all)\n"
                 "  --names       only the instances of these names (default: all)\n"
                 "  --library     the optimizer library (default: the one built with this program)\n"
                 "  --misses      list every instance whose plan is above the best known\n"
                 "  --list        one line per instance on the standard error\n";
}

// Walks argv once: flags without values set a bool, options with values take the next argument
// through the value lambda, and the first bad option stops with false after a message.
bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        // Advances a past the value it returns, so the loop's own ++a then lands on the next
        // option; it returns nullptr when the option is the last argument.
        auto value = [&]() -> const char* { return a + 1 < argc ? argv[++a] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            Usage();
            std::exit(0);
        } else if (arg == "--misses") {
            options.listMisses = true;
        } else if (arg == "--list") {
            options.list = true;
        } else if (arg == "--instances" || arg == "--sets" || arg == "--time-limit" || arg == "--sample" ||
                   arg == "--names" || arg == "--library") {
            const char* text = value();
            if (!text) {
                std::cerr << "optimality: " << arg << " needs a value\n";
                return false;
            }
            if (arg == "--instances") {
                options.instances = text;
            } else if (arg == "--library") {
                options.library = text;
            } else if (arg == "--sets" || arg == "--names") {
                std::vector<std::string>& list = arg == "--sets" ? options.sets : options.names;
                std::stringstream text_list(text);
                // Empty entries, as in a,,b or a trailing comma, are dropped, and a repeated
                // option appends to the same list.
                for (std::string entry; std::getline(text_list, entry, ',');)
                    if (!entry.empty())
                        list.push_back(entry);
            } else {
                char* end = nullptr;
                const double number = std::strtod(text, &end);
                // Zero passes for --sample, where it means every instance, but not for
                // --time-limit; a fractional sample is truncated, so 2.7 becomes 2.
                if (!end || *end != '\0' || !std::isfinite(number) || number < 0 ||
                    (arg == "--time-limit" && number <= 0)) {
                    std::cerr << "optimality: bad value for " << arg << ": " << text << "\n";
                    return false;
                }
                if (arg == "--time-limit")
                    options.timeLimit = number;
                else
                    options.sample = static_cast<size_t>(number);
            }
        } else {
            std::cerr << "optimality: unknown option " << arg << "\n";
            Usage();
            return false;
        }
    }
    return true;
}

// Reads `<capacity>` then `<length> <demand>` pairs; false on anything else.
bool ReadInstance(const fs::path& file, Instance& instance, std::string& error)
{
    std::ifstream in(file);
    if (!in) {
        error = "cannot open";
        return false;
    }
    // The first token must be a positive capacity, and every item length checked below is bounded
    // by it.
    if (!(in >> instance.capacity) || instance.capacity <= 0) {
        error = "bad capacity";
        return false;
    }
    int64_t length = 0, demand = 0;
    // Reads pairs until extraction fails; a length with no demand after it fails the inner read
    // and counts as a bad line.
    while (in >> length) {
        // A demand above 1000000000 is refused so that it still fits the int32_t that AsJob casts
        // it to.
        if (!(in >> demand) || length <= 0 || length > instance.capacity || demand <= 0 || demand > 1000000000) {
            error = "bad item line";
            return false;
        }
        instance.items.push_back({length, demand});
    }
    // The loop above ends either at the end of the file or on a token that is not a number; only
    // the first counts as success, and a file holding just a capacity is refused.
    if (!in.eof() || instance.items.empty()) {
        error = instance.items.empty() ? "no items" : "stray text";
        return false;
    }
    // Sorting first puts equal lengths side by side, so one pass over neighbours finds any repeat;
    // for example, 40 50 40 sorts to 50 40 40 and fails at index 2.
    std::sort(instance.items.begin(), instance.items.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 1; i < instance.items.size(); ++i)
        if (instance.items[i].first == instance.items[i - 1].first) {
            error = "repeated length";
            return false;
        }
    return true;
}

// name -> best known bars, from the set's optima.tsv.
std::map<std::string, int64_t> ReadOptima(const fs::path& file)
{
    std::map<std::string, int64_t> optima;
    std::ifstream in(file);
    std::string line;
    // The first line is skipped whatever it holds; a missing file yields an empty map, which main
    // then treats as a set with no instances.
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, '\t');)
            fields.push_back(field);
        // Rows with fewer than five tab-separated fields are ignored; the best known bars come
        // from the fifth field, and a non-numeric value there reads as 0. A repeated name keeps
        // its last row.
        if (fields.size() >= 5)
            optima[fields[0]] = std::strtoll(fields[4].c_str(), nullptr, 10);
    }
    return optima;
}

// The instance as a workshop job: one order per length, bars of the capacity
// bought without limit, no stock, no stub worth keeping.
GeneralJob AsJob(const Instance& instance)
{
    GeneralJob job;
    job.defaultLength = static_cast<double>(instance.capacity);
    // Set to the capacity so that, as in the instances, every leftover counts as waste; the saw
    // thickness of 0 is given later, at launch.
    job.minReusedLength = static_cast<double>(instance.capacity);
    for (size_t i = 0; i < instance.items.size(); ++i) {
        const double length = static_cast<double>(instance.items[i].first);
        const auto demand = static_cast<int32_t>(instance.items[i].second);
        job.items.push_back({length, demand});
        // Orders are numbered from 0 in the longest-first order of the items.
        job.orders.push_back({OrderName('I', i), length, demand});
    }
    return job;
}

// Our own bound on the bars, by the engine's column generation, for a
// library that does not report the bound of its run.
int64_t OwnBound(const Instance& instance, double seconds)
{
    using namespace kalomax::optimizer;
    // Builds the same instance directly for the engine's bound, without the library: one kind of
    // bar of the capacity, in unlimited number.
    CuttingProblem problem;
    for (const auto& [length, demand] : instance.items) {
        problem.pieceLengths.push_back(static_cast<double>(length));
        problem.demand.push_back(demand);
    }
    problem.kinds.push_back(BarKind{static_cast<double>(instance.capacity), kUnlimited, 0});
    problem.minReusedLength = static_cast<double>(instance.capacity);
    // Nothing ever sets stop, so only the deadline, seconds from now, ends the bound's search.
    std::atomic<bool> stop{false};
    const SearchControl control(stop, SearchClock::now() + std::chrono::duration_cast<SearchClock::duration>(
                                                               std::chrono::duration<double>(seconds)));
    return ComputeLowerBound(problem, control).bars;
}

// The figures of one instance. bars stays -1 when the library gave no plan or the plan failed the
// check, and PrintRow reads -1 as an invalid plan.
struct Outcome {
    std::string name;
    int64_t best = 0, bars = -1, ffd = 0, bound = 0;
    double seconds = 0, ffdSeconds = 0;
};

struct Row {
    std::string set;
    std::vector<Outcome> outcomes;
};

void PrintRow(const std::string& set, const std::vector<Outcome>& outcomes)
{
    size_t n = outcomes.size(), equal = 0, proven = 0, ffdEqual = 0, invalid = 0, worse = 0;
    double gap = 0, ffdGap = 0;
    std::vector<double> times, ffdTimes;
    for (const Outcome& o : outcomes) {
        // Invalid runs are left out of every library figure except the times, while the first-fit
        // figures count every instance.
        if (o.bars < 0) {
            ++invalid;
        } else {
            equal += o.bars == o.best;
            // bound is a lower bound on the bars, so a plan at or below it is proven optimal.
            proven += o.bars <= o.bound;
            gap += static_cast<double>(o.bars - o.best);
            worse += o.bars > o.ffd;
        }
        ffdEqual += o.ffd == o.best;
        ffdGap += static_cast<double>(o.ffd - o.best);
        times.push_back(o.seconds);
        ffdTimes.push_back(o.ffdSeconds);
    }
    // Shares and mean gaps divide by the number of valid runs, floored at 1, so a row of only
    // invalid plans prints zeros; for example, 10 instances with 2 invalid and 6 equal to the best
    // give 75.0%.
    const double valid = static_cast<double>(std::max<size_t>(1, n - invalid));
    auto share = [&](size_t count, double of) { return 100.0 * static_cast<double>(count) / of; };
    std::printf("%-13s %5zu | %6.1f%% %7.3f %6.1f%% %8.3f %7.2f %5zu %5zu | %6.1f%% %7.3f %8.4f %7.4f\n",
                set.c_str(), n, share(equal, valid), gap / valid, share(proven, valid), Median(times),
                times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()), worse, invalid,
                share(ffdEqual, static_cast<double>(std::max<size_t>(1, n))), ffdGap / static_cast<double>(std::max<size_t>(1, n)),
                Median(ffdTimes), ffdTimes.empty() ? 0.0 : *std::max_element(ffdTimes.begin(), ffdTimes.end()));
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;

    // The time limit is set once here and applies to the launch of every instance.
    const std::unique_ptr<COptimizerLibrary> library =
        kalomax::bench::OpenLibrary("optimality", options.library, options.timeLimit);
    if (!library)
        return 1;

    std::error_code ec;
    // Only sub-folders holding optima.tsv count as sets; ec keeps a missing folder from throwing
    // and leaves the list empty for the check below.
    if (options.sets.empty()) {
        for (const fs::directory_entry& entry : fs::directory_iterator(options.instances, ec))
            if (entry.is_directory() && fs::exists(entry.path() / "optima.tsv"))
                options.sets.push_back(entry.path().filename().string());
        std::sort(options.sets.begin(), options.sets.end());
    }
    if (options.sets.empty()) {
        std::cerr << "optimality: no sets in " << options.instances << "\n";
        return 1;
    }

    std::printf("Time limit %.3g s per instance, %s instances per set.\n", options.timeLimit,
                options.sample ? std::to_string(options.sample).c_str() : "all");
    std::printf("%-13s %5s | %-56s | %s\n", "", "", "optimizer library", "first-fit decreasing");
    std::printf("%-13s %5s | %7s %7s %7s %8s %7s %5s %5s | %7s %7s %8s %7s\n", "set", "inst", "=best", "gap",
                "proven", "median s", "max s", ">FFD", "bad", "=best", "gap", "median s", "max s");
    std::fflush(stdout);

    std::vector<Outcome> all;
    std::vector<std::string> misses;
    int status = 0;
    for (const std::string& set : options.sets) {
        const fs::path folder = options.instances / set;
        const std::map<std::string, int64_t> optima = ReadOptima(folder / "optima.tsv");
        std::vector<std::string> names;
        // Instances come from optima.tsv in its sorted name order, keeping only those with a
        // matching .txt file, so optima.at below always finds the name.
        for (const auto& [name, best] : optima)
            if (fs::exists(folder / (name + ".txt")) &&
                (options.names.empty() ||
                 std::find(options.names.begin(), options.names.end(), name) != options.names.end()))
                names.push_back(name);
        // With --names, a set that holds none of them is skipped silently; without --names, an
        // empty set is an error.
        if (names.empty() && !options.names.empty())
            continue; // none of the names asked for is in this set
        if (names.empty()) {
            std::cerr << "optimality: no instances in " << folder << "\n";
            status = 1;
            continue;
        }
        // Picks sample names spread evenly from the first one; for example, 10 names with --sample
        // 3 pick indices 0, 3 and 6.
        if (options.sample > 0 && options.sample < names.size()) {
            std::vector<std::string> picked;
            for (size_t k = 0; k < options.sample; ++k)
                picked.push_back(names[k * names.size() / options.sample]);
            names = std::move(picked);
        }
        std::vector<Outcome> outcomes;
        for (const std::string& name : names) {
            Instance instance;
            instance.set = set;
            instance.name = name;
            instance.bestBars = optima.at(name);
            std::string error;
            if (!ReadInstance(folder / (name + ".txt"), instance, error)) {
                std::cerr << "optimality: " << set << "/" << name << ": " << error << "\n";
                status = 1;
                continue;
            }
            Outcome outcome;
            outcome.name = set + "/" + name;
            outcome.best = instance.bestBars;

            const GeneralJob job = AsJob(instance);
            // The same job drives the library, the plan check and first-fit decreasing, so all
            // three work on identical orders.
            auto served = ServeJob(job, false);
            library->setDelegate(nullptr);
            const Clock::time_point start = Clock::now();
            // A saw thickness of 0 matches instances that have no cut loss.
            const int32_t result = library->launch(&served, 0.0);
            outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            PlanFigures plan;
            error = "the launch returned " + std::to_string(result);
            // A plan counts only if the launch finished and CheckPlan accepts it; otherwise bars
            // becomes -1 and the message in error is reported.
            outcome.bars = result == KX_OPTIMIZER_DONE && CheckPlan(job, served, plan, error, false) ? plan.bars : -1;
            if (outcome.bars < 0) {
                std::cerr << "optimality: " << outcome.name << ": invalid plan: " << error << "\n";
                status = 1;
            }

            const Clock::time_point ffdStart = Clock::now();
            // Timed on its own, so the first-fit columns compare speed as well as bars.
            outcome.ffd = kalomax::bench::FirstFitDecreasing(job, false).bars;
            outcome.ffdSeconds = std::chrono::duration<double>(Clock::now() - ffdStart).count();
            // The bound the run proved, where the library tells it.
            const int32_t proved = library->lowerBound && result == KX_OPTIMIZER_DONE ? library->lowerBound(0) : -1;
            // Without a proved bound, OwnBound runs for up to the full time limit again, so such
            // instances can take about twice as long.
            outcome.bound = proved >= 0 ? proved : OwnBound(instance, options.timeLimit);
            // No lower bound can exceed the bars of a known solution, so a higher bound shows that
            // it and optima.tsv disagree.
            if (outcome.bound > outcome.best) {
                std::cerr << "optimality: " << outcome.name << ": bound " << outcome.bound
                          << " above the best known " << outcome.best << "\n";
                status = 1;
            }
            if (options.list)
                std::fprintf(stderr, "%s: %lld bars, best known %lld, bound %lld, FFD %lld; %.3f s\n",
                             outcome.name.c_str(), static_cast<long long>(outcome.bars),
                             static_cast<long long>(outcome.best), static_cast<long long>(outcome.bound),
                             static_cast<long long>(outcome.ffd), outcome.seconds);
            // Invalid plans, whose bars are -1, are listed among the misses too.
            if (outcome.bars != outcome.best)
                misses.push_back(outcome.name + ": " + std::to_string(outcome.bars) + " bars, best known " +
                                 std::to_string(outcome.best) + ", our bound " + std::to_string(outcome.bound) +
                                 ", FFD " + std::to_string(outcome.ffd) + ", " +
                                 std::to_string(outcome.seconds) + " s");
            outcomes.push_back(outcome);
        }
        PrintRow(set, outcomes);
        std::fflush(stdout);
        // Collected so that the final "all" row summarises every instance of every set.
        all.insert(all.end(), outcomes.begin(), outcomes.end());
    }
    PrintRow("all", all);
    std::printf("=best: bars equal to the best known; gap: mean bars above it; proven: bars equal to our own\n"
                "lower bound; >FFD: instances with more bars than first-fit decreasing; bad: invalid plans.\n");
    if (options.listMisses) {
        std::printf("\n%zu instances above the best known:\n", misses.size());
        for (const std::string& miss : misses)
            std::printf("  %s\n", miss.c_str());
    }
    // Returns 1 when any instance was unreadable or invalid, when a bound exceeded the best known,
    // or when a set had no instances; bad options already returned 2.
    return status;
}
