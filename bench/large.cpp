// bench/large: the optimizer library under load. One type of bar with up to
// 1,000,000 pieces of up to 50,000 distinct lengths, run through the
// library's exports with a short time limit; every run in a process of its
// own, so that the peak memory the system reports is that run's alone.
// Each plan is checked (every piece cut once, every bar within its length
// and its stock) before its figures count. With --cli the same jobs go
// through kalomax-cli instead, written as data folders, so that the figures
// are the program's: reading the job, the library, keeping and checking the
// plan, the summary and the plan JSON.
#include "bench_random.h"
#include "general_jobs.h"
#include "general_plan.h"
#include "large_data_folder.h"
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
#include <filesystem>
#include <functional>
#include <iostream>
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

struct Options {
    uint64_t seed = 1;
    double timeLimit = 5;
    std::string library = KALOMAX_DEMO_LIBRARY;
    std::vector<Size> sizes{std::begin(kSizes), std::end(kSizes)};
    std::string cli;  // kalomax-cli to run instead of the library, when given
    std::string data; // where the data folders of --cli are kept; a temporary folder when empty
};

// Lengths on a 0.01 mm grid, mostly short as in a workshop; every length gets
// one piece, the rest fall on lengths drawn at random. Stubs of up to 20 lengths.
GeneralJob Generate(uint64_t seed, Size size)
{
    Random random(seed * 0x100000001b3ull + static_cast<uint64_t>(size.lengths) + 7);
    std::set<int64_t> hundredths;
    while (static_cast<int32_t>(hundredths.size()) < size.lengths) {
        const int64_t kind = random.Between(1, 100);
        hundredths.insert(kind <= 60 ? random.Between(15000, 120000)
                          : kind <= 90 ? random.Between(120001, 300000)
                                       : random.Between(300001, 600000));
    }
    GeneralJob job;
    job.defaultLength = kDefaultLength;
    job.sawThickness = kSawThickness;
    job.minReusedLength = kMinReusedLength;
    job.maxWasteLength = kMinReusedLength / 3;
    for (auto h = hundredths.rbegin(); h != hundredths.rend(); ++h)
        job.items.push_back({static_cast<double>(*h) / 100.0, 1});
    for (int64_t rest = size.pieces - size.lengths; rest > 0; --rest)
        ++job.items[static_cast<size_t>(random.Between(0, size.lengths - 1))].second;
    for (size_t i = 0; i < job.items.size(); ++i)
        job.orders.push_back({OrderName('P', i + 1), job.items[i].first, job.items[i].second});
    // A length drawn twice keeps its first quantity, the one the library reads.
    for (int s = 0; s < 20; ++s) {
        const double length = 10.0 * static_cast<double>(random.Between(60, 580));
        const auto quantity = static_cast<int32_t>(random.Between(5, 50));
        if (std::none_of(job.stock.begin(), job.stock.end(), [&](const auto& bar) { return bar.first == length; }))
            job.stock.push_back({length, quantity});
    }
    job.stock.push_back({kDefaultLength, 100});
    return job;
}

// One launch in this process; prints the result line's figures but the memory.
int RunOne(const Options& options, Size size, bool reuseStubs)
{
    const std::unique_ptr<COptimizerLibrary> library = OpenLibrary("large", options.library, options.timeLimit);
    if (!library)
        return 1;
    const GeneralJob job = Generate(options.seed, size);
    auto served = ServeJob(job, reuseStubs);
    library->setDelegate(nullptr);
    const Clock::time_point start = Clock::now();
    const int32_t result = library->launch(&served, kSawThickness);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    PlanFigures figures;
    std::string fault = "the library returned " + std::to_string(result);
    if (result == KX_OPTIMIZER_DONE && CheckPlan(job, served, figures, fault, false))
        fault.clear();
    std::printf("%8d %8lld %-5s %7.1f | %8.2f %7.2f | %8lld %12.1f %7zu | %s", size.lengths,
                static_cast<long long>(size.pieces), reuseStubs ? "on" : "off", options.timeLimit, seconds,
                seconds - options.timeLimit, static_cast<long long>(figures.bars), figures.consumed,
                served.plan.count(0) ? served.plan.at(0).layouts.size() : size_t{0}, fault.empty() ? "valid" : ("INVALID: " + fault).c_str());
    std::fflush(stdout);
    return fault.empty() ? 0 : 2;
}

void Usage()
{
    std::cout << "usage: large [--seed N] [--time-limit SECONDS] [--sizes L:P,L:P] [--library PATH]\n"
                 "             [--cli PATH [--data DIR]]\n"
                 "  --seed        seed of the generated jobs (default 1)\n"
                 "  --time-limit  seconds per launch of the library (default 5)\n"
                 "  --sizes       distinct lengths and pieces of each job (default\n"
                 "                1000:20000,5000:100000,22700:300134,50000:1000000)\n"
                 "  --library     the optimizer library (default: the one built with this program)\n"
                 "  --cli         run kalomax-cli optimize on each job instead, without and with\n"
                 "                --plan-json (the library is the one beside that program)\n"
                 "  --data        keep the data folders of --cli in DIR/<lengths>-<pieces>\n";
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
        if (a + 1 >= argc || (arg != "--seed" && arg != "--time-limit" && arg != "--sizes" && arg != "--library" &&
                              arg != "--cli" && arg != "--data")) {
            std::cerr << "large: unknown option or missing value: " << arg << "\n";
            Usage();
            return false;
        }
        const std::string value = argv[++a];
        if (arg == "--library") {
            options.library = value;
        } else if (arg == "--cli") {
            options.cli = value;
        } else if (arg == "--data") {
            options.data = value;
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

// How a run in a process of its own ended.
struct ChildRun {
    bool exited = false; // else killed by `signal`
    int status = 0;
    int signal = 0;
    double seconds = 0; // wall clock from the fork to the end
    double peakMiB = 0; // the largest resident memory the system reports
};

// Runs `run` in a child process; false when it could not be started or waited for.
bool RunInChild(const std::function<int()>& run, ChildRun& ended)
{
    std::fflush(stdout);
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("large: fork");
        return false;
    }
    if (child == 0)
        _exit(run());
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        std::perror("large: wait4");
        return false;
    }
    ended.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ended.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    ended.exited = WIFEXITED(status);
    ended.status = ended.exited ? WEXITSTATUS(status) : 0;
    ended.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return true;
}

int RunLibrary(const Options& options)
{
    std::printf("Seed %llu, one type of bar (new bars of %g mm, saw %g mm), time limit %g s per launch.\n",
                static_cast<unsigned long long>(options.seed), kDefaultLength, kSawThickness, options.timeLimit);
    std::printf("%8s %8s %-5s %7s | %8s %7s | %8s %12s %7s | %s\n", "lengths", "pieces", "reuse", "limit", "seconds",
                "over", "bars", "consumed mm", "layouts", "plan");
    int failures = 0;
    for (const Size size : options.sizes) {
        for (const bool reuseStubs : {false, true}) {
            ChildRun ended;
            if (!RunInChild([&] { return RunOne(options, size, reuseStubs); }, ended))
                return 1;
            if (ended.exited)
                std::printf(" | peak %.0f MiB\n", ended.peakMiB);
            else
                std::printf("%8d %8lld %-5s: the run was killed by signal %d (peak %.0f MiB)\n", size.lengths,
                            static_cast<long long>(size.pieces), reuseStubs ? "on" : "off", ended.signal,
                            ended.peakMiB);
            failures += !ended.exited || ended.status != 0;
        }
    }
    std::printf("seconds: from the launch to the library's return; over: past the limit; peak: the largest\n"
                "resident memory of the run's process (job, library and recorded plan).\n");
    return failures == 0 ? 0 : 1;
}

// kalomax-cli optimize on the job in `folder`, its settings read from a folder
// of their own and its summary thrown away; the plan JSON into `planJson` when
// that is not empty.
int ExecCli(const Options& options, const std::string& folder, const std::string& planJson)
{
    const std::string config = folder + "/config";
    const std::string limit = std::to_string(options.timeLimit);
    const std::string job = JobFileOf(folder);
    const std::string saw = std::to_string(kSawThickness);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    if (!std::freopen("/dev/null", "w", stdout))
        return 126;
    std::vector<const char*> arguments{options.cli.c_str(), "--data",       folder.c_str(), "--saw", saw.c_str(),
                                       "optimize",          job.c_str(),    "--time-limit", limit.c_str()};
    if (!planJson.empty()) {
        arguments.push_back("--plan-json");
        arguments.push_back(planJson.c_str());
    }
    arguments.push_back(nullptr);
    execv(options.cli.c_str(), const_cast<char* const*>(arguments.data()));
    std::perror("large: exec");
    return 127;
}

int RunCli(const Options& options)
{
    namespace fs = std::filesystem;
    std::string root = options.data;
    if (root.empty()) {
        root = (fs::temp_directory_path() / "kalomax-large-XXXXXX").string();
        if (!mkdtemp(root.data())) {
            std::perror("large: mkdtemp");
            return 1;
        }
    }
    std::printf("Seed %llu, one type of bar (new bars of %g mm, saw %g mm) through %s optimize\n"
                "--time-limit %g.\n",
                static_cast<unsigned long long>(options.seed), kDefaultLength, kSawThickness, options.cli.c_str(),
                options.timeLimit);
    std::printf("%8s %8s %-9s | %8s %9s | %9s | %s\n", "lengths", "pieces", "plan-json", "seconds", "peak MiB",
                "json MiB", "exit");
    int failures = 0;
    for (const Size size : options.sizes) {
        const std::string folder = root + "/" + std::to_string(size.lengths) + "-" + std::to_string(size.pieces);
        if (!WriteDataFolder(Generate(options.seed, size), folder))
            return 1;
        for (const bool json : {false, true}) {
            const std::string planJson = json ? folder + "/plan.json" : std::string();
            ChildRun ended;
            if (!RunInChild([&] { return ExecCli(options, folder, planJson); }, ended))
                return 1;
            std::error_code error;
            const auto bytes = json ? fs::file_size(planJson, error) : 0;
            std::printf("%8d %8lld %-9s | %8.2f %9.0f | %9s | %s\n", size.lengths, static_cast<long long>(size.pieces),
                        json ? "yes" : "no", ended.seconds, ended.peakMiB,
                        json && !error ? std::to_string(bytes / (1024 * 1024)).c_str() : "",
                        ended.exited ? std::to_string(ended.status).c_str()
                                     : ("signal " + std::to_string(ended.signal)).c_str());
            failures += !ended.exited || ended.status != 0;
            if (json)
                fs::remove(planJson, error);
        }
    }
    std::printf("seconds: wall clock of the whole command (reading the job, the library, the plan, the summary\n"
                "and the plan JSON); peak: the largest resident memory of the command's process.\n");
    if (options.data.empty()) {
        std::error_code error;
        fs::remove_all(root, error);
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;
    return options.cli.empty() ? RunLibrary(options) : RunCli(options);
}
