/*
 * Prepares the folder that holds the inventory data for a run. It can choose the executable's own
 * folder for portable mode: that folder must already hold the bar manager file and be writable. On
 * a first start, SetUpNewDataFolder works in a fixed order. It creates the subfolders, then copies
 * sample files if the user agrees, then saves any missing category files empty, and saves the bar
 * manager file last if it is still absent. The helpers in the anonymous namespace turn filesystem
 * failures into CException messages. Each message has the translated text, the path and the
 * system's cause on separate lines.
 */
#include "inventory/data_folder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "core/atomic_file.h"
#include "core/exception.h"
#include "core/language.h"
#include "core/platform.h"
#include "core/program_files.h"
#include "core/texts.h"
#include "inventory/category.h"
#include "inventory/inventory_data.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kBarManagerFile = "bfm";

bool IsWritable(const std::string& folder)
{
#ifdef _WIN32
    // On Windows, mode 2 asks for write permission, as W_OK does elsewhere. A folder that does not
    // exist also gives false.
    return ::_access(folder.c_str(), 2) == 0;
#else
    return ::access(folder.c_str(), W_OK) == 0;
#endif
}

bool Exists(const fs::path& path)
{
    std::error_code ignored;
    // The error_code overload never throws. A path that cannot be examined counts as absent, so
    // callers treat it like a missing file.
    return fs::exists(path, ignored);
}

[[noreturn]] void RaiseNotMade(const char (&what)[2][128], const fs::path& path, const std::string& cause)
{
    KX_RAISE((std::string(LangText(what)) + "\n" + path.string() + "\n" + cause).c_str());
}

void MakeFolder(const fs::path& folder)
{
    std::error_code error;
    // A folder that already exists is not an error, and every missing parent folder is created
    // too.
    fs::create_directories(folder, error);
    if (error) {
        RaiseNotMade(T_DATA_FOLDER_NOT_MADE, folder, error.message());
    }
}

// The sample's files that the data folder lacks, its bar manager file last.
std::vector<fs::path> MissingSampleFiles(const fs::path& sample)
{
    std::vector<fs::path> files;
    // The iterator throws filesystem_error when the sample cannot be read. CopySampleData catches
    // it and raises its own message naming the sample folder.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sample)) {
        const fs::path relative = entry.path().lexically_relative(sample);
        if (entry.is_regular_file() && relative != kBarManagerFile && !Exists(ProgramFilePath("", relative.string()))) {
            files.push_back(relative);
        }
    }
    // This is checked outside the loop so that the bar manager file is always the last entry and
    // so is copied last. For example, a sample holding bfm and colors.dat, copied into an empty
    // data folder, gives colors.dat and then bfm.
    if (!Exists(ProgramFilePath("", kBarManagerFile))) {
        files.emplace_back(kBarManagerFile);
    }
    return files;
}

void CopySampleData(const fs::path& sample)
{
    try {
        for (const fs::path& relative : MissingSampleFiles(sample)) {
            const fs::path target = ProgramFilePath("", relative.string());
            MakeFolder(target.parent_path());
            // Each file is read whole and written atomically, so a copy that is cut short leaves
            // no half-written target. The cause text comes from the errno left by the call that
            // failed.
            const std::optional<std::string> content = ReadWholeFile((sample / relative).string());
            if (!content) {
                RaiseNotMade(T_SAMPLE_DATA_NOT_COPIED, sample / relative, std::strerror(errno));
            }
            if (!ReplaceFileAtomically(target.string(), *content)) {
                RaiseNotMade(T_SAMPLE_DATA_NOT_COPIED, target, std::strerror(errno));
            }
        }
    } catch (const fs::filesystem_error& error) {
        RaiseNotMade(T_SAMPLE_DATA_NOT_COPIED, sample, error.code().message());
    }
}

bool AddSampleData()
{
    const std::string question = std::string(LangText(T_DATA_FOLDER_MADE)) + "\n" + ShownDataFolder() + "\n\n" +
                                 LangText(T_ADD_SAMPLE_DATA);
    // The sample is copied only when the answer is Yes; any other answer leaves the new data
    // folder with empty lists.
    return Platform().ShowMessage(question, LangText(T_QUESTION), MessageIcon::Question, MessageButtons::YesNo) ==
           MessageAnswer::Yes;
}

}  // namespace

bool IsPortableDataFolder(const std::string& folder)
{
    // An empty folder string is refused before any path is built, so an unknown executable folder
    // never selects portable mode.
    return !folder.empty() && Exists(fs::path(folder) / kBarManagerFile) && IsWritable(folder);
}

std::string ChooseDataFolder(const std::string& executableFolder, const std::string& userDataFolder)
{
    return IsPortableDataFolder(executableFolder) ? executableFolder : userDataFolder;
}

// parent_path drops the last path element. When ProgramFolder ends in a separator, that element is
// empty, so a folder like "/data/" is shown as "/data".
std::string ShownDataFolder() { return fs::path(ProgramFolder()).parent_path().string(); }

bool IsNewDataFolder() { return !Exists(ProgramFilePath("", kBarManagerFile)); }

void SetUpNewDataFolder(const std::string& sampleFolder)
{
    for (const char* sub : {"orders", "report", "backup"}) {
        MakeFolder(ProgramFilePath("", sub));
    }
    // The question is asked only when the sample folder itself holds a bar manager file.
    if (Exists(fs::path(sampleFolder) / kBarManagerFile) && AddSampleData()) {
        CopySampleData(sampleFolder);
    }
    // This runs after the sample copy so that category files the sample brought are kept; only the
    // files still missing are saved empty.
    for (const CategoryKind kind : {CategoryKind::ProfileCode, CategoryKind::Material, CategoryKind::Color}) {
        if (!Exists(ProgramFilePath("", CategoryFileName(kind)))) {
            SaveCategory(kind, {});
        }
    }
    // This is checked again because the sample copy may already have written the bar manager file.
    // Writing it last means an interrupted setup counts as a first start again.
    if (IsNewDataFolder()) {
        CInventoryData().SaveTypesOfBars();
    }
}
