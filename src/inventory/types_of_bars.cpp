/*
 * Reads, sorts, edits and writes the list of types of bars kept in the bar manager file. Content
 * whose first four bytes hold the magic number is read as version 2, after an eight-byte header.
 * Anything else is read as version 1 from its start. The list is always written back as version 2,
 * with one newline-terminated field per line. Every edit first calls ReloadTypesIfChangedOnDisk,
 * then changes the list and saves it. m_bfmSeen holds the bytes last read or written, for that
 * comparison, and m_stockFileUses counts how many types name each stock file.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "core/atomic_file.h"
#include "core/exception.h"
#include "core/file_error.h"
#include "core/program_files.h"
#include "core/texts.h"
#include "inventory/inventory_data.h"
#include "inventory/token_reader.h"

namespace {

constexpr std::uint32_t kBfmMagic = 0x14586322;
constexpr std::uint32_t kBfmVersionWritten = 123;
constexpr std::uint32_t kBfmOldestVersion = 120;
constexpr std::size_t kBfmHeaderSize = 8;
constexpr const char* kBfmName = "bfm";

std::uint32_t ReadU32(std::string_view bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    // The value is little-endian: byte 3 is shifted in first, so the bytes 01 02 00 00 read as
    // 0x0201. The caller must make sure four bytes exist from offset.
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    }
    return value;
}

void AppendU32(std::string& out, std::uint32_t value)
{
    // The least significant byte is written first, matching ReadU32.
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void AppendField(std::string& out, std::string_view field)
{
    out += field;
    out += '\n';
}

// Reads the records of the file: nine fields from version 2, eight from version 1. A record
// cut short by the end of the file is dropped.
void ReadRecords(std::string_view content, std::size_t start, bool version2, std::vector<TYPE_OF_BAR>& list)
{
    CTokenReader reader(content, start);
    // Version 1 has no maximum waste length and stores the minimum reused and default lengths in
    // the other order, as the assignments below show.
    const std::size_t fieldCount = version2 ? 9 : 8;
    for (;;) {
        std::array<std::string_view, 9> fields{};
        for (std::size_t i = 0; i < fieldCount; ++i) {
            const std::optional<std::string_view> token = reader.NextToken();
            if (!token) {
                // If the input ends in the middle of a record, the function returns at once and
                // that record's earlier fields are discarded. For example, 13 tokens in version 1
                // give one record.
                return;
            }
            fields[i] = *token;
        }
        TYPE_OF_BAR record;
        record.profileCode = fields[0];
        record.material = fields[1];
        record.color = fields[2];
        record.stockFile = fields[3];
        record.price = TextToNumber(fields[4]);
        record.priceLength = TextToNumber(fields[5]);
        if (version2) {
            record.defaultLength = TextToNumber(fields[6]);
            record.minReusedLength = TextToNumber(fields[7]);
            record.maxWasteLength = TextToNumber(fields[8]);
        } else {
            record.minReusedLength = TextToNumber(fields[6]);
            record.defaultLength = TextToNumber(fields[7]);
            // Version 1 stores no maximum waste length, so it starts at zero.
            record.maxWasteLength = 0;
        }
        list.push_back(std::move(record));
    }
}

}  // namespace

std::optional<std::vector<TYPE_OF_BAR>> CInventoryData::ParseTypesOfBars(std::string_view content)
{
    std::vector<TYPE_OF_BAR> list;
    // Content shorter than four bytes, or without the magic number, is read as version 1 from its
    // first byte.
    const bool version2 = content.size() >= 4 && ReadU32(content, 0) == kBfmMagic;
    if (!version2) {
        ReadRecords(content, 0, false, list);
        return list;
    }
    // When the magic is present but the header is cut short, or the version number is below the
    // oldest accepted, the content is not treated as a bar manager file.
    if (content.size() < kBfmHeaderSize || ReadU32(content, 4) < kBfmOldestVersion) {
        return std::nullopt;
    }
    // The file is written in list order, so it is not sorted again.
    ReadRecords(content, kBfmHeaderSize, true, list);
    return list;
}

void CInventoryData::LoadTypesOfBars()
{
    const std::string path = ProgramFilePath("", kBfmName);
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content) {
        KX_RAISE_FILE(LangText(T_BFM_NOT_OPENED), path);
    }
    // The list and counts are cleared before parsing. So when the content is rejected, the raise
    // leaves an empty list and no stock file counts.
    m_typesOfBars.clear();
    m_stockFileUses.clear();
    std::optional<std::vector<TYPE_OF_BAR>> list = ParseTypesOfBars(*content);
    if (!list) {
        KX_RAISE(FileErrorText(LangText(T_BFM_NOT_OPENED), path, 0).c_str());
    }
    m_typesOfBars = std::move(*list);
    // The list is sorted so that the binary searches hold even for a file in another order. The
    // use counts below are then rebuilt from the sorted list.
    SortTypesOfBars();
    // The raw file bytes are kept rather than a re-serialization, so the next comparison matches
    // the file exactly as it was read.
    m_bfmSeen = content;
    for (const TYPE_OF_BAR& record : m_typesOfBars) {
        CountStockFileUse(record.stockFile, 1);
    }
}

void CInventoryData::CountStockFileUse(const std::string& name, int change)
{
    // operator[] creates a missing name at zero. A name whose count drops back to zero is erased,
    // so the map holds only names that are in use.
    const int uses = (m_stockFileUses[name] += change);
    if (uses == 0) {
        m_stockFileUses.erase(name);
    }
}

void CInventoryData::SortTypesOfBars()
{
    // A file written here is in list order already; one edited by hand or written by another
    // program may not be, and every look-up is a binary search over that order.
    if (!std::is_sorted(m_typesOfBars.begin(), m_typesOfBars.end(), TypeOfBarLess)) {
        // stable_sort keeps types that compare equal, such as ones differing only in letter case,
        // in their file order.
        std::stable_sort(m_typesOfBars.begin(), m_typesOfBars.end(), TypeOfBarLess);
    }
}

void CInventoryData::SaveTypesOfBars() const
{
    std::string out;
    out.reserve(kBfmHeaderSize + m_typesOfBars.size() * 80);
    AppendU32(out, kBfmMagic);
    AppendU32(out, kBfmVersionWritten);
    for (const TYPE_OF_BAR& record : m_typesOfBars) {
        AppendField(out, record.profileCode);
        AppendField(out, record.material);
        AppendField(out, record.color);
        AppendField(out, record.stockFile);
        // Numbers are written as text with four decimals. The order is default, minimum reused,
        // then maximum waste, which is the version 2 order that ReadRecords expects.
        AppendField(out, NumberToText(record.price, 4));
        AppendField(out, NumberToText(record.priceLength, 4));
        AppendField(out, NumberToText(record.defaultLength, 4));
        AppendField(out, NumberToText(record.minReusedLength, 4));
        AppendField(out, NumberToText(record.maxWasteLength, 4));
    }
    // Replaced atomically: a crash or a full disk leaves the previous list whole.
    if (!ReplaceFileAtomically(ProgramFilePath("", kBfmName), out)) {
        KX_RAISE_FILE(LangText(T_BFM_NOT_WRITTEN), ProgramFilePath("", kBfmName));
    }
    // This is stored only after the write succeeded, so a failed save keeps comparing against the
    // earlier content.
    m_bfmSeen = std::move(out);
}

void CInventoryData::ReloadTypesIfChangedOnDisk()
{
    // A file gone meanwhile is written again from the list.
    const std::string path = ProgramFilePath("", kBfmName);
    const std::optional<std::string> onDisk = ReadWholeFile(path);
    // Nothing is done when nothing has been seen yet, the file cannot be read, or it is unchanged.
    // The caller then goes on, and its save writes the file again.
    if (!m_bfmSeen || !onDisk || *onDisk == *m_bfmSeen) {
        return;
    }
    // The selection is cleared before reloading, because an index into the old list may point to a
    // different type in the new one.
    ClearStock();
    try {
        LoadTypesOfBars();
    } catch (const CException&) {
        // The listener runs even when the reload fails, before the error is passed on.
        NotifyReload();
        throw;
    }
    NotifyReload();
    // Even after a successful reload, the edit is refused by raising, so the caller's change is
    // never applied to the list that was read again.
    KX_RAISE(FileErrorText(LangText(T_FILE_CHANGED_ON_DISK), path, 0).c_str());
}

void CInventoryData::NotifyReload() const
{
    if (m_reloadListener) {
        m_reloadListener();
    }
}

void CInventoryData::InsertTypeOfBar(const TYPE_OF_BAR& record)
{
    ReloadTypesIfChangedOnDisk();
    const auto position = std::lower_bound(m_typesOfBars.begin(), m_typesOfBars.end(), record, TypeOfBarLess);
    // lower_bound gives the first type that is not less than the record. If the record is not less
    // than that type either, they are equal ignoring case. For example, inserting "ab/alu/white"
    // when "AB/ALU/WHITE" is stored raises.
    if (position != m_typesOfBars.end() && !TypeOfBarLess(record, *position)) {
        KX_RAISE(LangText(T_TYPE_OF_BAR_EXISTS));
    }
    // Inserted at its sorted position rather than appended and sorted again, so that adding
    // many types one by one stays fast.
    m_typesOfBars.insert(position, record);
    // The new type counts as one more user of its stock file.
    CountStockFileUse(record.stockFile, 1);
    SaveTypesOfBars();
}

void CInventoryData::UpdateTypeOfBar(int index, const TYPE_OF_BAR& record)
{
    if (index < 0 || index >= CountTypesOfBars()) {
        // The index is checked before any reload, against the list as the caller last saw it.
        KX_RAISE(LangText(T_INVALID_INDEX_UPDATE_TYPE_OF_BAR));
    }
    ReloadTypesIfChangedOnDisk();
    TYPE_OF_BAR& stored = m_typesOfBars[static_cast<std::size_t>(index)];
    // Only the price and the three lengths change. The identity strings and the stock file stay,
    // so the type keeps its sorted position.
    stored.price = record.price;
    stored.priceLength = record.priceLength;
    stored.minReusedLength = record.minReusedLength;
    stored.maxWasteLength = record.maxWasteLength;
    stored.defaultLength = record.defaultLength;
    SaveTypesOfBars();
}

void CInventoryData::RemoveTypeOfBar(int index)
{
    if (index < 0 || index >= CountTypesOfBars()) {
        KX_RAISE(LangText(T_INVALID_INDEX_REMOVE_TYPE_OF_BAR));
    }
    ReloadTypesIfChangedOnDisk();
    // The use count drops before the record is erased; the stock file itself stays on disk.
    CountStockFileUse(m_typesOfBars[static_cast<std::size_t>(index)].stockFile, -1);
    m_typesOfBars.erase(m_typesOfBars.begin() + index);
    SaveTypesOfBars();
}

TYPE_OF_BAR CInventoryData::GetTypeOfBar(int index) const
{
    if (index < 0 || index >= CountTypesOfBars()) {
        KX_RAISE(LangText(T_INVALID_INDEX_GET_TYPE_OF_BAR));
    }
    return m_typesOfBars[static_cast<std::size_t>(index)];
}

int CInventoryData::FindTypeOfBar(const std::string& profileCode, const std::string& material,
                                  const std::string& color) const
{
    TYPE_OF_BAR key;
    key.profileCode = profileCode;
    key.material = material;
    key.color = color;
    const auto position = std::lower_bound(m_typesOfBars.begin(), m_typesOfBars.end(), key, TypeOfBarLess);
    // The search ignores case but the match must be exact. So with "AB" stored, "ab" finds that
    // position and still returns -1.
    if (position == m_typesOfBars.end() || position->profileCode != profileCode || position->material != material ||
        position->color != color) {
        return -1;
    }
    return static_cast<int>(position - m_typesOfBars.begin());
}

int CInventoryData::CountTypesOfBars() const { return static_cast<int>(m_typesOfBars.size()); }

bool CInventoryData::IsUsedByTypeOfBar(CategoryKind kind, const std::string& item) const
{
    for (const TYPE_OF_BAR& record : m_typesOfBars) {
        switch (kind) {
        case CategoryKind::ProfileCode:
            if (record.profileCode == item) {
                return true;
            }
            break;
        case CategoryKind::Material:
            if (record.material == item) {
                return true;
            }
            break;
        case CategoryKind::Color:
            if (record.color == item) {
                return true;
            }
            break;
        // Any kind other than the three fields gives false at once.
        default:
            return false;
        }
    }
    return false;
}
