/*
 * Finds a label stock by its command-line name and gives each stock's title in the user's
 * language.
 */
#include "report/label_stock.h"

#include "core/texts.h"

static_assert(std::size(T_LABEL_STOCKS) == kLabelStocks.size(), "one title per label stock");

int FindLabelStock(std::string_view name)
{
    for (std::size_t i = 0; i < kLabelStocks.size(); ++i) {
        if (name == kLabelStocks[i].name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const char* LabelStockTitle(int stock)
{
    // Any index outside kLabelStocks falls back to the first title.
    return LangText(T_LABEL_STOCKS[stock >= 0 && stock < static_cast<int>(kLabelStocks.size()) ? stock : 0]);
}
