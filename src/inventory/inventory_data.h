#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/length.h"
#include "inventory/bar.h"
#include "inventory/category.h"
#include "inventory/type_of_bar.h"

// The inventory half of the global data object: the list of types of bars, kept in
// TypeOfBarLess order and stored in the bar manager file "bfm", and the selected type of
// bar with its stock, which the inventory panel edits. Failures raise CException.
class CInventoryData {
public:
    CInventoryData() = default;

    // Types of bars.

    // Replaces the list with the contents of "bfm" (version 1 or 2).
    void LoadTypesOfBars();
    // The list a bar manager file holds; nothing when it is not one.
    static std::optional<std::vector<TYPE_OF_BAR>> ParseTypesOfBars(std::string_view content);
    // Writes the whole list to "bfm" in version 2.
    void SaveTypesOfBars() const;
    // Adds a type at its sorted position; raises when the same type (ignoring case) exists.
    void InsertTypeOfBar(const TYPE_OF_BAR& record);
    // Replaces the five numbers of the type at `index`; its strings stay.
    void UpdateTypeOfBar(int index, const TYPE_OF_BAR& record);
    // Removes the type at `index`; its stock file is left to the caller.
    void RemoveTypeOfBar(int index);
    TYPE_OF_BAR GetTypeOfBar(int index) const;
    // The index of the type with exactly these strings (case-sensitive), or -1.
    int FindTypeOfBar(const std::string& profileCode, const std::string& material,
                      const std::string& color) const;
    int CountTypesOfBars() const;
    // True when some type of bar has exactly `item` in the field of that kind.
    bool IsUsedByTypeOfBar(CategoryKind kind, const std::string& item) const;

    // Stock files of any type.

    // Appends the entries of the stock file of the type at `typeIndex`, in file order.
    void ReadBarStock(int typeIndex, std::vector<BAR>& stock) const;
    // Writes `stock` unchanged as the whole stock file of the type at `typeIndex`.
    void WriteBarStock(int typeIndex, const std::vector<BAR>& stock) const;
    // Writes the stock of several types as one change: after a crash either all of them or
    // none are written (the journal of the data folder finishes it at the next start).
    void WriteBarStocks(const std::vector<std::pair<int, std::vector<BAR>>>& stocks) const;
    // The path of the stock file of the type at `typeIndex`; nothing when its name is not 8
    // decimal digits or another type names the same file (such stock is never written).
    std::optional<std::string> StockFilePath(int typeIndex) const;
    // A new stock file name, the file created empty in the program folder.
    static std::string CreateStockFile();

    // The selected stock.

    // Selects the type at `typeIndex` and loads its stock; on failure nothing is selected.
    void SelectStock(int typeIndex);
    // Empties the selected stock; no type is selected.
    void ClearStock();
    // Adds bars of one length (a negative quantity takes bars away) and writes the stock
    // file: -2 when a new entry was added, the position of an entry that became empty and
    // was removed, -1 otherwise (refused, or an entry changed and stayed).
    int AddBars(const BAR& bar);
    // Sets the quantity of the entry at `index` when its length is the bar's length.
    void SetBarQuantity(int index, const BAR& bar);
    void RemoveBar(int index);
    BAR GetBar(int index) const;
    // The first entry with the same plain length text, or -1.
    int FindBar(Length length) const;
    int CountBars() const;
    // The index of the selected type of bar, or -1.
    int SelectedTypeOfBar() const { return m_selectedType; }

    // Changes by another program. Before the list or the selected stock is changed and
    // written, its file is compared with what was last read or written: when another
    // program changed it since, it is read again instead of written over (the selection is
    // cleared when the list was read), `listener` runs, and "The file was changed by
    // another program..." naming the file is raised; nothing of the change is made.
    void SetReloadListener(std::function<void()> listener) { m_reloadListener = std::move(listener); }

private:
    bool IsTypeSelected() const;
    // Puts a list read from a file into TypeOfBarLess order, keeping the file order of equals.
    void SortTypesOfBars();
    std::string StockFileContent(int typeIndex) const;
    void ReloadTypesIfChangedOnDisk();
    void ReloadStockIfChangedOnDisk();
    void WriteSelectedStock();
    void NotifyReload() const;

    void CountStockFileUse(const std::string& name, int change);

    std::vector<TYPE_OF_BAR> m_typesOfBars;
    std::map<std::string, int> m_stockFileUses; // how many types name each stock file
    int m_selectedType = -1;
    std::vector<BAR> m_selectedStock;
    // The bar manager file and the selected stock file as last read or written here.
    mutable std::optional<std::string> m_bfmSeen;
    mutable std::optional<std::string> m_stockSeen;
    std::function<void()> m_reloadListener;
};
