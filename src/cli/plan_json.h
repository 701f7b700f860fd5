#pragma once

#include <map>
#include <string>

#include "job/cutting_plan.h"

class CInventoryData;

// The plan as one JSON object: {"types":[{typeIndex, profileCode, material, color, items,
// layouts, lowerBoundLength, provenOptimal}], "seconds": ...}; lengths in millimetres in
// their shortest exact form. `lowerBoundLengths`: the least bar length the optimizer proved
// per type index (null in the JSON for a type without one).
std::string PlanToJson(const CInventoryData& inventory, const CuttingPlan& plan,
                       const std::map<int, Length>& lowerBoundLengths, double seconds);
