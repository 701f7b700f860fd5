#pragma once

#include <string_view>

// True when `name` has the form of a stock file name: exactly 8 decimal digits.
bool IsStockFileName(std::string_view name);

// True for the files an inventory consists of: the bar manager file "bfm", the three
// category files and stock files. Nothing else in the data folder (the program's own files
// in a portable install, job files, the lock) is ever written on behalf of an inventory.
bool IsInventoryFileName(std::string_view name);
