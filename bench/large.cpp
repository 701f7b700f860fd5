// bench/large: the optimizer library under load. One type of bar with up to
// 1,000,000 pieces of up to 50,000 distinct lengths, run through the
// library's exports with a short time limit; every run in a process of its
// own, so that the peak memory the system reports is that run's alone.
// Each plan is checked (every piece cut once, every bar within its length
// and its stock) before its figures count.
#include "bench_random.h"
#include "library_driver.h"
#include "optimizer_abi.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace kalomax::bench;
using Clock = std::chrono::steady_clock;

struct Size {
    int32_t lengths = 0;
    int64_t pieces = 0;
};
constexpr Size kSizes[] = {{1000, 20000}, {5000, 100000}, {22700, 300134}, {50000, 1000000}};

constexpr double kDefaultLength = 6000;
constexpr double kSawThickness = 3;
constexpr double kMinReusedLength = 500;
constexpr double kFitSlack = 1e-6;

struct Options {
    uint64_t seed = 1;
    double timeLimit = 5;
    std::string library = KALOMAX_DEMO_LIBRARY;
    std::vector<Size> sizes{std::begin(kSizes), std::end(kSizes)};
};

struct LargeJob {
    std::vector<std::pair<double, int32_t>> items; // distinct lengths, longest first
    std::vector<std::pair<double, int32_t>> stock;
};

// Lengths on a 0.01 mm grid, mostly short as in a workshop; every length gets
// one piece, the rest fall on lengths drawn at random. Stubs of 20 lengths.
LargeJob Generate(uint64_t seed, Size size)
{
    Random random(seed * 0x100000001b3ull + static_cast<uint64_t>(size.lengths) + 7);
    std::set<int64_t> hundredths;
    while (static_cast<int32_t>(hundredths.size()) < size.lengths) {
        const int64_t kind = random.Between(1, 100);
        hundredths.insert(kind <= 60 ? random.Between(15000, 120000)
                          : kind <= 90 ? random.Between(120001, 300000)
                                       : random.Between(300001, 600000));
    }
    LargeJob job;
    for (auto h = hundredths.rbegin(); h != hundredths.rend(); ++h)
        job.items.push_back({static_cast<double>(*h) / 100.0, 1});
    for (int64_t rest = size.pieces - size.lengths; rest > 0; --rest)
        ++job.items[static_cast<size_t>(random.Between(0, size.lengths - 1))].second;
    for (int s = 0; s < 20; ++s)
        job.stock.push_back({10.0 * static_cast<double>(random.Between(60, 580)), static_cast<int32_t>(random.Between(5, 50))});
    job.stock.push_back({kDefaultLength, 100});
    return job;
}

// Serves the job to the library and keeps the layouts it delivers, each as
// the items it cuts (a layout carries a handful of the many lengths).
class LargeBenchJob final : public RecordingJob {
public:
    struct SparseLayout {
        double barLength = 0;
        int32_t barCount = 0;
        std::vector<std::pair<int32_t, int32_t>> pieces; // item, pieces per bar
        bool complete = true;                            // one entry per item delivered
    };
    std::vector<SparseLayout> sparseLayouts;

    LargeBenchJob(const LargeJob& job, bool reuseStubs) : job_(job), reuseStubs_(reuseStubs) {}

    void KX_OPTIMIZER_CALL AddOptimizedResult(int32_t typeIndex, IOptimizedResultSource* source) override
    {
        if (typeIndex != 0 || !source) {
            misuse = true;
            return;
        }
        SparseLayout layout;
        layout.barLength = source->BarLength();
        layout.barCount = source->BarCount();
        const int32_t count = source->ItemCount();
        layout.complete = count == static_cast<int32_t>(job_.items.size());
        for (int32_t i = 0; i < count && layout.complete; ++i)
            if (const int32_t pieces = source->PiecesOfItem(i))
                layout.pieces.push_back({i, pieces});
        sparseLayouts.push_back(std::move(layout));
    }
    int32_t KX_OPTIMIZER_CALL OrderCount() override { return static_cast<int32_t>(job_.items.size()); }
    void KX_OPTIMIZER_CALL ReadOrder(int32_t orderIndex, IOrderTarget* target) override
    {
        if (orderIndex < 0 || static_cast<size_t>(orderIndex) >= job_.items.size() || !target) {
            misuse = true;
            return;
        }
        const auto& [length, quantity] = job_.items[static_cast<size_t>(orderIndex)];
        const std::string identifier = "P" + std::to_string(orderIndex + 1);
        target->SetProfileCode("LARGE");
        target->SetMaterial("AL");
        target->SetColor("");
        target->SetIdentifier(identifier.c_str());
        target->SetLength(length);
        target->SetQuantity(quantity);
        target->SetTypeIndex(0);
    }
    void KX_OPTIMIZER_CALL ReadStockBar(int32_t typeIndex, int32_t stockIndex, double* length,
                                        int32_t* quantity) override
    {
        const bool known = typeIndex == 0 && stockIndex >= 0 && static_cast<size_t>(stockIndex) < job_.stock.size();
        misuse = misuse || !known || !length || !quantity;
        if (length)
            *length = known ? job_.stock[static_cast<size_t>(stockIndex)].first : 0;
        if (quantity)
            *quantity = known ? job_.stock[static_cast<size_t>(stockIndex)].second : 0;
    }
    double KX_OPTIMIZER_CALL DefaultLength(int32_t) override { return kDefaultLength; }
    int32_t KX_OPTIMIZER_CALL StockBarCount(int32_t) override { return static_cast<int32_t>(job_.stock.size()); }
    uint8_t KX_OPTIMIZER_CALL ReuseStubs() override { return reuseStubs_ ? 1 : 0; }
    double KX_OPTIMIZER_CALL MinReusedLength(int32_t) override { return kMinReusedLength; }
    double KX_OPTIMIZER_CALL MaxWasteLength(int32_t) override { return kMinReusedLength / 3; }

private:
    const LargeJob& job_;
    bool reuseStubs_;
};

struct PlanFigures {
    int64_t bars = 0;
    double consumed = 0;
};

// Empty when the plan cuts every piece exactly once on bars that hold them
// and that the stock (or the unlimited new bars) provides; else the fault.
std::string CheckPlan(const LargeJob& job, bool reuseStubs, const LargeBenchJob& plan, PlanFigures& figures)
{
    if (plan.misuse)
        return "the library called the job with a bad index";
    if (plan.items.size() != job.items.size())
        return "items delivered: " + std::to_string(plan.items.size()) + " of " + std::to_string(job.items.size());
    for (size_t i = 0; i < job.items.size(); ++i)
        if (plan.items[i] != job.items[i])
            return "item " + std::to_string(i) + " is not the job's";
    std::map<double, int64_t> barsLeft;
    for (const auto& [length, quantity] : job.stock)
        if (reuseStubs || length == kDefaultLength)
            barsLeft[length] += quantity;
    std::vector<int64_t> cut(job.items.size(), 0);
    for (const auto& layout : plan.sparseLayouts) {
        if (!layout.complete || layout.barCount <= 0 || layout.pieces.empty())
            return "a layout without bars, pieces or an entry per item";
        double length = 0;
        int64_t pieces = 0;
        for (const auto& [item, count] : layout.pieces) {
            if (count < 0)
                return "negative pieces";
            length += count * job.items[static_cast<size_t>(item)].first;
            pieces += count;
            cut[static_cast<size_t>(item)] += static_cast<int64_t>(count) * layout.barCount;
        }
        if (length + static_cast<double>(pieces - 1) * kSawThickness > layout.barLength + kFitSlack)
            return "the pieces and saw cuts are longer than the bar";
        const auto stock = barsLeft.find(layout.barLength);
        if (layout.barLength != kDefaultLength) {
            if (stock == barsLeft.end() || (stock->second -= layout.barCount) < 0)
                return "more bars of " + std::to_string(layout.barLength) + " mm than in stock";
        }
        figures.bars += layout.barCount;
        figures.consumed += layout.barCount * layout.barLength;
    }
    for (size_t i = 0; i < cut.size(); ++i)
        if (cut[i] != job.items[i].second)
            return "item " + std::to_string(i) + ": " + std::to_string(cut[i]) + " pieces cut of " +
                   std::to_string(job.items[i].second);
    return {};
}

// One launch in this process; prints the result line's figures but the memory.
int RunOne(const Options& options, Size size, bool reuseStubs)
{
    std::string error;
    OptimizerLibrary library;
    if (!library.Open(options.library, error)) {
        std::cerr << "large: " << error << "\n";
        return 1;
    }
    SetLibraryTimeLimit(options.timeLimit);
    const LargeJob job = Generate(options.seed, size);
    LargeBenchJob served(job, reuseStubs);
    library.setDelegate(nullptr);
    const Clock::time_point start = Clock::now();
    const int32_t result = library.launch(&served, 3);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    PlanFigures figures;
    const std::string fault =
        result != KX_OPTIMIZER_DONE ? "the library returned " + std::to_string(result) : CheckPlan(job, reuseStubs, served, figures);
    std::printf("%8d %8lld %-5s %7.1f | %8.2f %7.2f | %8lld %12.1f %7zu | %s", size.lengths,
                static_cast<long long>(size.pieces), reuseStubs ? "on" : "off", options.timeLimit, seconds,
                seconds - options.timeLimit, static_cast<long long>(figures.bars), figures.consumed,
                served.sparseLayouts.size(), fault.empty() ? "valid" : ("INVALID: " + fault).c_str());
    std::fflush(stdout);
    return fault.empty() ? 0 : 2;
}

void Usage()
{
    std::cout << "usage: large [--seed N] [--time-limit SECONDS] [--sizes L:P,L:P] [--library PATH]\n"
                 "  --seed        seed of the generated jobs (default 1)\n"
                 "  --time-limit  seconds per launch of the library (default 5)\n"
                 "  --sizes       distinct lengths and pieces of each job (default\n"
                 "                1000:20000,5000:100000,22700:300134,50000:1000000)\n"
                 "  --library     the optimizer library (default: the one built with this program)\n";
}

bool ParseSizes(const std::string& text, std::vector<Size>& sizes)
{
    sizes.clear();
    size_t at = 0;
    while (at < text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        long long lengths = 0, pieces = 0;
        char rest = 0;
        if (std::sscanf(text.substr(at, comma - at).c_str(), "%lld:%lld%c", &lengths, &pieces, &rest) != 2 ||
            lengths <= 0 || lengths > 1000000 || pieces < lengths || pieces > 100000000)
            return false;
        sizes.push_back({static_cast<int32_t>(lengths), pieces});
        at = comma + 1;
    }
    return !sizes.empty();
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--help" || arg == "-h") {
            Usage();
            std::exit(0);
        }
        if (a + 1 >= argc || (arg != "--seed" && arg != "--time-limit" && arg != "--sizes" && arg != "--library")) {
            std::cerr << "large: unknown option or missing value: " << arg << "\n";
            Usage();
            return false;
        }
        const std::string value = argv[++a];
        if (arg == "--library") {
            options.library = value;
        } else if (arg == "--sizes") {
            if (!ParseSizes(value, options.sizes)) {
                std::cerr << "large: bad sizes: " << value << "\n";
                return false;
            }
        } else {
            char* end = nullptr;
            const double number = std::strtod(value.c_str(), &end);
            if (!end || *end != '\0' || !std::isfinite(number) || number <= 0 || number > 1e9) {
                std::cerr << "large: bad value for " << arg << ": " << value << "\n";
                return false;
            }
            if (arg == "--seed")
                options.seed = static_cast<uint64_t>(number);
            else
                options.timeLimit = number;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;
    std::printf("Seed %llu, one type of bar (new bars of %g mm, saw %g mm), time limit %g s per launch.\n",
                static_cast<unsigned long long>(options.seed), kDefaultLength, kSawThickness, options.timeLimit);
    std::printf("%8s %8s %-5s %7s | %8s %7s | %8s %12s %7s | %s\n", "lengths", "pieces", "reuse", "limit", "seconds",
                "over", "bars", "consumed mm", "layouts", "plan");
    int failures = 0;
    for (const Size size : options.sizes) {
        for (const bool reuseStubs : {false, true}) {
            std::fflush(stdout);
            const pid_t child = fork();
            if (child < 0) {
                std::perror("large: fork");
                return 1;
            }
            if (child == 0)
                _exit(RunOne(options, size, reuseStubs));
            int status = 0;
            rusage usage{};
            if (wait4(child, &status, 0, &usage) != child) {
                std::perror("large: wait4");
                return 1;
            }
            const bool ended = WIFEXITED(status);
            if (ended)
                std::printf(" | peak %.0f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
            else
                std::printf("%8d %8lld %-5s: the run was killed by signal %d (peak %.0f MiB)\n", size.lengths,
                            static_cast<long long>(size.pieces), reuseStubs ? "on" : "off",
                            WIFSIGNALED(status) ? WTERMSIG(status) : 0, static_cast<double>(usage.ru_maxrss) / 1024.0);
            failures += !ended || WEXITSTATUS(status) != 0;
        }
    }
    std::printf("seconds: from the launch to the library's return; over: past the limit; peak: the largest\n"
                "resident memory of the run's process (job, library and recorded plan).\n");
    return failures == 0 ? 0 : 1;
}
