#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "inventory/bar.h"
#include "inventory/type_of_bar.h"
#include "job/cutting_plan.h"

class CInventoryData;

// The plan as the saw operator works it down: per type of bar, every bar that is cut, in
// plan order, with its pieces from the bar's start and what is left of it.
enum class BarSource { Stock, New };
enum class RemainderKind { ToStock, Waste };

struct CUT {
    int number = 0; // 1.. from the bar's start
    Length length = 0;
    std::string identifier; // kNoIdentifier for pieces without one
    // From the bar's start to the end of this piece, where the saw goes: the pieces before
    // it and one saw cut after each of them.
    Length position = 0;
};

struct CUT_BAR {
    int number = 0; // 1..N within its type
    Length length = 0;
    BarSource source = BarSource::New;
    std::vector<CUT> cuts;
    Length remainder = 0; // the bar length less the layout's used length
    RemainderKind remainderKind = RemainderKind::Waste;
};

struct CUT_LIST_TYPE {
    int typeIndex = 0;
    TYPE_OF_BAR type;
    std::vector<CUT_BAR> bars;
};

// The stock of each type of the plan as it was before the plan was applied to it.
using PLAN_STOCK = std::map<int, std::vector<BAR>>;

// A plan may count its bars in the billions; the list holds each bar and each cut, so it
// refuses what no workshop cuts from one list instead of running out of memory.
inline constexpr std::int64_t kMostCutListEntries = 2'000'000;

// The bars and cuts a cut list of the plan holds; past kMostCutListEntries it stops counting.
std::int64_t CountCutListEntries(const CuttingPlan& plan);

PLAN_STOCK StockOfPlan(const CInventoryData& inventory, const CuttingPlan& plan);

// Bars are numbered in the order of the plan's layouts and, within a layout, of the rows
// that carry the same identifiers (the order of the report and the diagrams). The first bars
// of a length come from the stock as far as it holds that length; the others are new. A
// remainder goes to the stock when the inventory update puts it back there. Raises "The plan
// has too many bars and pieces for a cut list!" beyond two million bars and cuts.
std::vector<CUT_LIST_TYPE> BuildCutList(const CInventoryData& inventory, const CuttingPlan& plan,
                                        const PLAN_STOCK& stockBefore, Length sawThickness);

// True when the inventory update puts a stub of this length back into the stock.
bool IsStubReturnedToStock(Length stub, Length minReusedLength);
