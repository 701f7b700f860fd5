/*
 * Finds the program's library and resource files from the executable's folder, which is set once
 * at startup. A file beside the executable wins; otherwise the lib or share folders under the
 * install root are used.
 */
#include "core/install_folders.h"

#include <filesystem>
#include <system_error>

#include "core/atomic_file.h"
#include "core/program_files.h"

namespace fs = std::filesystem;

namespace {

std::string g_executableFolder;

fs::path InstallRoot() { return fs::path(g_executableFolder).parent_path(); }

bool Exists(const fs::path& path)
{
    std::error_code ignored;
    return fs::exists(path, ignored);
}

}  // namespace

void SetExecutableFolder(const std::string& folder)
{
    // Without a trailing separator, so that parent_path() is the install's root.
    fs::path path = fs::path(folder).lexically_normal();
    // "/opt/app/bin/" becomes "/opt/app/bin", so the install root is "/opt/app"; a root path such
    // as "/" is left as it is.
    if (!path.has_filename() && path.has_relative_path()) {
        path = path.parent_path();
    }
    g_executableFolder = path.string();
}

const std::string& ExecutableFolder() { return g_executableFolder; }

std::string InstalledLibraryPath(const std::string& fileName)
{
    const fs::path beside = fs::path(g_executableFolder) / fileName;
    if (Exists(beside)) {
        return beside.string();
    }
    return (InstallRoot() / "lib" / "kalomax" / fileName).string();
}

std::string ProgramResourcePath(const std::string& subFolder, const std::string& fileName)
{
    fs::path path = fs::path(g_executableFolder);
    // A help folder beside the executable means the resources lie beside it; otherwise they are
    // looked for under share/kalomax in the install root.
    if (!Exists(path / "help")) {
        path = InstallRoot() / "share" / "kalomax";
    }
    if (!subFolder.empty()) {
        path /= subFolder;
    }
    return (path / fileName).string();
}

bool CopyReportLogoWhenMissing()
{
    const std::string target = ProgramFilePath("report", "logo.png");
    std::error_code error;
    // Returns true without copying when the report folder does not exist or already holds a logo;
    // false only when reading the bundled logo or writing the copy fails.
    if (!fs::is_directory(fs::path(target).parent_path(), error) || Exists(target)) {
        return true;
    }
    const std::optional<std::string> logo = ReadWholeFile(ProgramResourcePath("report", "logo.png"));
    return logo && ReplaceFileAtomically(target, *logo);
}
