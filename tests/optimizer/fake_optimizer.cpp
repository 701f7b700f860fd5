/*
 * Serves a test job, held in public fields, through the IOptimizer calls, and records what the
 * engine hands back into `plan`, keyed by type index. The read calls check each index and whether
 * any order uses the type, and they log every unexpected call to `misuse` instead of failing, so a
 * test can assert at the end that `misuse` is empty. AddItemToBeCut and AddOptimizedResult read
 * every field from the source interfaces and append a record to `plan[typeIndex]`, which creates
 * the entry on first use. The per-type getters all go through Type, which answers with zero values
 * for a type that has no FakeType entry.
 */
#include "fake_optimizer.h"

#include <algorithm>
#include <cstring>

namespace kalomax::test {

int32_t FakeOptimizer::OrderCount()
{
    return static_cast<int32_t>(orders.size());
}

void FakeOptimizer::ReadOrder(int32_t orderIndex, IOrderTarget* target)
{
    // On a bad index the call is logged and returns at once, so the target receives no setter
    // calls at all.
    if (orderIndex < 0 || static_cast<size_t>(orderIndex) >= orders.size()) {
        misuse.push_back("ReadOrder index " + std::to_string(orderIndex));
        return;
    }
    const FakeOrder& order = orders[orderIndex];
    // Texts live only during the call, as in the program.
    std::string profileCode = order.profileCode, material = order.material, color = order.color,
                identifier = order.identifier;
    target->SetProfileCode(profileCode.c_str());
    target->SetMaterial(material.c_str());
    target->SetColor(color.c_str());
    target->SetIdentifier(identifier.c_str());
    // The identifier is overwritten with '#' after SetIdentifier has been called but while the
    // copy is still alive. A target that keeps the pointer instead of copying the text would then
    // show '#' characters in its plan, and the checks would catch that.
    std::memset(identifier.data(), '#', identifier.size());
    target->SetLength(order.length);
    target->SetQuantity(order.quantity);
    target->SetTypeIndex(order.typeIndex);
}

void FakeOptimizer::AddItemToBeCut(int32_t typeIndex, IItemToBeCutSource* source)
{
    RecordedItem item;
    item.length = source->ItemLength();
    item.quantity = source->ItemQuantity();
    for (int32_t i = 0; i < source->IdentifierCount(); ++i) {
        // The odd start value stays in the record if the source never writes the count, so that
        // case shows up in comparisons.
        int32_t count = -12345;
        unsigned char area[8] = {};
        const char* text = source->Identifier(i, &count, area);
        // A null text is recorded under "(null)". A repeated text overwrites the earlier count,
        // because the map keeps one entry per text.
        item.identifiers[text ? text : "(null)"] = count;
    }
    plan[typeIndex].items.push_back(std::move(item));
}

void FakeOptimizer::AddOptimizedResult(int32_t typeIndex, IOptimizedResultSource* source)
{
    RecordedLayout layout;
    layout.barLength = source->BarLength();
    layout.usedLength = source->UsedLength();
    layout.barCount = source->BarCount();
    layout.itemCount = source->ItemCount();
    // Only the nonzero counts are kept. itemCount still holds the number the library reported, so
    // record equality compares it as well.
    for (int32_t i = 0; i < layout.itemCount; ++i)
        if (const int32_t pieces = source->PiecesOfItem(i))
            layout.pieces.push_back({i, pieces});
    plan[typeIndex].layouts.push_back(std::move(layout));
}

const FakeType& FakeOptimizer::Type(int32_t typeIndex, const char* operation)
{
    // A query for a type that no order names is logged, but the lookup still goes on and a value
    // is still returned.
    bool ordered = std::any_of(orders.begin(), orders.end(),
                               [&](const FakeOrder& o) { return o.typeIndex == typeIndex; });
    if (!ordered)
        misuse.push_back(std::string(operation) + " for a type no order uses");
    auto it = types.find(typeIndex);
    // Unknown types get none_, whose default length, stock and limits are all zero.
    return it == types.end() ? none_ : it->second;
}

void FakeOptimizer::ReadStockBar(int32_t typeIndex, int32_t stockIndex, double* length, int32_t* quantity)
{
    const FakeType& type = Type(typeIndex, "ReadStockBar");
    // On a bad stock index, *length and *quantity are left unwritten.
    if (stockIndex < 0 || static_cast<size_t>(stockIndex) >= type.stock.size()) {
        misuse.push_back("ReadStockBar index " + std::to_string(stockIndex));
        return;
    }
    *length = type.stock[stockIndex].first;
    *quantity = type.stock[stockIndex].second;
}

double FakeOptimizer::DefaultLength(int32_t typeIndex)
{
    return Type(typeIndex, "DefaultLength").defaultLength;
}

int32_t FakeOptimizer::StockBarCount(int32_t typeIndex)
{
    return static_cast<int32_t>(Type(typeIndex, "StockBarCount").stock.size());
}

uint8_t FakeOptimizer::ReuseStubs()
{
    return reuseStubs;
}

double FakeOptimizer::MinReusedLength(int32_t typeIndex)
{
    return Type(typeIndex, "MinReusedLength").minReusedLength;
}

double FakeOptimizer::MaxWasteLength(int32_t typeIndex)
{
    return Type(typeIndex, "MaxWasteLength").maxWasteLength;
}

// Sums the raw quantities, so zero and negative orders count as they stand.
int64_t FakeOptimizer::TotalPieces() const
{
    int64_t total = 0;
    for (const FakeOrder& order : orders)
        total += order.quantity;
    return total;
}

} // namespace kalomax::test
