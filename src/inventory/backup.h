#pragma once

#include <string>

class CInventoryData;

// The backup file: the bar manager file, the three category files and every stock file, each
// framed by its name and size (4-byte little-endian lengths), one after the other.

// Writes the backup of the whole inventory to `backupPath`; raises "Cannot save inventory!".
void SaveInventory(const CInventoryData& inventory, const std::string& backupPath);

// Replaces the inventory files by the members of the backup and reloads the types of bars.
// A backup may hold only the bar manager file, the three category files and stock files that
// its bar manager file names; the stock files of current types it does not hold are removed.
// The whole backup is read and checked first; a missing, empty or damaged backup, or one
// with any other member, raises "Cannot restore inventory!" and
// changes no file.
void RestoreInventory(CInventoryData& inventory, const std::string& backupPath);
