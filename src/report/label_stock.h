#pragma once

#include <array>
#include <string_view>

// A sheet (or roll) of self-adhesive labels: where each label sits on the page, in
// millimetres from the page's top left corner. Labels are filled row by row.
struct LABEL_STOCK {
    const char* name; // the command line's name
    double pageWidth;
    double pageHeight;
    int columns;
    int rows;
    double labelWidth;
    double labelHeight;
    double left; // of the first label
    double top;
    double pitchX; // from one label's left edge to the next one's
    double pitchY;
};

inline constexpr std::array<LABEL_STOCK, 4> kLabelStocks = {{
    {"a4-3x8", 210, 297, 3, 8, 70, 37, 0, 0.5, 70, 37},
    {"a4-2x7", 210, 297, 2, 7, 99.1, 38.1, 4.65, 15.15, 101.6, 38.1},
    {"letter-3x10", 215.9, 279.4, 3, 10, 66.7, 25.4, 4.75, 12.7, 69.85, 25.4},
    {"roll-62x29", 62, 29, 1, 1, 62, 29, 0, 0, 62, 29},
}};

// The stock of that name, or -1.
int FindLabelStock(std::string_view name);
// The stock's title in the user's language ("A4, 3 x 8 labels of 70 x 37 mm").
const char* LabelStockTitle(int stock);
