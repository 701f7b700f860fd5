/*
 * Tests choosing and setting up the data folder. A folder counts as portable only when it holds a
 * bar manager file; otherwise the per-user folder given is chosen. On first start
 * SetUpNewDataFolder makes the folder, its sub-folders and empty category files. When a sample
 * folder exists, it asks once whether to add the sample inventory and job, and copies only files
 * that are not already there.
 */
#include <filesystem>
#include <string>

#include "core/atomic_file.h"
#include "core/program_files.h"
#include "inventory/data_folder.h"
#include "inventory_fixture.h"

namespace {

namespace fs = std::filesystem;

// A data folder that does not exist yet, inside the temporary one, and the sample data as
// an install ships them: the inventory and the job, without help pages and logo.
class DataFolderTest : public InventoryTest {
protected:
    void SetUp() override
    {
        // fresh is two levels below the temporary folder, so setting up must make both levels.
        fresh = folder.Path() + kPathSeparator + "user" + kPathSeparator + "kalomax";
        sample = folder.Path() + kPathSeparator + "sample";
        // The sample is copied so that parts of it can be removed without touching the source.
        fs::copy(SAMPLE_DATA_DIR, sample, fs::copy_options::recursive);
        fs::remove_all(fs::path(sample) / "help");
        fs::remove_all(fs::path(sample) / "report");
        // Pointing the program folder at fresh makes IsNewDataFolder and the setup act on it.
        SetProgramFolder(fresh);
    }

    bool Has(const std::string& relative) const { return fs::exists(fs::path(fresh) / relative); }
    std::string Content(const std::string& relative) const
    {
        return ReadWholeFile((fs::path(fresh) / relative).string()).value_or("<missing>");
    }

    std::string SampleContent(const std::string& relative) const
    {
        return ReadWholeFile((fs::path(sample) / relative).string()).value_or("<missing>");
    }

    std::string fresh;
    std::string sample;
};

TEST_F(DataFolderTest, PortableOnlyWithABarManagerFile)
{
    EXPECT_FALSE(IsPortableDataFolder(folder.Path()));
    // Without a bar manager file, the second argument is returned as given.
    EXPECT_EQ(ChooseDataFolder(folder.Path(), "/home/u/.local/share/kalomax"), "/home/u/.local/share/kalomax");
    ASSERT_TRUE(ReplaceFileAtomically(folder.Path() + kPathSeparator + "bfm", BfmHeader()));
    EXPECT_TRUE(IsPortableDataFolder(folder.Path()));
    EXPECT_EQ(ChooseDataFolder(folder.Path(), "/home/u/.local/share/kalomax"), folder.Path());
    EXPECT_FALSE(IsPortableDataFolder(""));
}

TEST_F(DataFolderTest, FirstStartWithoutTheSampleMakesAnEmptyInventory)
{
    ASSERT_TRUE(IsNewDataFolder());
    // The queued answer No replies to the single question, so only the empty inventory is made.
    platform.answers.push_back(MessageAnswer::No);
    SetUpNewDataFolder(sample);

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Kalomax has made its data folder, with an empty inventory:\n" +
                                             fresh + "\n\nDo you want to add the sample inventory and job to it?");
    EXPECT_EQ(platform.messages[0].caption, "Question");
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
    // The sub-folders and empty category files are made even when the sample is declined.
    for (const char* sub : {"orders", "report", "backup"}) {
        EXPECT_TRUE(fs::is_directory(fs::path(fresh) / sub)) << sub;
    }
    for (const char* category : {"pcodes.dat", "maters.dat", "colors.dat"}) {
        EXPECT_EQ(Content(category), "") << category;
    }
    // The folder stops counting as new once it is set up.
    EXPECT_FALSE(IsNewDataFolder());
    inventory.LoadTypesOfBars();
    EXPECT_EQ(inventory.CountTypesOfBars(), 0);
    EXPECT_FALSE(Has("orders/sample.odr"));
}

TEST_F(DataFolderTest, FirstStartWithTheSampleCopiesItAndKeepsWhatIsThere)
{
    fs::create_directories(fresh);
    // The folder already has its own colors.dat, which the copy must keep.
    ASSERT_TRUE(ReplaceFileAtomically(fresh + "/colors.dat", "Mine\r\n"));
    Language = 1;
    platform.answers.push_back(MessageAnswer::Yes);
    SetUpNewDataFolder(sample);

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, "Intrebare");
    // rfind at position 0 checks that the text begins with this headline.
    EXPECT_EQ(platform.messages[0].text.rfind("Kalomax si-a creat dosarul de date, cu stocuri goale:\n", 0), 0u);
    EXPECT_EQ(Content("colors.dat"), "Mine\r\n");
    EXPECT_EQ(Content("pcodes.dat"), SampleContent("pcodes.dat"));
    EXPECT_EQ(Content("bfm"), SampleContent("bfm"));
    EXPECT_EQ(Content("orders/sample.odr"), SampleContent("orders/sample.odr"));
    inventory.LoadTypesOfBars();
    ASSERT_GT(inventory.CountTypesOfBars(), 0);
    // Every stock file named by the copied bar manager file must come over with the same content.
    for (int i = 0; i < inventory.CountTypesOfBars(); ++i) {
        const std::string stockFile = inventory.GetTypeOfBar(i).stockFile;
        EXPECT_EQ(Content(stockFile), SampleContent(stockFile));
    }
}

TEST_F(DataFolderTest, AnExistingBarManagerFileIsNeverReplaced)
{
    fs::create_directories(fresh);
    ASSERT_TRUE(ReplaceFileAtomically(fresh + "/bfm", BfmHeader()));
    platform.answers.push_back(MessageAnswer::Yes);
    SetUpNewDataFolder(sample);
    EXPECT_EQ(Content("bfm"), BfmHeader());
}

TEST_F(DataFolderTest, NoQuestionWithoutASample)
{
    // A sample path that does not exist means no question, yet the folder is still set up.
    SetUpNewDataFolder(folder.Path() + "/no-sample");
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(IsNewDataFolder());
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsNamed)
{
    const std::string file = folder.Path() + kPathSeparator + "file";
    // A regular file where a folder must go makes the data folder impossible to make; the message
    // must begin with that path.
    ASSERT_TRUE(ReplaceFileAtomically(file, ""));
    SetProgramFolder(file + kPathSeparator + "kalomax");
    const std::string message = RaisedMessage([this] { SetUpNewDataFolder(sample); });
    EXPECT_EQ(message.rfind("The data folder could not be made:\n" + file + kPathSeparator + "kalomax", 0), 0u)
        << message;
}

}  // namespace
