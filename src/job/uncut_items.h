#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "job/cutting_plan.h"
#include "job/optimizer_bridge.h"

// Why pieces were left uncut.
enum class UncutReason {
    LongerThanEveryBar, // longer than the default length and every stock bar of the type
    StockRanOut,        // only stock bars are long enough, and they were used up
    NotPlaced,          // a bar could have held them: the optimizer left them (a stopped run)
};

// The pieces of one length of one type that the plan does not cut.
struct UNCUT_ITEM {
    Length length = 0;
    std::int64_t count = 0;
    // The identifiers that ordered pieces of this length, in the item's order; the pieces
    // left uncut belong to one or more of them.
    std::vector<std::string> identifiers;
    UncutReason reason = UncutReason::NotPlaced;
};

// The longest bar a piece of the type can be cut from: its default length or a stock bar.
Length LongestUsableBar(const STOCK& stock);

// Every item of a type's result that its layouts do not cut in full, in the item order.
std::vector<UNCUT_ITEM> UncutItems(const TOB_RESULT& result, const STOCK& stock);

// The reason as the user reads it, in the current language.
const char* UncutReasonText(UncutReason reason);

// "<count> x <length> <unit label>", the identifiers, then " - " and the reason, in the
// current language: "1 x 18897 mm W1 - longer than every usable bar".
std::string UncutItemText(const UNCUT_ITEM& item, int unit, int precision);
