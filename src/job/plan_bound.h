#pragma once

#include "job/cutting_plan.h"

// The plan of one type of bar against the least bar length the optimizer proved any plan
// of it consumes.
struct PLAN_BOUND {
    Length consumed = 0;        // bar length the plan cuts
    Length bound = 0;           // the least any plan consumes
    double percentAbove = 0;    // how far the plan may be from the best, in % of the bound
    bool everyPieceCut = false; // the bound holds for such plans only: without it nothing compares
    bool provenOptimal = false; // every piece cut and no more than the bound consumed
};

PLAN_BOUND ComparePlanWithBound(const TOB_RESULT& result, Length bound);
