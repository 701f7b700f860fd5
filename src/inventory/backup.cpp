#include "inventory/backup.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "core/atomic_file.h"
#include "core/exception.h"
#include "core/file_error.h"
#include "core/journal.h"
#include "core/program_files.h"
#include "core/texts.h"
#include "inventory/file_names.h"
#include "inventory/inventory_data.h"

namespace {

constexpr std::uint32_t kMaxFramedSize = 0xFFFFFFFFu;

void AppendU32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// Appends one member: its name and content, each after its size. Raises "Cannot save
// inventory!" naming the member's file when it cannot be read or is too large for the
// 4-byte size.
void AppendMember(std::string& out, const std::string& name)
{
    const std::string path = ProgramFilePath("", name);
    if (!IsInventoryFileName(name)) {
        KX_RAISE(FileErrorText(LangText(T_CANNOT_SAVE_INVENTORY), path, 0).c_str());
    }
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content) {
        KX_RAISE_FILE(LangText(T_CANNOT_SAVE_INVENTORY), path);
    }
    if (content->size() > kMaxFramedSize) {
        KX_RAISE(FileErrorText(LangText(T_CANNOT_SAVE_INVENTORY), path, EFBIG).c_str());
    }
    AppendU32(out, static_cast<std::uint32_t>(name.size()));
    out += name;
    AppendU32(out, static_cast<std::uint32_t>(content->size()));
    out += *content;
}

struct MEMBER {
    std::string_view name;
    std::string_view content;
};

// Reads a 4-byte little-endian size at `offset`; nothing when fewer bytes remain.
std::optional<std::uint32_t> ReadU32(std::string_view bytes, std::size_t& offset)
{
    if (bytes.size() - offset < 4) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    }
    offset += 4;
    return value;
}

std::optional<std::string_view> ReadBytes(std::string_view bytes, std::size_t& offset, std::uint32_t count)
{
    if (bytes.size() - offset < count) {
        return std::nullopt;
    }
    const std::string_view part = bytes.substr(offset, count);
    offset += count;
    return part;
}

// Splits a whole backup into its members. Nothing when the backup is empty, ends inside a
// member, or names a member that is not an inventory file (the program itself, a job, a
// path): such a backup is not restored at all, so it can neither destroy the inventory it
// was meant to replace nor plant a file of its own.
std::optional<std::vector<MEMBER>> ParseBackup(std::string_view bytes)
{
    std::vector<MEMBER> members;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        const std::optional<std::uint32_t> nameSize = ReadU32(bytes, offset);
        if (!nameSize) {
            return std::nullopt;
        }
        const std::optional<std::string_view> name = ReadBytes(bytes, offset, *nameSize);
        if (!name || !IsInventoryFileName(*name)) {
            return std::nullopt;
        }
        const std::optional<std::uint32_t> contentSize = ReadU32(bytes, offset);
        if (!contentSize) {
            return std::nullopt;
        }
        const std::optional<std::string_view> content = ReadBytes(bytes, offset, *contentSize);
        if (!content) {
            return std::nullopt;
        }
        members.push_back(MEMBER{*name, *content});
    }
    if (members.empty()) {
        return std::nullopt;
    }
    return members;
}

bool NamesStockFile(const std::vector<TYPE_OF_BAR>& types, std::string_view name)
{
    return std::any_of(types.begin(), types.end(), [&](const TYPE_OF_BAR& type) { return type.stockFile == name; });
}

}  // namespace

void SaveInventory(const CInventoryData& inventory, const std::string& backupPath)
{
    std::string out;
    for (const char* name : {"bfm", "colors.dat", "maters.dat", "pcodes.dat"}) {
        AppendMember(out, name);
    }
    // A stock file named by two types is held once.
    std::set<std::string> held;
    for (int index = 0; index < inventory.CountTypesOfBars(); ++index) {
        const std::string name = inventory.GetTypeOfBar(index).stockFile;
        if (held.insert(name).second) {
            AppendMember(out, name);
        }
    }
    // The backup is put together in memory and replaced atomically, so a member that cannot
    // be read or a failed write never leaves a partial backup behind.
    if (!ReplaceFileAtomically(backupPath, out)) {
        KX_RAISE_FILE(LangText(T_CANNOT_SAVE_INVENTORY), backupPath);
    }
}

void RestoreInventory(CInventoryData& inventory, const std::string& backupPath)
{
    const std::optional<std::string> bytes = ReadWholeFile(backupPath);
    if (!bytes) {
        KX_RAISE_FILE(LangText(T_CANNOT_RESTORE_INVENTORY), backupPath);
    }
    const std::optional<std::vector<MEMBER>> members = ParseBackup(*bytes);
    if (!members) {
        KX_RAISE(LangText(T_CANNOT_RESTORE_INVENTORY));
    }
    std::map<std::string, std::string_view, std::less<>> latest; // a name held twice keeps its last content
    for (const MEMBER& member : *members) {
        latest[std::string(member.name)] = member.content;
    }
    // Stock files come back only for types that the restored bar manager file names; any
    // other member refuses the whole backup.
    const std::optional<std::string> currentBfm = ReadWholeFile(ProgramFilePath("", "bfm"));
    const auto backupBfm = latest.find("bfm");
    const std::optional<std::vector<TYPE_OF_BAR>> restoredTypes = CInventoryData::ParseTypesOfBars(
        backupBfm != latest.end() ? backupBfm->second : std::string_view(currentBfm.value_or("")));
    if (!restoredTypes) {
        KX_RAISE(LangText(T_CANNOT_RESTORE_INVENTORY));
    }
    for (const auto& member : latest) {
        if (IsStockFileName(member.first) && !NamesStockFile(*restoredTypes, member.first)) {
            KX_RAISE(LangText(T_CANNOT_RESTORE_INVENTORY));
        }
    }

    // One journaled change: every member is written to a temporary file first, so a full
    // disk changes no file, and a crash leaves the whole old or the whole new inventory. The
    // stock files of the current types that the backup does not hold go last.
    CJournaledChange change;
    for (const auto& [name, content] : latest) {
        if (!change.Replace(name, content)) {
            KX_RAISE_FILE(LangText(T_CANNOT_RESTORE_INVENTORY), ProgramFilePath("", name));
        }
    }
    const std::optional<std::vector<TYPE_OF_BAR>> currentTypes =
        currentBfm ? CInventoryData::ParseTypesOfBars(*currentBfm) : std::nullopt;
    for (const TYPE_OF_BAR& type : currentTypes.value_or(std::vector<TYPE_OF_BAR>{})) {
        if (IsStockFileName(type.stockFile) && latest.count(type.stockFile) == 0) {
            change.Remove(type.stockFile);
        }
    }
    if (!change.Commit()) {
        KX_RAISE_FILE(LangText(T_CANNOT_RESTORE_INVENTORY), ProgramFilePath("", kJournalName));
    }
    inventory.LoadTypesOfBars();
}
