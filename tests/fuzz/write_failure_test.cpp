// Every save of the program on a full disk, into a read-only program folder, or with a write
// that breaks off: the user sees the save's own message naming the file and the system's
// reason, the file it was to replace keeps
// its previous content, and nothing half-written is left behind.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "core/exception.h"
#include "core/program_files.h"
#include "inventory/backup.h"
#include "inventory/category.h"
#include "job/global_data.h"
#include "report/inventory_report.h"
#include "report/job_report.h"
#include "support/fake_platform.h"
#include "support/temp_program_folder.h"

namespace fs = std::filesystem;

namespace {

// The two broken writes are made by SetWriteFailureForTesting, while the read-only folder and the
// full file system come from the file system itself (see StartFailing).
enum class Failure { BrokenWriteAtStart, BrokenWriteMidway, ReadOnlyFolder, FullFileSystem };

// The bar manager file of `types` types; type i keeps its stock in "1000000<i>" (10000000 + i).
// Profile codes in the list's own order, so that a type's index is its place in the file.
std::string ProfileCode(int i) { return std::string(i < 10 ? "P0" : "P").append(std::to_string(i)); }

std::string Bfm(int types, const char* price)
{
    // The length is given because the header holds zero bytes, at which a plain C string would
    // stop.
    std::string out("\x22\x63\x58\x14\x7b\x00\x00\x00", 8);
    for (int i = 0; i < types; ++i) {
        out += ProfileCode(i) + "\nAl\nWhite\n" + std::to_string(10000000 + i) + "\n" + price +
               "\n1000.0000\n6000.0000\n300.0000\n50.0000\n";
    }
    return out;
}

// Each member is its name length as four little-endian bytes, the name, then its content length
// the same way and the content; a member named "bfm" starts with bytes 3, 0, 0, 0.
std::string Backup(const std::vector<std::pair<std::string, std::string>>& members)
{
    std::string out;
    auto size = [&out](std::size_t n) {
        for (int i = 0; i < 4; ++i) {
            out += static_cast<char>((n >> (8 * i)) & 0xFF);
        }
    };
    for (const auto& [name, content] : members) {
        size(name.size());
        out += name;
        size(content.size());
        out += content;
    }
    return out;
}

// One save under test: a label for the trace, its target file, the call, and the message it must
// raise before the file name and reason.
struct SAVE {
    const char* what;
    std::string file;  // relative to the program folder
    std::function<void()> save;
    std::string message;
    bool newFile;  // a report: there is no previous file, and none may appear
};

class WriteFailureTest : public ::testing::TestWithParam<Failure> {
protected:
    // The superuser is not stopped by permission bits, so a read-only folder could not make a save
    // fail.
    void SetUp() override
    {
        if (GetParam() == Failure::ReadOnlyFolder && ::geteuid() == 0) {
            GTEST_SKIP() << "permissions do not stop the superuser";
        }
        if (GetParam() == Failure::FullFileSystem && !MountSmallFileSystem()) {
            GTEST_SKIP() << "a small memory file system cannot be mounted here";
        }
        // The new state is loaded from files the old ones then replace on the disk.
        folder.Write("bfm", Bfm(12, "20.0000"));
        // The twelve types at price 20.0000 are loaded before the old files overwrite bfm, so
        // every save has content that differs from what is on the disk.
        data.LoadTypesOfBars();
        for (int i = 0; i < 12; ++i) {
            ORDER order{ProfileCode(i), "Al", "White", 1200.5, "W", 3, -1};
            data.AddOrder(order);
        }
        data.SetJobName("Frames for the new hall");

        // The targets now hold known old contents, which each failed save must leave untouched.
        for (const auto& [name, content] : OldFiles()) {
            folder.Write(name, content);
        }
        platform.savePaths.push_back(folder.File("job.odr", "orders"));
    }

    // Runs before the members are destroyed: it lifts the injected failure and gives write
    // permission back so the folders can be changed and removed again; the error code keeps
    // missing paths from throwing.
    void TearDown() override
    {
        SetWriteFailureForTesting(std::nullopt);
        std::error_code ignored;
        for (const std::string& sub : {std::string(), std::string("orders"), std::string("report"), std::string("backup")}) {
            fs::permissions(folder.File("", sub), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove(filler, ignored);
        if (mounted) {
            ::umount(mountPoint.c_str());
            fs::remove_all(mountPoint, ignored);
        }
    }

    // The contents the program folder holds before any save, checked again once every save has
    // failed. The restore archive carries two types and a stock member of more than 300 bytes.
    std::vector<std::pair<std::string, std::string>> OldFiles() const
    {
        std::vector<std::pair<std::string, std::string>> files = {
            {"bfm", Bfm(1, "10.0000")},
            {"colors.dat", "White\r\n"},
            {"maters.dat", "Al\r\n"},
            {"pcodes.dat", "P0\r\n"},
            {"orders/job.odr", "old job"},
            {"backup/inventory.bkp", "old backup"},
        };
        for (int i = 0; i < 12; ++i) {
            files.emplace_back(std::to_string(10000000 + i), "6000.0000\n" + std::to_string(i + 1) + "\n");
        }
        files.emplace_back("backup/restore.bkp",
                           Backup({{"bfm", Bfm(2, "30.0000")}, {"10000000", std::string(300, ' ') + "7000.0000\n1\n"}}));
        return files;
    }

    // The lambdas capture this, so they may run only while the fixture lives; the 40 colours and
    // 20 bars give the category and stock saves real content.
    std::vector<SAVE> Saves()
    {
        CategorySet colors;
        for (int i = 0; i < 40; ++i) {
            colors.insert("Color_" + std::to_string(i));
        }
        std::vector<BAR> stock;
        for (int i = 0; i < 20; ++i) {
            stock.push_back(BAR{1000.0 + i, i + 1});
        }
        INVENTORY_REPORT_FLAGS inventoryFlags{true, true, true, true};
        JOB_REPORT_FLAGS jobFlags{true, true, true, true, true, true};
        return {
            {"types of bars", "bfm", [this] { data.SaveTypesOfBars(); }, "Bar manager file could not be written!", false},
            {"category", "colors.dat", [colors] { SaveCategory(CategoryKind::Color, colors); },
             "Category file could not be written!", false},
            {"stock", "10000003", [this, stock] { data.WriteBarStock(3, stock); }, "Stock file could not be written!",
             false},
            {"job", "orders/job.odr", [this] { data.SaveJob(); }, "Job file could not be saved!", false},
            {"backup", "backup/inventory.bkp",
             [this] { SaveInventory(data, folder.File("inventory.bkp", "backup")); }, "Cannot save inventory!", false},
            {"restore", "10000000", [this] { RestoreInventory(data, folder.File("restore.bkp", "backup")); },
             "Cannot restore inventory!", false},
            {"inventory report", "report/inventory.html",
             [this, inventoryFlags] {
                 WriteInventoryReport(data, inventoryFlags, folder.File("inventory.html", "report"));
             },
             "Cannot create report!", true},
            {"job report", "report/job.html",
             [this, jobFlags] { WriteJobReport(data, folder.File("job.html", "report"), jobFlags, CuttingPlan()); },
             "Cannot create report!", true},
        };
    }

    void StartFailing()
    {
        switch (GetParam()) {
        case Failure::BrokenWriteAtStart:
            // The argument 0 breaks the write at its start; 100 breaks it part way through.
            SetWriteFailureForTesting(0);
            break;
        case Failure::BrokenWriteMidway:
            SetWriteFailureForTesting(100);
            break;
        case Failure::ReadOnlyFolder:
            // Without write permission on a folder no entry can be created or renamed in it, so
            // neither a temporary nor a replacement can appear there.
            for (const char* sub : {"", "orders", "report", "backup"}) {
                fs::permissions(folder.File("", sub), fs::perms::owner_write | fs::perms::group_write |
                                                          fs::perms::others_write,
                                fs::perm_options::remove);
            }
            break;
        case Failure::FullFileSystem: {
            // Fills what is left, so that no save can have another block.
            std::ofstream file(filler, std::ios::binary);
            const std::string block(4096, 'x');
            // Writes 4096-byte blocks until the stream fails, so no free block is left on the 512k
            // file system.
            while (file.write(block.data(), static_cast<std::streamsize>(block.size()))) {
            }
            break;
        }
        }
    }

    // The system's reason for the failure of this test.
    const char* Reason() const
    {
        // These are the system texts for a denied permission and a full device; both broken-write
        // cases also expect the full-device text.
        return GetParam() == Failure::ReadOnlyFolder ? "Permission denied" : "No space left on device";
    }

    // Mounts a small memory file system and makes it the program folder.
    bool MountSmallFileSystem()
    {
        // Mounting needs the superuser; without it the full file system case is skipped.
        if (::geteuid() != 0) {
            return false;
        }
        mountPoint = folder.Path() + "-small";
        fs::create_directory(mountPoint);
        if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=512k") != 0) {
            // On failure the empty mount point is removed, so nothing is left next to the
            // temporary folder.
            fs::remove(mountPoint);
            return false;
        }
        mounted = true;
        // The new program folder starts empty, so the subfolders the saves write into are made
        // first.
        for (const char* sub : {"orders", "report", "backup", "help"}) {
            fs::create_directory(fs::path(mountPoint) / sub);
        }
        SetProgramFolder(mountPoint);
        filler = ProgramFilePath("", "filler");
        return true;
    }

    std::string Read(const std::string& file) const
    {
        // An unreadable or absent file reads as "<missing>", which no real content equals; a
        // report that must not appear compares equal to it.
        return ReadWholeFile(ProgramFolder() + file).value_or("<missing>");
    }

    std::vector<std::string> TemporaryFiles() const
    {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ProgramFolder())) {
            // Any name containing ".tmp", in any subfolder, counts as a temporary left behind.
            if (entry.path().filename().string().find(".tmp") != std::string::npos) {
                found.push_back(entry.path().string());
            }
        }
        return found;
    }

    // Members are destroyed in reverse order, so data goes first and the fake platform last.
    CScopedFakePlatform platform;
    CTempProgramFolder folder;
    CGlobalData data;
    std::string mountPoint;
    std::string filler;
    bool mounted = false;
};

TEST_P(WriteFailureTest, SaveShowsItsMessageAndKeepsThePreviousFile)
{
    // The saves are built before the failure starts.
    std::vector<SAVE> saves = Saves();
    StartFailing();
    for (SAVE& save : saves) {
        SCOPED_TRACE(save.what);
        const std::string before = Read(save.file);
        // A save that raises nothing keeps this text, so the message check fails visibly.
        std::string message = "<no error>";
        try {
            save.save();
        } catch (const CException& error) {
            // For example, the stock save on a full disk must raise "Stock file could not be
            // written!", a line break, then the program folder followed by "10000003: No space
            // left on device".
            message = error.message;
        }
        // The save's own text, then the file that could not be written and why.
        EXPECT_EQ(message, save.message + "\n" + ProgramFolder() + save.file + ": " + Reason());
        // A report must not exist afterwards; any other target must keep the content it had before
        // the save.
        EXPECT_EQ(Read(save.file), save.newFile ? "<missing>" : before);
        EXPECT_EQ(TemporaryFiles(), std::vector<std::string>());
    }
    // Every old file is still there as it was.
    for (const auto& [name, content] : OldFiles()) {
        // This also covers files no save targets, such as the other stock files and the restore
        // archive.
        EXPECT_EQ(Read(name), content) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, WriteFailureTest,
                         ::testing::Values(Failure::BrokenWriteAtStart, Failure::BrokenWriteMidway,
                                           Failure::ReadOnlyFolder, Failure::FullFileSystem),
                         [](const ::testing::TestParamInfo<Failure>& info) {
                             switch (info.param) {
                             case Failure::BrokenWriteAtStart:
                                 return "BrokenWriteAtStart";
                             case Failure::BrokenWriteMidway:
                                 return "BrokenWriteMidway";
                             case Failure::ReadOnlyFolder:
                                 return "ReadOnlyFolder";
                             case Failure::FullFileSystem:
                                 return "FullFileSystem";
                             }
                             // Reached only for a value outside the four enumerators.
                             return "Unknown";
                         });

}  // namespace
