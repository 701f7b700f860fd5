#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "job/cutting_plan.h"
#include "job/uncut_items.h"

class CInventoryData;

// The pieces each type leaves uncut, by type index.
using UNCUT_BY_TYPE = std::map<std::int32_t, std::vector<UNCUT_ITEM>>;

// The plan as one JSON object: {"types":[{typeIndex, profileCode, material, color, items,
// layouts, uncut, lowerBoundLength, provenOptimal}], "seconds": ...}; lengths in millimetres
// in their shortest exact form. Each uncut entry: {length, count, identifiers, reason}, the
// reason one of "longerThanEveryBar", "stockRanOut", "notPlaced". `lowerBoundLengths`: the
// least bar length the optimizer proved per type index (null in the JSON for a type without one).
std::string PlanToJson(const CInventoryData& inventory, const CuttingPlan& plan, const UNCUT_BY_TYPE& uncut,
                       const std::map<int, Length>& lowerBoundLengths, double seconds);
// The same text handed to `write` in parts, for a plan whose JSON is too large to hold whole.
void WritePlanJson(const CInventoryData& inventory, const CuttingPlan& plan, const UNCUT_BY_TYPE& uncut,
                   const std::map<int, Length>& lowerBoundLengths, double seconds,
                   const std::function<void(std::string_view)>& write);
