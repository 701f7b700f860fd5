// The search that lays the pieces of one type of bar out on its bars.
//
// The engine owns the problem and the best plan; a search only proposes
// plans. The engine's search is type_search.h; tests put others in its place.
#ifndef KALOMAX_OPTIMIZER_LAYOUT_SEARCH_H
#define KALOMAX_OPTIMIZER_LAYOUT_SEARCH_H

#include "cutting_problem.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kalomax::optimizer {

struct LowerBound;

using SearchClock = std::chrono::steady_clock;

// What a search may ask while it runs: whether to end, and where to report
// how far it has come.
class SearchControl {
public:
    SearchControl(const std::atomic<bool>& stop, SearchClock::time_point deadline,
                  std::function<void(double)> progress = {})
        : stop_(stop), deadline_(deadline), progress_(std::move(progress))
    {
    }

    // A stop was asked for: the run ends as soon as possible.
    bool StopRequested() const { return stop_.load(std::memory_order_relaxed); }
    // A stop was asked for or the time for this search is over.
    bool ShouldEnd() const { return StopRequested() || SearchClock::now() >= deadline_; }
    SearchClock::time_point Deadline() const { return deadline_; }
    // The same stop flag and progress with a deadline no later than `deadline`.
    SearchControl Until(SearchClock::time_point deadline) const
    {
        return SearchControl(stop_, std::min(deadline, deadline_), progress_);
    }
    // `fraction` of the search is done (0..1).
    void ReportProgress(double fraction) const
    {
        if (progress_)
            progress_(fraction);
    }

private:
    const std::atomic<bool>& stop_;
    SearchClock::time_point deadline_;
    std::function<void(double)> progress_;
};

class ILayoutSearch {
public:
    virtual ~ILayoutSearch() = default;

    // A valid plan, built quickly. It ignores the deadline (a plan has to exist)
    // and gives nothing only when a stop is requested.
    virtual std::optional<Plan> BuildInitialPlan(const CuttingProblem& problem,
                                                 const SearchControl& control) = 0;

    // Starting from the valid plan `initial`, looks for better plans until it
    // has nothing left to try or `control` says to end; returns the best plan
    // it found. The engine checks the result and keeps `initial` when the
    // result is invalid or worse.
    virtual Plan Improve(const CuttingProblem& problem, const Plan& initial,
                         const SearchControl& control) = 0;

    // The lower bound the last Improve proved (nothing known by default).
    virtual LowerBound LastLowerBound() const;
};

} // namespace kalomax::optimizer

#endif
