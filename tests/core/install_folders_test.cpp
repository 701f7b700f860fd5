/*
 * Builds fake program layouts under a temporary root and checks how InstalledLibraryPath,
 * ProgramResourcePath and CopyReportLogoWhenMissing find files from the folder given to
 * SetExecutableFolder. Make creates a file together with its parent folders, and the test fails if
 * the write fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/atomic_file.h"
#include "core/install_folders.h"
#include "core/program_files.h"
#include "support/temp_program_folder.h"

namespace {

namespace fs = std::filesystem;

// Two layouts of the program's own files inside a temporary folder: a portable folder with
// everything beside the executable, and an install with bin/, lib/kalomax/ and share/kalomax/.
class InstallFolders : public testing::Test {
protected:
    fs::path Make(const std::string& relative, const std::string& content = "x")
    {
        const fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        EXPECT_TRUE(ReplaceFileAtomically(path.string(), content));
        return path;
    }

    CTempProgramFolder folder;
    // The fake layouts sit inside the fixture's temporary folder, next to the report folder the
    // logo tests use.
    fs::path root = fs::path(folder.Path()) / "root";
};

TEST_F(InstallFolders, PortableFolderHoldsEverythingBesideTheExecutable)
{
    Make("portable/demo.so");
    Make("portable/help/helpen.html");
    // The portable folder is given with a trailing separator.
    SetExecutableFolder((root / "portable").string() + kPathSeparator);
    EXPECT_EQ(InstalledLibraryPath("demo.so"), (root / "portable" / "demo.so").string());
    EXPECT_EQ(ProgramResourcePath("help", "helpen.html"), (root / "portable" / "help" / "helpen.html").string());
}

TEST_F(InstallFolders, InstallIsFoundRelativeToTheExecutable)
{
    Make("usr/bin/kalomax");
    Make("usr/lib/kalomax/demo.so");
    Make("usr/share/kalomax/help/helpen.html");
    // The same install is found whether the executable folder has a trailing separator, none, or a
    // "." segment.
    for (const std::string bin : {"usr/bin", "usr/bin/", "usr/./bin"}) {
        SetExecutableFolder((root / bin).string());
        EXPECT_EQ(InstalledLibraryPath("demo.so"), (root / "usr" / "lib" / "kalomax" / "demo.so").string()) << bin;
        EXPECT_EQ(ProgramResourcePath("", "sample"), (root / "usr" / "share" / "kalomax" / "sample").string()) << bin;
    }
}

TEST_F(InstallFolders, ReportLogoIsCopiedOnlyWhenMissing)
{
    Make("usr/share/kalomax/report/logo.png", "LOGO");
    SetExecutableFolder((root / "usr" / "bin").string());
    const std::string logo = folder.File("logo.png", "report");

    // The first call copies the install's logo into the report folder. A later call keeps a logo
    // that is already there.
    EXPECT_TRUE(CopyReportLogoWhenMissing());
    EXPECT_EQ(ReadWholeFile(logo), "LOGO");
    ASSERT_TRUE(ReplaceFileAtomically(logo, "MINE"));
    EXPECT_TRUE(CopyReportLogoWhenMissing());
    EXPECT_EQ(ReadWholeFile(logo), "MINE");

    // Without a report folder nothing is made.
    SetProgramFolder(folder.Path() + kPathSeparator + "elsewhere");
    EXPECT_TRUE(CopyReportLogoWhenMissing());
    EXPECT_FALSE(fs::exists(fs::path(folder.Path()) / "elsewhere"));
}

TEST_F(InstallFolders, MissingLogoInTheInstallIsAFailure)
{
    SetExecutableFolder((root / "usr" / "bin").string());
    // With no logo in the install the copy fails, and no logo appears in the report folder.
    EXPECT_FALSE(CopyReportLogoWhenMissing());
    EXPECT_FALSE(fs::exists(folder.File("logo.png", "report")));
}

}  // namespace
