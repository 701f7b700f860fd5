#include "library_driver.h"

#include "core/exception.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace kalomax::bench {

std::unique_ptr<COptimizerLibrary> OpenLibrary(const std::string& program, const std::string& path,
                                               double timeLimitSeconds)
{
    try {
        auto library = std::make_unique<COptimizerLibrary>(path);
        const std::string limit = std::to_string(timeLimitSeconds);
        setenv("KALOMAX_OPTIMIZER_TIME_LIMIT", limit.c_str(), 1);
        return library;
    } catch (const CException& failure) {
        std::cerr << program << ": " << path << ": " << failure.message << "\n";
        return nullptr;
    }
}

void KX_OPTIMIZER_CALL RecordingJob::AddItemToBeCut(int32_t typeIndex, IItemToBeCutSource* source)
{
    if (typeIndex != 0 || !source) {
        misuse = true;
        return;
    }
    items.push_back({source->ItemLength(), source->ItemQuantity()});
}

void KX_OPTIMIZER_CALL RecordingJob::AddOptimizedResult(int32_t typeIndex, IOptimizedResultSource* source)
{
    if (typeIndex != 0 || !source) {
        misuse = true;
        return;
    }
    Layout layout;
    layout.barLength = source->BarLength();
    layout.barCount = source->BarCount();
    layout.itemCount = source->ItemCount();
    for (int32_t i = 0; i < layout.itemCount; ++i)
        if (const int32_t pieces = source->PiecesOfItem(i))
            layout.pieces.push_back({i, pieces});
    layouts.push_back(std::move(layout));
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t m = values.size() / 2;
    return values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
}

} // namespace kalomax::bench
