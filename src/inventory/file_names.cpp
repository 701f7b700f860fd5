/*
 * Tells whether a name belongs to an inventory: the bar manager file, the three category files, or
 * a stock file named by exactly eight decimal digits, such as 00000042.
 */
#include "inventory/file_names.h"

bool IsStockFileName(std::string_view name)
{
    if (name.size() != 8) {
        return false;
    }
    for (const char c : name) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

bool IsInventoryFileName(std::string_view name)
{
    return name == "bfm" || name == "colors.dat" || name == "maters.dat" || name == "pcodes.dat" ||
           IsStockFileName(name);
}
