#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "core/length.h"
#include "inventory/bar.h"

// One distinct piece length of one type of bar, with the pieces each order identifier
// asked for (iterated in ascending byte order of the identifier).
struct ITEM_TO_BE_CUT {
    Length length = 0;
    std::int32_t quantity = 0;
    std::map<std::string, std::int32_t> identifiers;
};

// `count` pieces of item `item` on each bar of a layout.
struct PIECE_COUNT {
    std::int32_t item = 0;
    std::int32_t count = 0;
    bool operator==(const PIECE_COUNT&) const = default;
};

// The pieces each bar of a layout carries. The optimizer reports one count per item of the
// type, but a bar carries a few dozen pieces at most while a type may have tens of
// thousands of lengths, so only the counts that are not zero are kept, in ascending item
// order: a plan takes memory in proportion to its pieces, not to its layouts times its
// items. ItemCount() remembers how many counts were reported, zeros included.
class LayoutPieces {
public:
    LayoutPieces() = default;
    // From one count per item, as the optimizer reports them.
    LayoutPieces(std::initializer_list<std::int32_t> counts);
    explicit LayoutPieces(const std::vector<std::int32_t>& counts);

    // Adds the count of the next item; inline, as it runs once per item of every layout.
    void Append(std::int32_t count)
    {
        if (count != 0) {
            m_counts.push_back(PIECE_COUNT{static_cast<std::int32_t>(m_itemCount), count});
        }
        ++m_itemCount;
    }
    // The number of counts reported, zeros included.
    std::size_t ItemCount() const { return m_itemCount; }
    // The count of `item`, 0 for an item the layout does not cut.
    std::int32_t CountOf(std::size_t item) const;
    // One count per item again, zeros included.
    std::vector<std::int32_t> Dense() const;

    // The counts that are not zero, in ascending item order.
    std::vector<PIECE_COUNT>::const_iterator begin() const { return m_counts.begin(); }
    std::vector<PIECE_COUNT>::const_iterator end() const { return m_counts.end(); }

    bool operator==(const LayoutPieces&) const = default;

private:
    std::size_t m_itemCount = 0;
    std::vector<PIECE_COUNT> m_counts;
};

// One cutting layout: barCount bars of barLength, each carrying pieces.CountOf(k) pieces of
// item k.
struct OPTIMIZED_RESULT {
    Length barLength = 0;
    Length usedLength = 0; // pieces and saw cuts
    std::int32_t barCount = 0;
    LayoutPieces pieces;
};

// The result for one type of bar, in the order the optimizer delivered it.
struct TOB_RESULT {
    std::int32_t typeIndex = 0;
    std::vector<ITEM_TO_BE_CUT> items;
    std::vector<OPTIMIZED_RESULT> layouts;
};

// The bars to buy for one type of bar.
struct NEEDED_BAR {
    std::int32_t typeIndex = 0;
    std::vector<BAR> bars;
};

// The plan of one optimization, one record per type of bar.
class CuttingPlan {
public:
    // The record of a type, created empty on first use; valid until a record is created.
    TOB_RESULT& ForType(std::int32_t typeIndex);
    void AddItem(std::int32_t typeIndex, ITEM_TO_BE_CUT item);
    void AddLayout(std::int32_t typeIndex, OPTIMIZED_RESULT layout);
    bool IsEmpty() const { return m_types.empty(); }

    // The records in ascending type index. They are kept in that order as they are made,
    // so a plan of a million pieces is never copied to be read in order.
    const std::vector<TOB_RESULT>& Sequence() const { return m_types; }

    // Raises when a record breaks what every consumer relies on: counts of pieces reported
    // for other than one entry per item, negative or non-finite counts and lengths, or a
    // type index outside [0, typeCount).
    void Validate(int typeCount) const;

private:
    std::vector<TOB_RESULT> m_types;
};
