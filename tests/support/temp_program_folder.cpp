/*
 * Gives each test its own temporary program folder with orders, report, backup and help
 * subfolders. It registers that folder as both the program and the executable folder and installs
 * its settings store. It also resets the language, unit, precision, saw thickness and currency
 * globals, so each test starts from the same state. The destructor unregisters all of this and
 * deletes the tree. File, Write, Read and Exists resolve names through ProgramFilePath, so they
 * reach the same paths the program code uses.
 */
#include "support/temp_program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/install_folders.h"
#include "core/language.h"
#include "core/program_files.h"
#include "core/settings.h"

namespace fs = std::filesystem;

CTempProgramFolder::CTempProgramFolder()
{
    std::string pattern = (fs::temp_directory_path() / "kalomax-test-XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place, so `pattern` must be a writable buffer,
    // which data() gives since C++17.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary program folder");
    }
    m_path = pattern;
    for (const char* sub : {"orders", "report", "backup", "help"}) {
        fs::create_directory(fs::path(m_path) / sub);
    }
    SetProgramFolder(m_path);
    // The folder stands for a portable program folder: a test that puts the optimizer library
    // or help pages into it finds them there.
    SetExecutableFolder(m_path);
    SetSettingsStore(&settings);
    Language = 0;
    LengthUnit = 0;
    Precision = 0;
    SawThickness = 0;
    Currency.clear();
}

CTempProgramFolder::~CTempProgramFolder()
{
    // The store is unregistered before the settings member it points to is destroyed.
    SetSettingsStore(nullptr);
    SetProgramFolder("");
    SetExecutableFolder("");
    std::error_code ignored;
    // Owner permissions are restored first so that a test which made something read-only cannot
    // stop remove_all. The error_code overloads keep the destructor from throwing.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_path, ignored);
}

std::string CTempProgramFolder::File(const std::string& name, const std::string& subFolder) const
{
    return ProgramFilePath(subFolder, name);
}

void CTempProgramFolder::Write(const std::string& name, const std::string& content) const
{
    // Binary mode keeps the content byte for byte, and truncation drops any earlier, longer
    // content. Names like "report/test.html" carry their own subfolder.
    std::ofstream file(File(name), std::ios::binary | std::ios::trunc);
    file << content;
}

std::string CTempProgramFolder::Read(const std::string& name) const
{
    std::ifstream file(File(name), std::ios::binary);
    // The extra parentheses stop the declaration from being read as a function. A file that cannot
    // be opened yields "".
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

bool CTempProgramFolder::Exists(const std::string& name) const { return fs::exists(File(name)); }
