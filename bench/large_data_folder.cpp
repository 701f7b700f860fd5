/*
 * Turns a generated job into a data folder that kalomax-cli can read: the list of types of bars,
 * the stock file named after that type's stock code, and the job file. Each file is built whole in
 * memory by its own helper and written by WriteFile. WriteDataFolder creates the sub-folders
 * first, because the job file goes into orders.
 */
#include "large_data_folder.h"

#include "core/length.h"
#include "job/job_file.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace kalomax::bench {

namespace {

namespace fs = std::filesystem;

constexpr const char* kProfileCode = "WORKSHOP";
constexpr const char* kMaterial = "AL";
constexpr const char* kColor = "NATURAL";
constexpr const char* kStockFile = "10000001";

bool WriteFile(const fs::path& path, const std::string& content)
{
    // Truncates any earlier file of the same name; the stream is checked only after close, so a
    // failed flush is caught as well as a failed open or write.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    file.close();
    if (!file) {
        std::cerr << "large: cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}

// The list of types of bars in its current form (magic, version 2), one record
// of nine fields: codes, stock file, price per length, default length, minimum
// reused length and largest waste.
std::string TypesOfBars(const GeneralJob& job)
{
    std::string bfm("\x22\x63\x58\x14\x7b\x00\x00\x00", 8);
    for (const std::string& field :
         {std::string(kProfileCode), std::string(kMaterial), std::string(kColor), std::string(kStockFile),
          NumberToText(12.5, 4), NumberToText(1000, 4), NumberToText(job.defaultLength, 4),
          NumberToText(job.minReusedLength, 4), NumberToText(job.maxWasteLength, 4)}) {
        bfm += field;
        bfm += '\n';
    }
    return bfm;
}

// Two lines per stock entry, the length with four decimals and then its count, in the order the
// job lists them.
std::string Stock(const GeneralJob& job)
{
    std::string stock;
    for (const auto& [length, quantity] : job.stock) {
        stock += NumberToText(length, 4);
        stock += '\n';
        stock += std::to_string(quantity);
        stock += '\n';
    }
    return stock;
}

std::string Job(const GeneralJob& job)
{
    JOB_FILE file;
    file.name = "Large job";
    file.description = std::to_string(job.items.size()) + " distinct lengths of one type of bar";
    file.orders.reserve(job.orders.size());
    // Each order uses the same three codes that TypesOfBars writes, so every order names that one
    // type of bar.
    for (const GeneralOrder& order : job.orders) {
        file.orders.push_back(
            ORDER{kProfileCode, kMaterial, kColor, order.length, order.identifier, order.quantity, -1});
    }
    return WriteJobFile(file);
}

} // namespace

std::string JobFileOf(const std::string& folder) { return (fs::path(folder) / "orders" / "large.odr").string(); }

bool WriteDataFolder(const GeneralJob& job, const std::string& folder)
{
    std::error_code error;
    // report and backup are created empty; a failure on any of the three stops before any file is
    // written.
    for (const char* sub : {"orders", "report", "backup"}) {
        fs::create_directories(fs::path(folder) / sub, error);
        if (error) {
            std::cerr << "large: cannot create " << folder << ": " << error.message() << "\n";
            return false;
        }
    }
    // && stops at the first file that fails, leaving the files written before it in place.
    return WriteFile(fs::path(folder) / "bfm", TypesOfBars(job)) &&
           WriteFile(fs::path(folder) / kStockFile, Stock(job)) && WriteFile(JobFileOf(folder), Job(job));
}

} // namespace kalomax::bench
