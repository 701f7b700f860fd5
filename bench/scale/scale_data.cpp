/*
 * Builds the files of a large benchmark workshop in a throwaway program folder. It parses the
 * bench programs' options and keeps a temporary folder as the program folder for as long as a
 * CScaleFolder lives. It writes an inventory of `types` types of bars, each with an identical
 * stock file, and a job file whose orders cycle through the loaded types. MakeInventory must run
 * once the folder exists, and MakeJob needs a CInventoryData loaded from the files MakeInventory
 * wrote.
 */
#include "scale_data.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include "core/exception.h"
#include "core/length.h"
#include "core/program_files.h"
#include "inventory/inventory_data.h"
#include "job/job_file.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const std::string& path, const std::string& content)
{
    // Binary mode keeps the "\n" and "\r\n" line ends exactly as the callers build them, and trunc
    // replaces any earlier file at the path.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string StockName(int index)
{
    char name[16];
    // Zero-padded to eight digits from 10000000 up, so index 5 gives "10000005"; the 16-byte
    // buffer has room for the digits and the terminator.
    std::snprintf(name, sizeof name, "%08d", 10000000 + index);
    return name;
}

std::string Material(int index) { return "MAT" + std::to_string(index); }

} // namespace

bool ParseScaleOptions(int argc, char** argv, bool withInserts, SCALE_OPTIONS& options)
{
    // Options not given keep the values the caller put in `options`. A missing value, an unknown
    // flag, or --inserts when withInserts is false prints the usage and returns false. atoi turns
    // a non-numeric value into 0.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--types") == 0 && i + 1 < argc) {
            options.types = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--orders") == 0 && i + 1 < argc) {
            options.orders = std::atoi(argv[++i]);
        } else if (withInserts && std::strcmp(argv[i], "--inserts") == 0 && i + 1 < argc) {
            options.inserts = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--keep") == 0) {
            options.keep = true;
        } else {
            std::fprintf(stderr, "usage: %s [--types N] [--orders N]%s [--keep]\n", argv[0],
                         withInserts ? " [--inserts N]" : "");
            return false;
        }
    }
    return true;
}

std::string ProfileCode(int index) { return "PR" + std::to_string(100000 + index); }
std::string Color(int index) { return "COL" + std::to_string(index); }

CScaleFolder::CScaleFolder() : m_path((fs::temp_directory_path() / "kalomax-scale-XXXXXX").string())
{
    // mkdtemp replaces the trailing XXXXXX in m_path's own buffer, so afterwards m_path holds the
    // real name of the created folder.
    if (::mkdtemp(m_path.data()) == nullptr) {
        throw std::runtime_error("cannot create " + m_path);
    }
    for (const char* sub : {"orders", "report", "backup", "help"}) {
        fs::create_directory(fs::path(m_path) / sub);
    }
    SetProgramFolder(m_path);
    SetSettingsStore(&m_settings);
}

CScaleFolder::~CScaleFolder()
{
    // The settings store is unset first because m_settings dies with this object. The folder is
    // kept when keep is set; otherwise it is removed, with errors ignored so the destructor does
    // not throw.
    SetSettingsStore(nullptr);
    if (keep) {
        std::printf("\nprogram folder kept: %s\n", m_path.c_str());
        return;
    }
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

void MakeInventory(int types)
{
    // Rounded-up division gives the product codes needed when each code holds kMaterials × kColors
    // types; with a product of 12, 30 types need 3 codes and the last holds only 6.
    const int codes = (types + kMaterials * kColors - 1) / (kMaterials * kColors);
    // The explicit length 8 keeps the zero bytes, which a plain C-string constructor would stop
    // at.
    std::string bfm("\x22\x63\x58\x14\x7b\x00\x00\x00", 8);
    std::string stock;
    for (int e = 0; e < 20; ++e) {
        // Every type gets the same 20 stock entries: NumberToText of 2000, 2250 … 6750, each with
        // a quantity cycling from 1 to 7.
        stock += NumberToText(2000 + 250 * e, 4) + "\n" + std::to_string(1 + e % 7) + "\n";
    }
    int made = 0;
    // `made` counts the types written and stops all three loops at `types`; each type adds a line
    // group to bfm and gets its own stock file named StockName(made).
    for (int p = 0; p < codes && made < types; ++p) {
        for (int m = 0; m < kMaterials && made < types; ++m) {
            for (int c = 0; c < kColors && made < types; ++c, ++made) {
                bfm += ProfileCode(p) + "\n" + Material(m) + "\n" + Color(c) + "\n" + StockName(made) +
                       "\n12.5000\n1000.0000\n6000.0000\n300.0000\n50.0000\n";
                WriteFile(ProgramFilePath("", StockName(made)), stock);
            }
        }
    }
    WriteFile(ProgramFilePath("", "bfm"), bfm);
    std::string items;
    // Every code below `codes` is listed, including a last code that may hold fewer types.
    for (int p = 0; p < codes; ++p) {
        items += ProfileCode(p) + "\r\n";
    }
    WriteFile(ProgramFilePath("", "pcodes.dat"), items);
    items.clear();
    for (int m = 0; m < kMaterials; ++m) {
        items += Material(m) + "\r\n";
    }
    WriteFile(ProgramFilePath("", "maters.dat"), items);
    items.clear();
    for (int c = 0; c < kColors; ++c) {
        items += Color(c) + "\r\n";
    }
    WriteFile(ProgramFilePath("", "colors.dat"), items);
}

void MakeJob(const CInventoryData& inventory, int orders, const std::string& path)
{
    JOB_FILE job;
    job.name = "Scale job";
    job.description = "Every type of bar, ten orders each";
    job.orders.reserve(static_cast<std::size_t>(orders));
    for (int i = 0; i < orders; ++i) {
        // Orders cycle through the loaded types, so with 3 types order 4 uses type 1. Order 100
        // gets length 300 + (3700 mod 2500) = 1500, identifier W100 and quantity 1 + 100 mod 5 =
        // 1.
        const TYPE_OF_BAR type = inventory.GetTypeOfBar(i % inventory.CountTypesOfBars());
        // append, not "literal" + string: GCC 12 at -O3 warns falsely there (-Wrestrict, its bug 105329)
        job.orders.push_back(ORDER{type.profileCode, type.material, type.color, 300.0 + (i * 37) % 2500,
                                   std::string("W").append(std::to_string(i)), 1 + i % 5, -1});
    }
    // WriteJobFile builds the text, and WriteFile replaces any earlier job at `path`.
    WriteFile(path, WriteJobFile(job));
}
