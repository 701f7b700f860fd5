// A job of one type of bar served to the optimizer library like the program serves
// its snapshot: its orders, stock and lengths, the reuse-stubs flag; the plan the
// library hands back is recorded (library_driver.h).
#ifndef KALOMAX_BENCH_SERVED_JOB_H
#define KALOMAX_BENCH_SERVED_JOB_H

#include "general_jobs.h"
#include "library_driver.h"

namespace kalomax::bench {

// Serves one GeneralJob as a single type of bar with index 0. Any index outside that type or the
// job's ranges, or a null pointer, sets the misuse flag and yields 0 instead of failing.
class ServedJob final : public RecordingJob {
public:
    ServedJob(const GeneralJob& job, bool reuseStubs) : job_(job), reuseStubs_(reuseStubs) {}

    int32_t KX_OPTIMIZER_CALL OrderCount() override { return static_cast<int32_t>(job_.orders.size()); }
    void KX_OPTIMIZER_CALL ReadOrder(int32_t orderIndex, IOrderTarget* target) override
    {
        if (orderIndex < 0 || static_cast<size_t>(orderIndex) >= job_.orders.size() || !target) {
            misuse = true;
            return;
        }
        // Profile, material, color and type are the same fixed values for every order; only
        // identifier, length and quantity come from the job.
        const GeneralOrder& order = job_.orders[static_cast<size_t>(orderIndex)];
        target->SetProfileCode("WORKSHOP");
        target->SetMaterial("AL");
        target->SetColor("");
        target->SetIdentifier(order.identifier.c_str());
        target->SetLength(order.length);
        target->SetQuantity(order.quantity);
        target->SetTypeIndex(0);
    }
    void KX_OPTIMIZER_CALL ReadStockBar(int32_t typeIndex, int32_t stockIndex, double* length,
                                        int32_t* quantity) override
    {
        // Non-null outputs are written even for a bad index, with 0, so the caller never reads an
        // unset value.
        const bool known = typeIndex == 0 && stockIndex >= 0 && static_cast<size_t>(stockIndex) < job_.stock.size();
        misuse = misuse || !known || !length || !quantity;
        if (length)
            *length = known ? job_.stock[static_cast<size_t>(stockIndex)].first : 0;
        if (quantity)
            *quantity = known ? job_.stock[static_cast<size_t>(stockIndex)].second : 0;
    }
    double KX_OPTIMIZER_CALL DefaultLength(int32_t typeIndex) override { return Of(typeIndex, job_.defaultLength); }
    int32_t KX_OPTIMIZER_CALL StockBarCount(int32_t typeIndex) override
    {
        // Routed through Of, so a type other than 0 gets 0 stock bars and marks misuse.
        return static_cast<int32_t>(Of(typeIndex, static_cast<double>(job_.stock.size())));
    }
    // The flag given at construction, passed as 1 or 0.
    uint8_t KX_OPTIMIZER_CALL ReuseStubs() override { return reuseStubs_ ? 1 : 0; }
    double KX_OPTIMIZER_CALL MinReusedLength(int32_t typeIndex) override { return Of(typeIndex, job_.minReusedLength); }
    double KX_OPTIMIZER_CALL MaxWasteLength(int32_t typeIndex) override { return Of(typeIndex, job_.maxWasteLength); }

private:
    double Of(int32_t typeIndex, double value)
    {
        if (typeIndex != 0) {
            misuse = true;
            return 0;
        }
        return value;
    }

    // Held by reference, so the GeneralJob must outlive this object.
    const GeneralJob& job_;
    bool reuseStubs_;
};

} // namespace kalomax::bench

#endif
