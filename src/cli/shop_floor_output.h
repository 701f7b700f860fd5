#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

class CGlobalData;
class CuttingPlan;

// What optimize writes for the saw: --cut-list FILE.csv|FILE.pdf, --labels FILE.pdf,
// --label-stock NAME, --first-label N.
struct SHOP_FLOOR_OPTIONS {
    std::optional<std::string> cutListPath;
    std::optional<std::string> labelsPath;
    std::string labelStock = "a4-3x8";
    int firstLabel = 1;
};

// Takes `argument` when it is one of these options, its value from `value`; false when it
// is not one of them.
bool ParseShopFloorOption(const std::string& argument, const std::function<std::string()>& value,
                          SHOP_FLOOR_OPTIONS& options);
// Refuses, as usage errors, file names of another kind, an unknown label stock and a first
// label beyond the sheet.
void CheckShopFloorOptions(const SHOP_FLOOR_OPTIONS& options);

// Writes the files asked for, from the stock as it was before the plan is applied to it.
void WriteShopFloorOutput(const CGlobalData& data, const CuttingPlan& plan, const SHOP_FLOOR_OPTIONS& options);
