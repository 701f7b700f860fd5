/*
 * Runs one optimization on a worker thread. The constructor snapshots the job into a COptimizer
 * and binds the library; Start installs a CProgressDelegate that turns the library's piece counts
 * into positions out of 2000; the worker runs the library, collects its lower bounds and checks
 * the plan. A plan check failure is kept as text in m_planError and raised later by Plan(), so it
 * does not leave the worker. The atomics m_finished and m_stopped are shared between the worker
 * and the caller.
 */
#include "job/optimization_run.h"

#include <cmath>
#include <system_error>

#include "core/exception.h"
#include "core/install_folders.h"
#include "core/texts.h"
#include "job/global_data.h"
#include "job/optimizer_bridge.h"
#include "job/optimizer_library.h"

namespace {

constexpr int kProgressEnd = 2000;

} // namespace

// Turns the library's count of pieces done into progress bar positions.
class CProgressDelegate final : public IDelegate<int> {
public:
    CProgressDelegate(COptimizationRun::ProgressHandler handler, long long total)
        : m_handler(std::move(handler)), m_total(total)
    {
    }
    // `value` is the number of pieces done, scaled against the job's total piece count from the
    // snapshot.
    void KX_OPTIMIZER_CALL Invoke(int value) override { Report(ProgressPosition(value, m_total)); }
    void Report(int position)
    {
        if (!m_handler) {
            return;
        }
        // Handler exceptions are swallowed here, because Report runs inside the library's
        // callback.
        try {
            m_handler(position);
        } catch (...) {
            // The library must never see an exception; a lost progress step is harmless.
        }
    }

private:
    COptimizationRun::ProgressHandler m_handler;
    long long m_total;
};

std::string OptimizerLibraryPath()
{
#ifdef _WIN32
    return InstalledLibraryPath("demo.dll");
#else
    return InstalledLibraryPath("demo.so");
#endif
}

// For 300 of 1200 pieces: 300 * 2000 / 1200 = 500. Counts above the total clamp to 2000, and
// negative ones to 0. The long double keeps count * 2000 from overflowing a long long.
int ProgressPosition(long long count, long long total)
{
    if (total <= 0) {
        return 0;
    }
    const long double position = static_cast<long double>(count) * kProgressEnd / static_cast<long double>(total);
    if (position <= 0) {
        return 0;
    }
    return position >= kProgressEnd ? kProgressEnd : static_cast<int>(position);
}

// The piece total and the type count are taken once, so later job edits change neither the
// progress scale nor the type range that Validate checks.
COptimizationRun::COptimizationRun(const CGlobalData& data, bool reuseStubs, const std::string& libraryPath)
    : m_optimizer(std::make_unique<COptimizer>(data)),
      m_library(std::make_unique<COptimizerLibrary>(libraryPath)),
      m_totalPieces(data.CountPieces()),
      m_typeCount(data.CountTypesOfBars())
{
    m_optimizer->SetReuseStubs(reuseStubs);
}

COptimizationRun::~COptimizationRun()
{
    // Stop comes before the join, so a library still running is asked to return instead of being
    // waited out.
    if (m_worker.joinable()) {
        Stop();
        m_worker.join();
    }
}

void COptimizationRun::Start(double sawThickness, ProgressHandler progress, FinishedHandler finished)
{
    // The delegate belongs to the run and is set before the thread starts, because the library
    // calls it during launch.
    m_progress = std::make_unique<CProgressDelegate>(std::move(progress), m_totalPieces);
    m_library->setDelegate(m_progress.get());
    try {
        // The lambda captures `this`; the destructor joins the worker, so the object outlives it.
        m_worker = std::thread([this, sawThickness, finished = std::move(finished)] {
            m_library->launch(m_optimizer.get(), sawThickness);
            CollectLowerBounds();
            try {
                // An incomplete plan is reported before Validate runs, so it gets its own message.
                if (m_optimizer->IsPlanIncomplete()) {
                    KX_RAISE(LangText(T_PLAN_TOO_LARGE));
                }
                m_optimizer->Plan().Validate(m_typeCount);
            } catch (const CException& error) {
                m_planError = error.message;
            }
            // Position 2000 is sent even after a stop or a plan error, before m_finished is set
            // and before `finished` runs on the worker.
            m_progress->Report(kProgressEnd);
            m_finished = true;
            if (finished) {
                finished(m_stopped.load());
            }
        });
    } catch (const std::system_error&) {
        KX_RAISE(LangText(T_JOB_NOT_LAUNCHED));
    }
}

void COptimizationRun::Stop()
{
    // The exchange lets only the first call reach the library, and a finished run ignores the
    // request.
    if (m_finished.load() || m_stopped.exchange(true)) {
        return;
    }
    m_library->stop();
}

void COptimizationRun::Wait()
{
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

const CuttingPlan& COptimizationRun::Plan() const
{
    if (!m_planError.empty()) {
        // The stored message is raised on every read, so each reader of a rejected plan gets the
        // error.
        KX_RAISE(m_planError.c_str());
    }
    return m_optimizer->Plan();
}

std::vector<UNCUT_ITEM> COptimizationRun::UncutItems(const TOB_RESULT& result) const
{
    return ::UncutItems(result, m_optimizer->StockOf(result.typeIndex));
}

int COptimizationRun::OrderCount() const { return m_optimizer->OrderCount(); }

void COptimizationRun::CollectLowerBounds()
{
    // A stopped run collects no bounds, so LowerBound and LowerBoundLength return nothing for it.
    if (m_stopped.load()) {
        return;
    }
    for (const TOB_RESULT& result : m_optimizer->Plan().Sequence()) {
        const std::int32_t typeIndex = result.typeIndex;
        // Both exports are optional and are checked for null before the call; a negative or
        // non-finite answer means the library cannot tell, and no bound is stored.
        const int32_t bound = m_library->lowerBound ? m_library->lowerBound(typeIndex) : -1;
        if (bound >= 0) {
            m_lowerBounds[typeIndex] = bound;
        }
        const double length = m_library->lowerBoundLength ? m_library->lowerBoundLength(typeIndex) : -1;
        if (std::isfinite(length) && length >= 0) {
            m_lowerBoundLengths[typeIndex] = length;
        }
    }
}

std::optional<Length> COptimizationRun::LowerBoundLength(int typeIndex) const
{
    const auto bound = m_lowerBoundLengths.find(typeIndex);
    if (bound == m_lowerBoundLengths.end()) {
        return std::nullopt;
    }
    return bound->second;
}

std::optional<int> COptimizationRun::LowerBound(int typeIndex) const
{
    const auto bound = m_lowerBounds.find(typeIndex);
    if (bound == m_lowerBounds.end()) {
        return std::nullopt;
    }
    return bound->second;
}
