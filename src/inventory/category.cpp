/*
 * Reads and writes the profile code, material and color lists, each a file of tokens in the
 * program folder. Loading hands each token to a set or a sequence, in file order. Saving writes a
 * set's items one per line with CRLF endings and replaces the file atomically. Adding and removing
 * items change the set in memory first and then save the whole list again.
 */
#include "inventory/category.h"

#include <optional>

#include "core/atomic_file.h"
#include "core/exception.h"
#include "core/file_error.h"
#include "core/platform.h"
#include "core/program_files.h"
#include "core/texts.h"
#include "inventory/inventory_data.h"
#include "inventory/token_reader.h"

namespace {

std::string CategoryFilePath(CategoryKind kind) { return ProgramFilePath("", CategoryFileName(kind)); }

// Hands every token of the kind's file to `store`, in file order. Reading stops once more
// than the allowed number of items were read; the last one is stored all the same, so a
// caller that keeps what it read sees it.
template <typename Store>
void ReadCategoryFile(CategoryKind kind, Store store)
{
    const std::string name = CategoryFileName(kind);
    // A kind outside the three known ones maps to the empty name and raises before any file is
    // read.
    if (name.empty()) {
        KX_RAISE(LangText(T_CATEGORY_FILE_NOT_OPENED));
    }
    const std::string path = ProgramFilePath("", name);
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content) {
        KX_RAISE_FILE(LangText(T_CATEGORY_FILE_NOT_OPENED), path);
    }
    CTokenReader reader(*content);
    int count = 0;
    while (const std::optional<std::string_view> token = reader.NextToken()) {
        store(*token);
        ++count;
        if (count > kMaxCategoryItems) {
            KX_RAISE(LangText(T_TOO_MANY_CATEGORY_ITEMS));
        }
    }
}

}  // namespace

std::string CategoryFileName(CategoryKind kind)
{
    switch (kind) {
    case CategoryKind::ProfileCode:
        return "pcodes.dat";
    case CategoryKind::Material:
        return "maters.dat";
    case CategoryKind::Color:
        return "colors.dat";
    }
    // Reached only by a value outside the enum's three cases; callers treat the empty name as
    // refusal.
    return "";
}

void LoadCategory(CategoryKind kind, CategorySet& set)
{
    ReadCategoryFile(kind, [&set](std::string_view item) { set.emplace(item); });
}

void LoadCategory(CategoryKind kind, CategorySequence& sequence)
{
    // Cleared first, so reloading does not append to earlier items; the set overload keeps what it
    // holds and only adds.
    sequence.clear();
    ReadCategoryFile(kind, [&sequence](std::string_view item) { sequence.emplace_back(item); });
}

void SaveCategory(CategoryKind kind, const CategorySet& set)
{
    std::string out;
    for (const std::string& item : set) {
        out += item;
        out += "\r\n";
    }
    // Replaced atomically: a crash or a full disk leaves the previous list whole.
    const std::string path = CategoryFilePath(kind);
    // Because of short-circuit evaluation, an unknown kind raises without attempting any write.
    if (CategoryFileName(kind).empty() || !ReplaceFileAtomically(path, out)) {
        KX_RAISE_FILE(LangText(T_CATEGORY_FILE_NOT_WRITTEN), path);
    }
}

bool AddCategoryItem(CategoryKind kind, CategorySet& set, std::string text)
{
    // MakeItemText may rewrite the text in place or refuse it, so the duplicate check below
    // compares the final text.
    if (!MakeItemText(text)) {
        return false;
    }
    if (set.count(text) != 0) {
        Platform().ShowMessage(LangText(T_CATEGORY_ITEM_EXISTS), LangText(T_APPLICATION_ERROR), MessageIcon::Error,
                               MessageButtons::Ok);
        return false;
    }
    set.insert(text);
    SaveCategory(kind, set);
    return true;
}

bool RemoveCategoryItem(CategoryKind kind, CategorySet& set, const std::string& item,
                        const CInventoryData& inventory)
{
    const auto position = set.find(item);
    if (position == set.end()) {
        return false;
    }
    // Checked before erasing, so a refused removal leaves both the set and the file unchanged.
    if (inventory.IsUsedByTypeOfBar(kind, item)) {
        KX_RAISE(LangText(T_CATEGORY_ITEM_USED));
    }
    set.erase(position);
    SaveCategory(kind, set);
    return true;
}
