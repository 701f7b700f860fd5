#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/atomic_file.h"
#include "core/exception.h"
#include "core/file_error.h"
#include "core/journal.h"
#include "core/program_files.h"
#include "core/settings.h"
#include "core/texts.h"
#include "inventory/file_names.h"
#include "inventory/inventory_data.h"
#include "inventory/token_reader.h"

namespace {

// The text by which the selected stock tells lengths apart: the plain length text in the
// unit and precision of the settings.
std::string PlainLengthText(Length length) { return LengthToText(length, LengthUnit, Precision, false); }

std::string StockFileText(const std::vector<BAR>& stock)
{
    std::string out;
    for (const BAR& bar : stock) {
        out += NumberToText(bar.length, 4);
        out += '\n';
        out += std::to_string(bar.quantity);
        out += '\n';
    }
    return out;
}

// A stock file name that is not one (another data file, a path, a name two types share).
std::string RefusedStockFileText(const std::string& name)
{
    return FileErrorText(LangText(T_STOCK_FILE_NOT_WRITTEN), ProgramFilePath("", name), 0);
}

// Appends the entries of a stock file's text, in file order.
void ParseStock(std::string_view content, std::vector<BAR>& stock)
{
    CTokenReader reader(content);
    for (;;) {
        const std::optional<std::string_view> lengthText = reader.NextToken();
        if (!lengthText) {
            return;
        }
        // An entry whose quantity is missing or unreadable ends the stock; it is dropped.
        const std::optional<std::int32_t> quantity = reader.NextInteger();
        if (!quantity) {
            return;
        }
        stock.push_back(BAR{TextToNumber(*lengthText), *quantity});
    }
}

// The sum held to the 32-bit range, so taking or adding a huge number of bars cannot wrap.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b)
{
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::string CInventoryData::StockFileContent(int typeIndex) const
{
    if (typeIndex < 0 || typeIndex >= CountTypesOfBars()) {
        KX_RAISE(LangText(T_INVALID_INDEX_READ_BAR_STOCK));
    }
    const std::optional<std::string> path = StockFilePath(typeIndex);
    if (!path) {
        KX_RAISE(LangText(T_STOCK_FILE_NOT_OPENED));
    }
    const std::optional<std::string> content = ReadWholeFile(*path);
    if (!content) {
        KX_RAISE_FILE(LangText(T_STOCK_FILE_NOT_OPENED), *path);
    }
    return *content;
}

void CInventoryData::ReadBarStock(int typeIndex, std::vector<BAR>& stock) const
{
    ParseStock(StockFileContent(typeIndex), stock);
}

void CInventoryData::WriteBarStock(int typeIndex, const std::vector<BAR>& stock) const
{
    if (typeIndex < 0 || typeIndex >= CountTypesOfBars()) {
        KX_RAISE(LangText(T_INVALID_INDEX_WRITE_BAR_STOCK));
    }
    // Replaced atomically: a crash or a full disk leaves the previous stock whole.
    const std::optional<std::string> path = StockFilePath(typeIndex);
    if (!path) {
        KX_RAISE(RefusedStockFileText(m_typesOfBars[static_cast<std::size_t>(typeIndex)].stockFile).c_str());
    }
    if (!ReplaceFileAtomically(*path, StockFileText(stock))) {
        KX_RAISE_FILE(LangText(T_STOCK_FILE_NOT_WRITTEN), *path);
    }
}

void CInventoryData::WriteBarStocks(const std::vector<std::pair<int, std::vector<BAR>>>& stocks) const
{
    CJournaledChange change;
    for (const auto& [typeIndex, stock] : stocks) {
        if (typeIndex < 0 || typeIndex >= CountTypesOfBars()) {
            KX_RAISE(LangText(T_INVALID_INDEX_WRITE_BAR_STOCK));
        }
        const std::string& name = m_typesOfBars[static_cast<std::size_t>(typeIndex)].stockFile;
        const std::optional<std::string> path = StockFilePath(typeIndex);
        if (!path) {
            KX_RAISE(RefusedStockFileText(name).c_str());
        }
        if (!change.Replace(name, StockFileText(stock))) {
            KX_RAISE_FILE(LangText(T_STOCK_FILE_NOT_WRITTEN), *path);
        }
    }
    if (!change.Commit()) {
        KX_RAISE_FILE(LangText(T_STOCK_FILE_NOT_WRITTEN), ProgramFilePath("", kJournalName));
    }
}

std::optional<std::string> CInventoryData::StockFilePath(int typeIndex) const
{
    if (typeIndex < 0 || typeIndex >= CountTypesOfBars()) {
        return std::nullopt;
    }
    // The name comes from the bar manager file. Only a name of the stock file form that no
    // other type shares is a stock file: anything else (another data file, a path) would
    // make a stock write destroy that file, so it reads as stock that cannot be opened.
    const std::string& name = m_typesOfBars[static_cast<std::size_t>(typeIndex)].stockFile;
    const auto uses = m_stockFileUses.find(name);
    if (!IsStockFileName(name) || uses == m_stockFileUses.end() || uses->second != 1) {
        return std::nullopt;
    }
    return ProgramFilePath("", name);
}

std::string CInventoryData::CreateStockFile()
{
    const std::string name = UniqueFileName("", "");
    // A file that cannot be created is reported by the first write of the stock.
    ReplaceFileAtomically(ProgramFilePath("", name), "");
    return name;
}

bool CInventoryData::IsTypeSelected() const { return m_selectedType >= 0 && m_selectedType < CountTypesOfBars(); }

void CInventoryData::SelectStock(int typeIndex)
{
    ClearStock();
    const std::string content = StockFileContent(typeIndex);
    ParseStock(content, m_selectedStock);
    m_selectedType = typeIndex;
    m_stockSeen = content;
}

void CInventoryData::WriteSelectedStock()
{
    WriteBarStock(m_selectedType, m_selectedStock);
    m_stockSeen = StockFileText(m_selectedStock);
}

void CInventoryData::ReloadStockIfChangedOnDisk()
{
    const std::optional<std::string> path = StockFilePath(m_selectedType);
    const std::optional<std::string> onDisk = path ? ReadWholeFile(*path) : std::nullopt;
    if (!m_stockSeen || !onDisk || *onDisk == *m_stockSeen) {
        return;
    }
    SelectStock(m_selectedType);
    NotifyReload();
    KX_RAISE(FileErrorText(LangText(T_FILE_CHANGED_ON_DISK), *path, 0).c_str());
}

void CInventoryData::ClearStock()
{
    m_selectedStock.clear();
    m_selectedType = -1;
    m_stockSeen.reset();
}

int CInventoryData::AddBars(const BAR& bar)
{
    if (!IsTypeSelected() || bar.length == 0 || bar.quantity == 0) {
        return -1;
    }
    ReloadStockIfChangedOnDisk();
    // Cut to what the stock file holds, so the entry equals what a reload gives back.
    const Length length = TextToNumber(NumberToText(bar.length, 4));
    int result = -1;
    const int found = FindBar(length);
    if (found >= 0) {
        BAR& entry = m_selectedStock[static_cast<std::size_t>(found)];
        entry.quantity = SaturatingAdd(entry.quantity, bar.quantity);
        if (entry.quantity == 0) {
            m_selectedStock.erase(m_selectedStock.begin() + found);
            result = found;
        }
    } else {
        // Stable, so entries of equal length keep their order.
        m_selectedStock.push_back(BAR{length, bar.quantity});
        std::stable_sort(m_selectedStock.begin(), m_selectedStock.end(),
                         [](const BAR& a, const BAR& b) { return a.length < b.length; });
        result = -2;
    }
    WriteSelectedStock();
    return result;
}

void CInventoryData::SetBarQuantity(int index, const BAR& bar)
{
    if (index < 0 || index >= CountBars()) {
        KX_RAISE(LangText(T_INVALID_INDEX_GET_BAR));
    }
    if (!IsTypeSelected() || PlainLengthText(GetBar(index).length) != PlainLengthText(bar.length)) {
        return;
    }
    ReloadStockIfChangedOnDisk();
    m_selectedStock[static_cast<std::size_t>(index)].quantity = bar.quantity;
    WriteSelectedStock();
}

void CInventoryData::RemoveBar(int index)
{
    if (index < 0 || index >= CountBars()) {
        KX_RAISE(LangText(T_INVALID_INDEX_GET_BAR));
    }
    if (!IsTypeSelected()) {
        return;
    }
    ReloadStockIfChangedOnDisk();
    m_selectedStock.erase(m_selectedStock.begin() + index);
    WriteSelectedStock();
}

BAR CInventoryData::GetBar(int index) const
{
    if (index < 0 || index >= CountBars()) {
        KX_RAISE(LangText(T_INVALID_INDEX_GET_BAR));
    }
    return m_selectedStock[static_cast<std::size_t>(index)];
}

int CInventoryData::FindBar(Length length) const
{
    const std::string text = PlainLengthText(length);
    for (std::size_t i = 0; i < m_selectedStock.size(); ++i) {
        if (PlainLengthText(m_selectedStock[i].length) == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CInventoryData::CountBars() const { return static_cast<int>(m_selectedStock.size()); }
