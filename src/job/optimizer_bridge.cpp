/*
 * Implements the program side of the optimizer interface. COptimizer snapshots the job's orders
 * whose type of bar exists, sorts them with OrderLess and reads the stock of each type they use
 * once. During a run the library reads orders and stock through the query operations and hands the
 * plan back through AddItemToBeCut and AddOptimizedResult, which store it in m_plan. The indexed
 * queries answer zero or leave their target untouched for an index outside what was reported. A
 * failure to store a part of the plan sets m_incomplete instead of letting an exception cross the
 * binary boundary.
 */
#include "job/optimizer_bridge.h"

#include <algorithm>

#include "inventory/type_of_bar.h"
#include "job/global_data.h"

bool OrderLess(const ORDER& a, const ORDER& b)
{
    // Profile code, material and color decide in that order, case ignored, and the first
    // difference wins: "ALU" and "alu" tie and fall through to the length.
    for (const auto field : {&ORDER::profileCode, &ORDER::material, &ORDER::color}) {
        if (const int c = CompareIgnoringCase(a.*field, b.*field); c != 0) {
            return c < 0;
        }
    }
    // Longer pieces come first: with equal texts a 3000 piece sorts before a 2500 one.
    if (a.length != b.length) {
        return a.length > b.length;
    }
    if (const int c = CompareIgnoringCase(a.identifier, b.identifier); c != 0) {
        return c < 0;
    }
    return a.quantity < b.quantity;
}

int32_t COptimizerInterface::OrderCount() { return static_cast<int32_t>(m_orders.size()); }

void COptimizerInterface::ReadOrder(int32_t orderIndex, IOrderTarget* target)
{
    // The index is checked against the reported count, so a library reading past it gets no calls
    // on its target.
    if (target == nullptr || orderIndex < 0 || orderIndex >= OrderCount()) {
        return;
    }
    const ORDER& order = m_orders[static_cast<std::size_t>(orderIndex)];
    // The c_str pointers stay valid through these calls because m_orders is not changed during
    // them, which is all the interface promises for text.
    target->SetProfileCode(order.profileCode.c_str());
    target->SetMaterial(order.material.c_str());
    target->SetColor(order.color.c_str());
    target->SetIdentifier(order.identifier.c_str());
    target->SetLength(order.length);
    target->SetQuantity(order.quantity);
    target->SetTypeIndex(order.typeIndex);
}

void COptimizerInterface::AddItemToBeCut(int32_t typeIndex, IItemToBeCutSource* source)
{
    if (source == nullptr) {
        return;
    }
    try {
        ITEM_TO_BE_CUT item;
        item.length = source->ItemLength();
        item.quantity = source->ItemQuantity();
        // IdentifierCount is asked again on every pass rather than once before the loop.
        for (int32_t i = 0; i < source->IdentifierCount(); ++i) {
            int32_t count = 0;
            // A fresh zeroed area for each call; the library may write into it and nothing here
            // reads it back.
            unsigned char reserved[8] = {};
            const char* text = source->Identifier(i, &count, reserved);
            // A null text is stored under the empty key, and a text seen twice keeps only the
            // count given last.
            item.identifiers[text != nullptr ? text : ""] = count;
        }
        m_plan.AddItem(typeIndex, std::move(item));
    } catch (...) {
        // Any exception, from the item's containers or from AddItem, drops just this item but
        // marks the whole plan incomplete.
        m_incomplete = true; // out of memory: the item is lost, so is the plan
    }
}

void COptimizerInterface::AddOptimizedResult(int32_t typeIndex, IOptimizedResultSource* source)
{
    if (source == nullptr) {
        return;
    }
    try {
        OPTIMIZED_RESULT layout;
        layout.barLength = source->BarLength();
        layout.usedLength = source->UsedLength();
        layout.barCount = source->BarCount();
        // One count per item is the interface's, a call each: with tens of thousands of
        // items in thousands of layouts that is most of the reading. Only the counts that
        // are not zero are kept.
        const int32_t itemCount = source->ItemCount();
        // One call per item index, zero counts included; which counts are kept is up to Append.
        for (int32_t i = 0; i < itemCount; ++i) {
            layout.pieces.Append(source->PiecesOfItem(i));
        }
        m_plan.AddLayout(typeIndex, std::move(layout));
    } catch (...) {
        m_incomplete = true;
    }
}

void COptimizerInterface::ReadStockBar(int32_t typeIndex, int32_t stockIndex, double* length, int32_t* quantity)
{
    // Starts as a default BAR, so an unknown type or an index out of range hands back its default
    // length and quantity.
    BAR bar;
    const auto stock = m_stocks.find(typeIndex);
    if (stock != m_stocks.end() && stockIndex >= 0 && stockIndex < static_cast<int32_t>(stock->second.bars.size())) {
        bar = stock->second.bars[static_cast<std::size_t>(stockIndex)];
    }
    // Either output pointer may be null and is then skipped.
    if (length != nullptr) {
        *length = bar.length;
    }
    if (quantity != nullptr) {
        *quantity = bar.quantity;
    }
}

double COptimizerInterface::DefaultLength(int32_t typeIndex)
{
    const auto stock = m_stocks.find(typeIndex);
    return stock != m_stocks.end() ? stock->second.defaultLength : 0;
}

int32_t COptimizerInterface::StockBarCount(int32_t typeIndex)
{
    const auto stock = m_stocks.find(typeIndex);
    return stock != m_stocks.end() ? static_cast<int32_t>(stock->second.bars.size()) : 0;
}

uint8_t COptimizerInterface::ReuseStubs() { return m_reuseStubs; }

double COptimizerInterface::MinReusedLength(int32_t typeIndex)
{
    // The range comes from the inventory, not from m_stocks, so a type no order uses still answers
    // its inventory value.
    if (typeIndex < 0 || typeIndex >= m_inventory.CountTypesOfBars()) {
        return 0;
    }
    return m_inventory.GetTypeOfBar(typeIndex).minReusedLength;
}

double COptimizerInterface::MaxWasteLength(int32_t typeIndex)
{
    if (typeIndex < 0 || typeIndex >= m_inventory.CountTypesOfBars()) {
        return 0;
    }
    return m_inventory.GetTypeOfBar(typeIndex).maxWasteLength;
}

const STOCK& COptimizerInterface::StockOf(std::int32_t typeIndex) const
{
    // A function-local static, so the reference returned for an unknown type stays valid after the
    // call.
    static const STOCK kNone;
    const auto stock = m_stocks.find(typeIndex);
    return stock != m_stocks.end() ? stock->second : kNone;
}

COptimizer::COptimizer(const CGlobalData& data) : COptimizerInterface(data)
{
    for (int i = 0; i < data.CountOrders(); ++i) {
        ORDER order;
        data.GetOrder(i, order);
        // Orders whose profile code, material and color match no type are dropped here and never
        // reach the library.
        const int typeIndex = data.FindTypeOfBar(order.profileCode, order.material, order.color);
        if (typeIndex < 0) {
            continue;
        }
        order.typeIndex = typeIndex;
        m_orders.push_back(std::move(order));
        // Several orders share a type; its default length and stock bars are read only for the
        // first of them.
        if (m_stocks.find(typeIndex) == m_stocks.end()) {
            STOCK stock;
            stock.defaultLength = data.GetTypeOfBar(typeIndex).defaultLength;
            data.ReadBarStock(typeIndex, stock.bars);
            m_stocks.emplace(typeIndex, std::move(stock));
        }
    }
    // Sorted after all orders are collected, so the library sees them in OrderLess order
    // regardless of their order in the job.
    std::sort(m_orders.begin(), m_orders.end(), OrderLess);
}
