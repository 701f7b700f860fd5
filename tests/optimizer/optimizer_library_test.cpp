// The built library, loaded by its full path and driven through its exports
// the way the program drives it.
#include "fake_optimizer.h"
#include "job/optimizer_library.h"
#include "plan_validator.h"
#include "test_jobs.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

namespace kalomax::test {
namespace {

using namespace std::chrono_literals;

// The library loaded by the program's own loader.
class OptimizerLibrary : public testing::Test {
protected:
    // Loading through the program's own loader throws on failure, hence ASSERT_NO_THROW; the three
    // entry points are copied out so each test calls them as plain function pointers.
    void SetUp() override
    {
        ASSERT_NO_THROW(library_ = std::make_unique<COptimizerLibrary>(KALOMAX_DEMO_LIBRARY));
        setDelegate_ = library_->setDelegate;
        launch_ = library_->launch;
        stop_ = library_->stop;
    }
    // Clears the time limit after every test, so a limit set by one test does not carry over to
    // the next test in the same process.
    void TearDown() override { unsetenv("KALOMAX_OPTIMIZER_TIME_LIMIT"); }

    std::unique_ptr<COptimizerLibrary> library_;
    SetDelegateProgressStepItDLLFunc setDelegate_ = nullptr;
    LaunchOptimizerDLLFunc launch_ = nullptr;
    StopOptimizerDLLFunc stop_ = nullptr;
};

TEST_F(OptimizerLibrary, ExportsOnlyItsEntryPoints)
{
    // The engine is inside the library but not visible from outside: a name
    // the loader does not ask for, looked up in the library it loaded.
    void* handle = dlopen(KALOMAX_DEMO_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    // With RTLD_NOLOAD, dlopen only returns the library SetUp already loaded; a null handle means
    // it is not resident.
    ASSERT_NE(handle, nullptr);
    // Both lookups must fail: internal symbols of the library stay hidden from dlsym.
    EXPECT_EQ(dlsym(handle, "_ZN7kalomax9optimizer16COptimizerEngine3RunER10IOptimizerd"), nullptr);
    EXPECT_EQ(dlsym(handle, "_ZN7kalomax9optimizer7ReadJobER10IOptimizer"), nullptr);
    // Drops only the reference this dlopen added; the loader's own handle keeps the library
    // loaded.
    dlclose(handle);
}

TEST_F(OptimizerLibrary, LaunchDeliversAValidPlanAndProgress)
{
    FakeOptimizer job;
    job.reuseStubs = 1;
    AddOrder(job, 1, 2400, 3, "A");
    AddOrder(job, 1, 1100, 4, "B");
    AddOrder(job, 4, 5000, 2);
    job.types[1] = FakeType{6000, {{2500, 2}, {3000, 1}}, 500, 100};
    job.types[4] = FakeType{6000, {}, 500, 100};
    ProgressRecorder progress;
    EXPECT_EQ(setDelegate_(&progress), KX_OPTIMIZER_DONE);
    EXPECT_EQ(launch_(&job, 4), KX_OPTIMIZER_DONE);
    EXPECT_EQ(job.plan.size(), 2u);
    for (const std::string& fault : ValidatePlan(job, 4))
        ADD_FAILURE() << fault;
    ASSERT_FALSE(progress.Values().empty());
    EXPECT_EQ(progress.Values().back(), 9);
}

TEST_F(OptimizerLibrary, NullOptimizerIsRejected)
{
    // A null delegate is accepted, so the rejection below comes from the null job alone.
    EXPECT_EQ(setDelegate_(nullptr), KX_OPTIMIZER_DONE);
    EXPECT_EQ(launch_(nullptr, 0), KX_OPTIMIZER_REJECTED);
}

TEST_F(OptimizerLibrary, StopFromAnotherThreadEndsTheLaunch)
{
    FakeOptimizer job = LargeJob();
    setenv("KALOMAX_OPTIMIZER_TIME_LIMIT", "60", 1);
    ProgressRecorder progress;
    setDelegate_(&progress);
    // The launch runs on its own thread so this thread can call stop_ meanwhile; with a 60 s limit
    // only the stop can end it in time.
    auto run = std::async(std::launch::async, [&] { return launch_(&job, 3); });
    // Waiting for the first progress value makes sure the stop lands inside a running search, not
    // before it starts.
    while (progress.Values().empty())
        std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(100ms);
    stop_();
    // A launch that ignores the stop fails here after 5 s.
    ASSERT_EQ(run.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(run.get(), KX_OPTIMIZER_STOPPED);
    for (const std::string& fault : ValidatePlan(job, 3, true))
        ADD_FAILURE() << fault;

    // The stop ended that run only.
    FakeOptimizer next;
    AddOrder(next, 0, 1000, 2);
    next.types[0] = FakeType{6000, {}, 500, 100};
    // A stop must not leave the library stopped: the next launch runs to completion.
    EXPECT_EQ(launch_(&next, 0), KX_OPTIMIZER_DONE);
    EXPECT_EQ(next.plan.size(), 1u);
}

TEST_F(OptimizerLibrary, TimeLimitComesFromTheEnvironment)
{
    FakeOptimizer job = LargeJob();
    setenv("KALOMAX_OPTIMIZER_TIME_LIMIT", "0.25", 1);
    setDelegate_(nullptr);
    const auto start = std::chrono::steady_clock::now();
    // The 0.25 s limit must end the search with a normal result, well under 1500 ms.
    EXPECT_EQ(launch_(&job, 3), KX_OPTIMIZER_DONE);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
    EXPECT_EQ(job.plan.size(), job.types.size());
    for (const std::string& fault : ValidatePlan(job, 3))
        ADD_FAILURE() << fault;
}

} // namespace
} // namespace kalomax::test
