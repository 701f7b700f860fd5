/*
 * Checks a recorded cutting plan against the orders and stock of its job, and measures one type of
 * that plan. ValidatePlan sums the orders of each type by length, compares the delivered items
 * with those sums, and matches each layout against the bar lengths that Bars offers. It then
 * checks fit, used length, bar counts against stock and the grouping of bar lengths, and finally
 * any demand left uncut. Figures walks the same layouts to total bars, waste, middle leftovers and
 * new bar length. Both get the saw width through Kerf and compare lengths within kSlack.
 */
#include "plan_validator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>

namespace kalomax::test {
namespace {

// Tolerance for the floating-point comparisons of fit, used length and leftover room.
constexpr double kSlack = 1e-6;

double Kerf(double sawThickness)
{
    // A saw width that is NaN, infinite, zero or negative counts as no kerf, so NaN or -2 both
    // give 0.
    return std::isfinite(sawThickness) && sawThickness > 0 ? sawThickness : 0;
}

bool SameBits(double a, double b)
{
    // Compares the stored bytes, so 0.0 and -0.0 differ; a layout's bar length must match a bar
    // length exactly, with no tolerance.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool Usable(double length)
{
    return std::isfinite(length) && length > 0;
}

// The bar lengths a type may use, with how many (-1: unlimited).
std::vector<std::pair<double, int64_t>> Bars(const FakeType& type, bool reuse)
{
    std::vector<std::pair<double, int64_t>> bars;
    std::vector<double> seen;
    for (const auto& [length, quantity] : type.stock) {
        // Only the first entry of a length counts, even if it is dropped: with stock {6000: 0,
        // 6000: 5} the first entry has no bars and the second is skipped, so 6000 is offered only
        // as the default length.
        if (std::find(seen.begin(), seen.end(), length) != seen.end())
            continue;
        seen.push_back(length);
        // Without reuse, only stock of the default length is offered.
        if (Usable(length) && quantity > 0 && (reuse || length == type.defaultLength))
            bars.push_back({length, quantity});
    }
    // The default length is always offered, without limit, and that limit replaces any count the
    // stock gave it.
    if (Usable(type.defaultLength)) {
        auto it = std::find_if(bars.begin(), bars.end(),
                               [&](const auto& b) { return b.first == type.defaultLength; });
        if (it != bars.end())
            it->second = -1;
        else
            bars.push_back({type.defaultLength, -1});
    }
    return bars;
}

// The summed quantity of one ordered length, with the part that each identifier contributes.
struct Expected {
    int64_t quantity = 0;
    std::map<std::string, int64_t> identifiers;
};

// Orders of the type are summed by length, both in total and per identifier; orders with a
// non-finite length are ignored.
std::map<double, Expected> ExpectedItems(const FakeOptimizer& job, int32_t typeIndex)
{
    std::map<double, Expected> items;
    for (const FakeOrder& order : job.orders)
        if (order.typeIndex == typeIndex && std::isfinite(order.length)) {
            items[order.length].quantity += order.quantity;
            items[order.length].identifiers[order.identifier] += order.quantity;
        }
    // A length whose orders net to zero or less drops out, e.g. orders of +3 and -3 at 1200.
    std::erase_if(items, [](const auto& item) { return item.second.quantity <= 0; });
    for (auto& [length, item] : items)
        std::erase_if(item.identifiers, [](const auto& id) { return id.second <= 0; });
    return items;
}

// Sums count times item length, skipping pieces whose item index lies outside type.items.
double PiecesLength(const RecordedType& type, const RecordedLayout& layout)
{
    double sum = 0;
    for (const auto& [item, count] : layout.pieces)
        if (item >= 0 && static_cast<size_t>(item) < type.items.size())
            sum += count * type.items[static_cast<size_t>(item)].length;
    return sum;
}

int64_t Count(const RecordedLayout& layout)
{
    int64_t n = 0;
    for (const auto& [item, count] : layout.pieces)
        n += count;
    return n;
}

} // namespace

std::vector<std::string> ValidatePlan(const FakeOptimizer& job, double sawThickness, bool partial)
{
    std::vector<std::string> faults;
    // Every fault is prefixed with its type, e.g. "type 4: item count".
    auto fault = [&](int32_t typeIndex, const std::string& text) {
        faults.push_back("type " + std::to_string(typeIndex) + ": " + text);
    };
    const double kerf = Kerf(sawThickness);
    // Misuse recorded by the fake optimizer is reported ahead of the plan checks.
    for (const std::string& m : job.misuse)
        faults.push_back("misuse: " + m);

    // Types come from the orders, including types whose orders net to nothing; those are handled
    // below.
    std::set<int32_t> typeIndexes;
    for (const FakeOrder& order : job.orders)
        typeIndexes.insert(order.typeIndex);
    for (const auto& [typeIndex, recorded] : job.plan)
        if (!typeIndexes.count(typeIndex))
            fault(typeIndex, "delivered but not ordered");

    for (int32_t typeIndex : typeIndexes) {
        const std::map<double, Expected> expected = ExpectedItems(job, typeIndex);
        auto planned = job.plan.find(typeIndex);
        if (planned == job.plan.end()) {
            // A type that has work but is missing from the plan is accepted only for a partial
            // run.
            if (!expected.empty() && !partial)
                fault(typeIndex, "has work but nothing was delivered");
            continue;
        }
        const RecordedType& type = planned->second;
        if (expected.empty()) {
            fault(typeIndex, "asks for nothing but was delivered");
            continue;
        }
        // Items: exactly the expected ones, each once.
        std::set<double> lengths;
        for (const RecordedItem& item : type.items) {
            // A repeated length is reported, yet it is still compared with the expected item.
            if (!lengths.insert(item.length).second)
                fault(typeIndex, "item length delivered twice");
            auto it = expected.find(item.length);
            if (it == expected.end()) {
                fault(typeIndex, "unexpected item");
                continue;
            }
            if (item.quantity != it->second.quantity)
                fault(typeIndex, "item quantity");
            // The delivered identifiers are copied into a std::map so that they compare by key,
            // whatever their order.
            std::map<std::string, int64_t> ids(item.identifiers.begin(), item.identifiers.end());
            if (ids != it->second.identifiers)
                fault(typeIndex, "item identifiers");
        }
        // With every delivered length both expected and distinct, a matching size means that each
        // expected length was delivered.
        if (lengths.size() != expected.size())
            fault(typeIndex, "item count");

        // A type missing from job.types is measured against a FakeType built from zeros and an
        // empty list.
        const FakeType& stock = job.types.count(typeIndex) ? job.types.at(typeIndex) : FakeType{0, {}, 0, 0};
        // A nonzero reuseStubs lets stock lengths other than the default one count.
        const auto bars = Bars(stock, job.reuseStubs != 0);
        // usedBars runs parallel to bars, and cut runs parallel to type.items.
        std::vector<int64_t> usedBars(bars.size(), 0);
        std::vector<int64_t> cut(type.items.size(), 0);
        std::vector<double> finishedLengths;
        for (size_t l = 0; l < type.layouts.size(); ++l) {
            const RecordedLayout& layout = type.layouts[l];
            std::ostringstream name;
            name << "layout " << l << " (" << layout.barLength << "): ";
            // A layout whose item count differs from the items is skipped, and none of its bars or
            // pieces is tallied.
            if (static_cast<size_t>(layout.itemCount) != type.items.size()) {
                fault(typeIndex, name.str() + "pieces do not match the items");
                continue;
            }
            if (layout.barCount < 1)
                fault(typeIndex, name.str() + "bar count below 1");
            if (std::any_of(layout.pieces.begin(), layout.pieces.end(), [](const auto& p) { return p.second < 0; }))
                fault(typeIndex, name.str() + "negative pieces");
            const int64_t n = Count(layout);
            if (n < 1)
                fault(typeIndex, name.str() + "no pieces");
            // bars.size() marks "not found"; otherwise bar ends at the index whose length has the
            // same bits.
            size_t bar = bars.size();
            for (size_t b = 0; b < bars.size(); ++b)
                if (SameBits(bars[b].first, layout.barLength))
                    bar = b;
            if (bar == bars.size())
                fault(typeIndex, name.str() + "bar length not a usable stock or default length");
            else
                usedBars[bar] += layout.barCount;
            const double pieces = PiecesLength(type, layout);
            // n pieces need n - 1 saw cuts between them: two 1000 pieces with a kerf of 3 take
            // 2003, which fits a 2003 bar.
            if (pieces + static_cast<double>(n - 1) * kerf > layout.barLength + kSlack)
                fault(typeIndex, name.str() + "pieces do not fit");
            // The used length counts a cut after every piece, capped at the bar: in that example
            // min(2003, 2006) = 2003.
            const double used = std::min(layout.barLength, pieces + static_cast<double>(n) * kerf);
            if (std::fabs(used - layout.usedLength) > kSlack || layout.usedLength > layout.barLength)
                fault(typeIndex, name.str() + "used length");
            // Layouts of one bar length follow one another.
            if (l > 0 && !SameBits(type.layouts[l - 1].barLength, layout.barLength)) {
                // When the bar length changes, the previous length is finished; meeting it again
                // splits its group. With 6000, 6000, 2500, 6000 the list is [6000, 2500] at the
                // last layout, and 6000 is found in it.
                finishedLengths.push_back(type.layouts[l - 1].barLength);
                if (std::find(finishedLengths.begin(), finishedLengths.end(), layout.barLength) !=
                    finishedLengths.end())
                    fault(typeIndex, name.str() + "bar length group split");
            }
            // Each piece is cut once on every bar of the layout.
            for (const auto& [item, count] : layout.pieces)
                cut[static_cast<size_t>(item)] += static_cast<int64_t>(count) * layout.barCount;
        }
        // An unlimited bar, with count -1, can never be overused.
        for (size_t b = 0; b < bars.size(); ++b)
            if (bars[b].second >= 0 && usedBars[b] > bars[b].second)
                fault(typeIndex, "more bars of a stock length than in stock");

        // Demand: met exactly, or a piece is left only when nothing can hold it.
        for (size_t k = 0; k < type.items.size(); ++k) {
            const RecordedItem& item = type.items[k];
            // Overcutting is reported here; the check below only looks at items that are short of
            // their quantity.
            if (cut[k] > item.quantity)
                fault(typeIndex, "more pieces cut than asked for");
            // Items that are fully cut, or whose length is not positive, cannot be blamed on the
            // plan.
            if (cut[k] >= item.quantity || item.length <= 0)
                continue;
            // A bar length that still has bars to give, and is longer than the piece by at least
            // kSlack, could have held it; the fault is raised once for each such bar.
            for (size_t b = 0; b < bars.size(); ++b)
                if ((bars[b].second < 0 || usedBars[b] < bars[b].second) &&
                    item.length <= bars[b].first - kSlack)
                    fault(typeIndex, "a piece is left uncut though an unused bar holds it");
            // The room a layout has left is judged with one saw cut after every piece it already
            // holds: a 6000 bar with two 2000 pieces and a kerf of 3 has 4006 taken, so an uncut
            // 1990 piece (5996 in all) would have fitted.
            for (const RecordedLayout& layout : type.layouts)
                if (static_cast<size_t>(layout.itemCount) == type.items.size() &&
                    PiecesLength(type, layout) + item.length + static_cast<double>(Count(layout)) * kerf <=
                        layout.barLength - kSlack)
                    fault(typeIndex, "a piece is left uncut though a leftover holds it");
        }
    }
    return faults;
}

// Unlike ValidatePlan, uses only the type's stock and its recorded layouts, with no fit checks.
PlanFigures Figures(const FakeOptimizer& job, int32_t typeIndex, double sawThickness)
{
    PlanFigures figures;
    const double kerf = Kerf(sawThickness);
    auto planned = job.plan.find(typeIndex);
    // The type must have an entry in job.types, since at does not fall back to a default.
    const FakeType& stock = job.types.at(typeIndex);
    // With no plan for the type, every expected piece is uncut.
    if (planned == job.plan.end()) {
        for (const auto& [length, item] : ExpectedItems(job, typeIndex))
            figures.uncutPieces += item.quantity;
        return figures;
    }
    const RecordedType& type = planned->second;
    std::set<std::pair<double, std::vector<std::pair<int32_t, int32_t>>>> distinct;
    int64_t defaultBars = 0;
    for (const RecordedLayout& layout : type.layouts) {
        figures.bars += layout.barCount;
        figures.barLength += layout.barCount * layout.barLength;
        if (layout.barLength == stock.defaultLength)
            defaultBars += layout.barCount;
        const double pieces = PiecesLength(type, layout);
        // As in ValidatePlan, the used length has a cut after every piece, capped at the bar
        // length.
        const double used = std::min(layout.barLength, pieces + static_cast<double>(Count(layout)) * kerf);
        const double stub = layout.barLength - used;
        // Waste starts as the kerf of the saw cuts.
        double waste = used - pieces;
        // A stub shorter than minReusedLength is waste, and if it is also longer than
        // maxWasteLength its bars count as middle leftovers. With a minimum of 500 and a maximum
        // of 100, a stub of 300 is both, while a stub of 50 is only waste.
        if (stub < stock.minReusedLength) {
            waste += stub;
            if (stub > stock.maxWasteLength)
                figures.middleLeftovers += layout.barCount;
        }
        figures.wasteLength += layout.barCount * waste;
        // Layouts with the same bar length and piece list count once, however many records repeat
        // them.
        distinct.insert({layout.barLength, layout.pieces});
        // Cut pieces are subtracted before the ordered quantities are added, so overcutting leaves
        // the figure negative.
        for (const auto& [item, count] : layout.pieces)
            figures.uncutPieces -= static_cast<int64_t>(count) * layout.barCount;
    }
    for (const RecordedItem& item : type.items)
        figures.uncutPieces += item.quantity;
    int64_t defaultInStock = 0;
    // Only the first stock entry at the default length counts, and a negative count is taken as 0.
    for (const auto& [length, quantity] : stock.stock)
        if (length == stock.defaultLength) {
            defaultInStock = std::max(0, quantity);
            break;
        }
    // Only default bars beyond those in stock are new: 7 default bars with 5 in stock give 2 × the
    // default length.
    figures.newBarLength = static_cast<double>(std::max<int64_t>(0, defaultBars - defaultInStock)) *
                           stock.defaultLength;
    figures.layouts = static_cast<int64_t>(distinct.size());
    return figures;
}

std::string Faults(const std::vector<std::string>& faults)
{
    // Each fault is followed by a newline, so no faults give an empty string.
    std::string text;
    for (const std::string& f : faults)
        text += f + "\n";
    return text;
}

} // namespace kalomax::test
