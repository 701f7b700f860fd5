/*
 * Tests the three category files, each a list of item names. It checks how a kind maps to its
 * file, saving a sorted set with CRLF endings, and loading whitespace-separated tokens into a set
 * or a sequence. It also checks the 2000-item limit and adding and removing items. Add and remove
 * save the file after each change; a failed write leaves the old file while the set in memory
 * keeps the change.
 */
#include <filesystem>
#include <string>

#include "core/atomic_file.h"
#include "inventory/category.h"
#include "inventory_fixture.h"

namespace {

using CategoryTest = InventoryTest;

// Ends every item with |, so items can be compared in order and an empty sequence gives an empty
// string.
std::string Joined(const CategorySequence& items)
{
    std::string text;
    for (const std::string& item : items) {
        text += item + "|";
    }
    return text;
}

TEST_F(CategoryTest, KindsUseTheirFiles)
{
    // These checks fix the numeric values of the kinds as well as their file names.
    EXPECT_EQ(static_cast<int>(CategoryKind::ProfileCode), 147);
    EXPECT_EQ(static_cast<int>(CategoryKind::Material), 259);
    EXPECT_EQ(static_cast<int>(CategoryKind::Color), 320);
    EXPECT_EQ(CategoryFileName(CategoryKind::ProfileCode), "pcodes.dat");
    EXPECT_EQ(CategoryFileName(CategoryKind::Material), "maters.dat");
    EXPECT_EQ(CategoryFileName(CategoryKind::Color), "colors.dat");
}

TEST_F(CategoryTest, SaveWritesTheSortedSetWithCrLf)
{
    // The file is in byte order: upper-case letters first, and "Re" before "Red".
    SaveCategory(CategoryKind::Color, CategorySet{"red", "Red", "Blue", "Re"});
    EXPECT_EQ(folder.Read("colors.dat"), "Blue\r\nRe\r\nRed\r\nred\r\n");
    SaveCategory(CategoryKind::Color, CategorySet{});
    EXPECT_EQ(folder.Read("colors.dat"), "");
}

TEST_F(CategoryTest, LoadReadsTokensIntoBothShapes)
{
    // Hand-edited: an item with a space, a duplicate, tabs and bare LFs.
    folder.Write("maters.dat", "Red oak\r\nSteel\tSteel\nAl");
    // Any whitespace splits tokens, so "Red oak" becomes two items. The set drops the second
    // Steel; the sequence keeps both and loses its earlier "stale".
    CategorySet set;
    LoadCategory(CategoryKind::Material, set);
    EXPECT_EQ(set, (CategorySet{"Al", "Red", "Steel", "oak"}));
    CategorySequence sequence{"stale"};
    LoadCategory(CategoryKind::Material, sequence);
    EXPECT_EQ(Joined(sequence), "Red|oak|Steel|Steel|Al|");

    // Saving the loaded set writes one item per line with CRLF, however the file was laid out
    // before.
    SaveCategory(CategoryKind::Material, set);
    EXPECT_EQ(folder.Read("maters.dat"), "Al\r\nRed\r\nSteel\r\noak\r\n");
}

TEST_F(CategoryTest, ItemsOfAnyLengthLoad)
{
    const std::string longItem(100000, 'x');
    folder.Write("colors.dat", longItem + "\r\nRed\r\n");
    CategorySequence sequence;
    // The 100000-character item loads as one item.
    LoadCategory(CategoryKind::Color, sequence);
    ASSERT_EQ(sequence.size(), 2u);
    EXPECT_EQ(sequence[0], longItem);
}

TEST_F(CategoryTest, AtMost2000Items)
{
    std::string file;
    for (int i = 0; i < 2000; ++i) {
        // Appended piece by piece: "i" + std::to_string(i) draws a false -Wrestrict from
        // GCC 12 at -O3 (its bug 105329).
        file += 'i';
        file += std::to_string(i);
        file += "\r\n";
    }
    folder.Write("pcodes.dat", file);
    CategorySet set;
    // Exactly 2000 items load with no error.
    EXPECT_EQ(RaisedMessage([&] { LoadCategory(CategoryKind::ProfileCode, set); }), "");
    EXPECT_EQ(set.size(), 2000u);

    // The file now holds 2002 items, and loading keeps 2001 of them, so loading stops right after
    // the first item over the limit.
    folder.Write("pcodes.dat", file + "i2000\r\ni2001\r\n");
    CategorySequence sequence;
    EXPECT_EQ(RaisedMessage([&] { LoadCategory(CategoryKind::ProfileCode, sequence); }),
              "There are too many items in a category!");
    EXPECT_EQ(sequence.size(), 2001u);  // what was read is kept
}

TEST_F(CategoryTest, MissingFileFailsToLoad)
{
    CategorySet set;
    EXPECT_EQ(RaisedMessage([&] { LoadCategory(CategoryKind::Color, set); }),
              FileErrorMessage("Category file could not be opened!", folder.File("colors.dat")));
    Language = 1;
    // Language 1 translates the headline; the path stays the same.
    EXPECT_EQ(RaisedMessage([&] { LoadCategory(CategoryKind::Color, set); }),
              FileErrorMessage("Fisierul categorie nu a putut fi deschis!", folder.File("colors.dat")));
}

TEST_F(CategoryTest, AddTurnsSpacesIntoUnderscoresAndRefusesDuplicates)
{
    CategorySet set;
    EXPECT_TRUE(AddCategoryItem(CategoryKind::Color, set, "Red oak"));
    // Spaces become underscores, so three spaces are stored as three underscores. An empty string
    // is refused without any message.
    EXPECT_TRUE(AddCategoryItem(CategoryKind::Color, set, "   "));
    EXPECT_TRUE(AddCategoryItem(CategoryKind::Color, set, "red"));
    EXPECT_FALSE(AddCategoryItem(CategoryKind::Color, set, ""));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(folder.Read("colors.dat"), "Red_oak\r\n___\r\nred\r\n");

    // The duplicate check compares the converted name Red_oak and shows an error message box.
    EXPECT_FALSE(AddCategoryItem(CategoryKind::Color, set, "Red oak"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "The added item already exists in the list!");
    EXPECT_EQ(platform.messages[0].caption, "Application error");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(set.size(), 3u);
}

TEST_F(CategoryTest, RemoveRefusesItemsUsedByATypeOfBar)
{
    inventory.InsertTypeOfBar(MakeType("P1", "Al", "Red"));
    CategorySet set{"Red", "red"};
    SaveCategory(CategoryKind::Color, set);
    // An item used by a type of bar cannot be removed. An absent item returns false, and a removal
    // that succeeds saves the file.
    EXPECT_EQ(RaisedMessage([&] { RemoveCategoryItem(CategoryKind::Color, set, "Red", inventory); }),
              "Cannot remove an item that is a part of a type of bar!");
    EXPECT_EQ(set.size(), 2u);
    EXPECT_FALSE(RemoveCategoryItem(CategoryKind::Color, set, "Blue", inventory));
    EXPECT_TRUE(RemoveCategoryItem(CategoryKind::Color, set, "red", inventory));
    EXPECT_EQ(folder.Read("colors.dat"), "Red\r\n");
}

TEST_F(CategoryTest, FailedWriteLeavesThePreviousFile)
{
    CategorySet set{"Blue", "Red"};
    SaveCategory(CategoryKind::Color, set);
    SetWriteFailureForTesting(5);
    // The set keeps Green though the write failed, while the file keeps the two items saved
    // before.
    const std::string message = RaisedMessage([&] { AddCategoryItem(CategoryKind::Color, set, "Green"); });
    SetWriteFailureForTesting(std::nullopt);
    EXPECT_EQ(message, "Category file could not be written!\n" + folder.File("colors.dat") + ": No space left on device");
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(folder.Read("colors.dat"), "Blue\r\nRed\r\n");
}

}  // namespace
