// The types-of-bars and inventory panels with their forms, the category dialogs, the
// settings dialog and the inventory report dialog, on the sample inventory.
#include <filesystem>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "core/language.h"
#include "core/length.h"
#include "core/settings.h"
#include "job/order_csv.h"
#include "support/raised_message.h"
#include "ui/category_dialog.h"
#include "ui/inventory_panel.h"
#include "ui/inventory_report_dialog.h"
#include "ui/list_views.h"
#include "ui/main_window.h"
#include "ui/order_import_preview.h"
#include "ui/settings_dialog.h"
#include "ui/shell_dialogs.h"
#include "ui/types_of_bars_panel.h"
#include "display_units.h"
#include "ui_controls.h"
#include "ui_fixture.h"

// Settings are preset as std::string values: a literal assigned to the fresh string of a map
// entry draws a false -Wrestrict from GCC 12 at -O3 (its bug 105329).
using namespace std::string_literals;

namespace fs = std::filesystem;

namespace {

// Counts the files in folder whose names are exactly eight digits; the tests treat these as stock
// files, so a change in the count shows that one was created or deleted.
int StockFileCount(const std::string& folder)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        count += name.size() == 8 && name.find_first_not_of("0123456789") == std::string::npos ? 1 : 0;
    }
    return count;
}

// Returns the texts in display order, so the tests can check sorting and membership.
QStringList ComboItems(QComboBox* combo)
{
    QStringList items;
    for (int index = 0; index < combo->count(); ++index) {
        items << combo->itemText(index);
    }
    return items;
}

} // namespace

class CInventoryDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // A fresh fixture and main window for every test; the window is shown before panels and menu
    // actions are used.
    void init()
    {
        m_fixture = std::make_unique<CUiFixture>();
        m_window = std::make_unique<CMainWindow>(m_fixture->data);
        m_window->show();
    }
    void cleanup()
    {
        // The window goes first because it was built on the fixture's data.
        m_window.reset();
        m_fixture.reset();
    }

    // Types-of-bars panel.

    void addChecksTheFieldsInOrder_data()
    {
        // The error column holds the message expected, in the order the checks run: missing
        // categories first (profile codes before colors), then price length, default length, and
        // the relation of minimum reused, maximum waste and default lengths. An empty error means
        // the type is added.
        QTest::addColumn<QString>("emptyFiles");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("priceLength");
        QTest::addColumn<QString>("minReused");
        QTest::addColumn<QString>("maxWaste");
        QTest::addColumn<QString>("defaultLength");
        QTest::addColumn<QString>("error");
        const QString ok;
        QTest::newRow("no colors") << "colors.dat" << "1" << "1000" << "100" << "10" << "6000"
                                   << "There is no color type in the database! Add a color type!";
        QTest::newRow("no categories at all: profile codes first")
            << "pcodes.dat maters.dat colors.dat" << "1" << "1000" << "100" << "10" << "6000"
            << "There is no profile code in the database! Add a profile code!";
        // A price length of 0 is reported although the default length is also 0 and the waste
        // exceeds the minimum, so it is checked first.
        QTest::newRow("price length 0 before the rest") << "" << "1" << "0" << "9" << "99" << "0"
                                                        << "In the price / length field, the length has to be a valid number!";
        QTest::newRow("unreadable price length") << "" << "1" << "abc" << "1" << "1" << "6000"
                                                 << "In the price / length field, the length has to be a valid number!";
        QTest::newRow("default length 0") << "" << "1" << "1000" << "0" << "0" << "0"
                                          << "In the default length field, the length has to be a valid number!";
        QTest::newRow("default below minimum reused") << "" << "1" << "1000" << "700" << "10" << "600"
                                                      << "The default length cannot be less than the minimum reused length!";
        QTest::newRow("waste above minimum reused") << "" << "1" << "1000" << "100" << "101" << "600"
                                                    << "The maximum waste length cannot be greater than the minimum reused length!";
        // An empty price is accepted; the check below compares it with TextToNumber of the same
        // empty text.
        QTest::newRow("empty price stores 0") << "" << "" << "1000" << "100" << "10" << "6000" << ok;
        // Minimum reused, maximum waste and default all equal pass, so the comparisons are strict.
        QTest::newRow("equal lengths accepted") << "" << "2.5" << "1000" << "600" << "600" << "600" << ok;
        QTest::newRow("no reuse, no waste") << "" << "2.5" << "1000" << "0" << "0" << "600" << ok;
    }
    void addChecksTheFieldsInOrder()
    {
        QFETCH(QString, emptyFiles);
        QFETCH(QString, price);
        QFETCH(QString, priceLength);
        QFETCH(QString, minReused);
        QFETCH(QString, maxWaste);
        QFETCH(QString, defaultLength);
        QFETCH(QString, error);
        // Each file named here is emptied, removing every entry of that category.
        for (const QString& name : emptyFiles.split(' ', Qt::SkipEmptyParts)) {
            m_fixture->folder.Write(name.toStdString(), "");
        }
        auto* panel = TypesPanel();
        // A profile code with no type of bar yet, so a valid type is new.
        m_fixture->folder.Write("pcodes.dat", emptyFiles.contains("pcodes") ? "" : "AL-40x40\r\nZZ-1\r\n");
        // Reloading lets the combo show the rewritten profile code file.
        panel->Form()->ReloadCategory(CategoryKind::ProfileCode);
        if (!emptyFiles.contains("pcodes")) {
            Child<QComboBox>(panel, "profileCodeCombo")->setCurrentText("ZZ-1");
        }
        // Counts taken before the click, to show that a refused add changes neither the types nor
        // the stock files.
        const int types = m_fixture->data.CountTypesOfBars();
        const int files = StockFileCount(m_fixture->folder.Path());
        FillType(panel, price, priceLength, minReused, maxWaste, defaultLength);
        Click(panel, "addButton");
        // A refused add shows exactly one message and changes nothing on disk or in the data.
        if (!error.isEmpty()) {
            QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
            QCOMPARE(QString::fromStdString(m_fixture->platform.messages[0].text), error);
            QCOMPARE(m_fixture->data.CountTypesOfBars(), types);
            QCOMPARE(StockFileCount(m_fixture->folder.Path()), files);
            return;
        }
        QVERIFY(m_fixture->platform.messages.empty());
        QCOMPARE(m_fixture->data.CountTypesOfBars(), types + 1);
        QCOMPARE(panel->TypesList()->model()->rowCount(), types + 1);
        // The type is found under ZZ-1 with AL and BLACK, the material and color the form starts
        // with.
        const int index = m_fixture->data.FindTypeOfBar("ZZ-1", "AL", "BLACK");
        QVERIFY(index >= 0);
        const TYPE_OF_BAR type = m_fixture->data.GetTypeOfBar(index);
        QCOMPARE(type.price, TextToNumber(price.toStdString()));
        QCOMPARE(type.defaultLength, defaultLength.toDouble());
        // The new type gets its own stock file, created empty, which raises the stock file count
        // by one.
        QCOMPARE(m_fixture->folder.Read(type.stockFile), std::string());
        QCOMPARE(StockFileCount(m_fixture->folder.Path()), files + 1);
        // The edits keep their texts for the next similar type.
        QCOMPARE(Child<QLineEdit>(panel, "priceLengthEdit")->text(), priceLength);
        // The edits keep their texts, and the model row at the data index shows the new code.
        QCOMPARE(panel->TypesList()->model()->index(index, CTypesOfBarsModel::ProfileCode).data().toString(),
                 QString("ZZ-1"));
    }

    void theDropDownListsShowSortedItemsAndYieldTheChosenOne()
    {
        m_fixture->folder.Write("colors.dat", "WHITE\r\nBLACK\r\nRAL9016\r\n");
        m_fixture->folder.Write("pcodes.dat", "ZZ-2\r\n");
        auto* panel = TypesPanel();
        auto* colors = Child<QComboBox>(panel, "colorCombo");
        // The combo lists the colors sorted, not in the file's order, and starts on the first one.
        QCOMPARE(ComboItems(colors), QStringList({"BLACK", "RAL9016", "WHITE"}));
        QCOMPARE(colors->currentIndex(), 0);
        // Index 2 of the sorted list is WHITE, so the added type has to carry WHITE, the text at
        // the chosen sorted index.
        colors->setCurrentIndex(2);
        FillType(panel, "1", "1000", "100", "10", "6000");
        Click(panel, "addButton");
        QVERIFY(m_fixture->data.FindTypeOfBar("ZZ-2", "AL", "WHITE") >= 0);
    }

    void aDuplicateTypeLeavesNoStrayStockFile()
    {
        auto* panel = TypesPanel();
        // AL-40x40 / AL / BLACK is new the first time.
        FillType(panel, "1", "1000", "100", "10", "6000");
        Click(panel, "addButton");
        QVERIFY(m_fixture->platform.messages.empty());
        const int files = StockFileCount(m_fixture->folder.Path());
        // The same fields a second time form a duplicate: one message, and the stock file count is
        // unchanged, so no file is left behind for the refused type.
        Click(panel, "addButton");
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
        QCOMPARE(m_fixture->platform.messages[0].text,
                 std::string("The inserted type of bar already exists in the database!"));
        QCOMPARE(StockFileCount(m_fixture->folder.Path()), files);
    }

    void aCategoryChangeShowsAtOnceInThePanel()
    {
        auto* panel = TypesPanel();
        auto* colors = Child<QComboBox>(panel, "colorCombo");
        QStringList afterAdd;
        QStringList afterRemove;
        // The first callable opens the category dialog from the menu, and the second acts on it
        // while it is shown; shown is checked below.
        const bool shown = WithModal<CCategory>([this] { m_window->Action(kCmdColors)->trigger(); }, [&](CCategory& dialog) {
            // The space is stored as an underscore, as the lookup of DARK_RED below shows.
            SetText(&dialog, "itemEdit", "DARK RED");
            Click(&dialog, "addButton");
            // The panel's combo is read while the dialog is still open, so the change has to reach
            // it at once.
            afterAdd = ComboItems(colors);
            auto* list = Child<QListWidget>(&dialog, "itemList");
            list->setCurrentItem(list->findItems("DARK_RED", Qt::MatchExactly).first());
            Click(&dialog, "removeButton");
            afterRemove = ComboItems(colors);
            dialog.close();
        });
        QVERIFY(shown);
        QVERIFY(afterAdd.contains("DARK_RED"));
        QVERIFY(!afterRemove.contains("DARK_RED"));
        // After the removal the combo is back on its first item.
        QCOMPARE(colors->currentIndex(), 0);
    }

    void removeAsksOnlyForAStock_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("removed");
        // Rows: 0 AL-40x40 (three bars), 1 PVC-70, 2 ST-20x20 (emptied below).
        QTest::newRow("empty stock file: no question") << 2 << int(MessageAnswer::No) << false << true;
        QTest::newRow("stock, Yes") << 0 << int(MessageAnswer::Yes) << true << true;
        QTest::newRow("stock, No keeps everything") << 0 << int(MessageAnswer::No) << true << false;
        // The row below the removed one is the last: nothing may ask for it once it is gone.
        QTest::newRow("middle row, Yes") << 1 << int(MessageAnswer::Yes) << true << true;
    }
    void removeAsksOnlyForAStock()
    {
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, removed);
        // Type 2's stock file is emptied in every row, for the first case.
        m_fixture->folder.Write(m_fixture->data.GetTypeOfBar(2).stockFile, "");
        auto* panel = TypesPanel();
        const TYPE_OF_BAR type = m_fixture->data.GetTypeOfBar(row);
        // Selecting the row fills the panel's labels, checked before the removal.
        panel->TypesList()->SelectRow(row);
        QCOMPARE(Child<QLabel>(panel, "selectedProfileCode")->text(), QString::fromStdString(type.profileCode));
        // The fixture's platform answers questions from this queue in order; the answer is used
        // only when the removal asks.
        m_fixture->platform.answers.push_back(MessageAnswer(answer));
        Click(panel, "removeButton");
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{asked ? 1u : 0u});
        if (asked) {
            QCOMPARE(m_fixture->platform.messages[0].caption, std::string("Question"));
            QCOMPARE(m_fixture->platform.messages[0].buttons, MessageButtons::YesNo);
        }
        // The sample has three types, so a removal leaves two in the data and in the model.
        QCOMPARE(m_fixture->data.CountTypesOfBars(), removed ? 2 : 3);
        QCOMPARE(panel->TypesList()->model()->rowCount(), removed ? 2 : 3);
        QCOMPARE(m_fixture->folder.Exists(type.stockFile), !removed);
        // The selection labels are cleared after the click, whether or not the type was removed.
        QVERIFY(Child<QLabel>(panel, "selectedProfileCode")->text().isEmpty());
        // A separate CInventoryData loads the types again, so the count shows what was saved and
        // not only what is in memory.
        CInventoryData reloaded;
        reloaded.LoadTypesOfBars();
        QCOMPARE(reloaded.CountTypesOfBars(), removed ? 2 : 3);
    }

    void removingATypeWithoutStockFileRemovesNothing()
    {
        // Deleting type 1's stock file: removal then reports that the file cannot be opened and
        // keeps the type.
        const std::string stockFile = m_fixture->folder.File(m_fixture->data.GetTypeOfBar(1).stockFile);
        fs::remove(stockFile);
        auto* panel = TypesPanel();
        panel->TypesList()->SelectRow(1);
        Click(panel, "removeButton");
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
        QCOMPARE(m_fixture->platform.messages[0].text, FileErrorMessage("The file cannot be opened!", stockFile));
        QCOMPARE(m_fixture->data.CountTypesOfBars(), 3);
    }

    void removingATypeNeverDeletesAnotherDataFile()
    {
        // A bar manager file that names a category file as a type's stock.
        std::string bfm = m_fixture->folder.Read("bfm");
        const std::string name = m_fixture->data.GetTypeOfBar(0).stockFile;
        // Replacing the name together with the newline before and after it (name.size() + 2
        // characters) keeps the neighbouring lines whole.
        bfm.replace(bfm.find("\n" + name + "\n"), name.size() + 2, "\ncolors.dat\n");
        m_fixture->folder.Write("bfm", bfm);
        m_fixture->data.LoadTypesOfBars();
        const std::string colors = m_fixture->folder.Read("colors.dat");
        auto* panel = TypesPanel();
        panel->TypesList()->SelectRow(0);
        Click(panel, "removeButton");
        // The type is removed without a question, yet colors.dat keeps its content, so removal
        // deletes only files it takes for stock files.
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{0});
        QCOMPARE(m_fixture->data.CountTypesOfBars(), 2);
        QCOMPARE(m_fixture->folder.Read("colors.dat"), colors);
    }

    void aMissingCategoryFileKeepsThePanelFromOpening()
    {
        fs::remove(m_fixture->folder.File("maters.dat"));
        // The menu action reports the missing category file and shows no panel.
        m_window->Action(kCmdTypesOfBars)->trigger();
        QCOMPARE(m_window->CurrentPanel(), nullptr);
        QCOMPARE(m_fixture->platform.messages.back().text,
                 FileErrorMessage("Category file could not be opened!", m_fixture->folder.File("maters.dat")));
    }

    void aSettingsChangeShowsAtOnceInTitlesAndCells()
    {
        auto* panel = TypesPanel();
        auto* model = panel->TypesList()->model();
        LengthUnit = 2; // metres
        Precision = 3;
        Currency = "EUR";
        // Emitting the signal by hand makes the panel refresh titles, cells and unit labels from
        // the globals set above.
        emit m_window->settingsChanged();
        QCOMPARE(model->headerData(CTypesOfBarsModel::Price, Qt::Horizontal).toString(),
                 QString("Price (EUR) / Lgth. (m)"));
        // The stored default length of 6000 mm reads 6.000 in metres with three decimals.
        QCOMPARE(model->index(0, CTypesOfBarsModel::DefaultLength).data().toString(), QString("6.000"));
        QCOMPARE(Child<QLabel>(panel, "defaultLengthUnit")->text(), QString("m"));
        QCOMPARE(Child<QLabel>(panel, "currencyLabel")->text(), QString("EUR"));
    }

    // Settings saved from the menu reach the panel shown at once.
    void settingsSavedFromTheMenuShowInThePanel()
    {
        auto* panel = TypesPanel();
        const bool shown = WithModal<CSettings>([this] { m_window->Action(kCmdSettings)->trigger(); }, [](CSettings& dialog) {
            Choose(Child<QComboBox>(&dialog, "unitCombo"), 2); // metres
            Click(&dialog, "okButton");
        });
        QVERIFY(shown);
        // The choice reaches the fixture's settings store under length_unit, and the panel shows
        // metres at once.
        QCOMPARE(m_fixture->folder.settings.values["length_unit"], std::string("2"));
        QCOMPARE(Child<QLabel>(panel, "defaultLengthUnit")->text(), QString("m"));
        QCOMPARE(panel->TypesList()->model()->headerData(CTypesOfBarsModel::DefaultLength, Qt::Horizontal).toString(),
                 QString("Default lgth. (m)"));
    }

    // Inventory panel.

    void theListsSitSideBySide()
    {
        auto* panel = InventoryPanel();
        // processEvents lets the layout run before the geometry is measured.
        QApplication::processEvents();
        const int width = panel->width();
        // The stock list is 150 wide at the right edge, the types list takes the rest less a gap
        // of 5, and the form reaches the bottom of the panel.
        QCOMPARE(panel->TypesList()->geometry().width(), width - 155);
        QCOMPARE(panel->StockList()->geometry().x(), width - 150);
        QCOMPARE(panel->StockList()->geometry().width(), 150);
        QCOMPARE(panel->Form()->geometry().bottom(), panel->height() - 1);
    }

    void selectingATypeShowsItAndItsStock()
    {
        auto* panel = InventoryPanel();
        // Row 0 of the sample is NATUR, priced 18.40, with a default of 6000 and three stock
        // entries; stock row 1 is 2350 long with 2 bars.
        panel->TypesList()->SelectRow(0);
        QCOMPARE(Child<QLabel>(panel, "selectedColor")->text(), QString("NATUR"));
        QCOMPARE(Child<QLineEdit>(panel, "priceEdit")->text(), QString("18.40"));
        QCOMPARE(Child<QLineEdit>(panel, "defaultLengthEdit")->text(), QString("6000"));
        QCOMPARE(panel->StockList()->model()->rowCount(), 3);
        panel->StockList()->SelectRow(1);
        QCOMPARE(Child<QLineEdit>(panel, "lengthEdit")->text(), QString("2350"));
        QCOMPARE(Child<QLineEdit>(panel, "quantityEdit")->text(), QString("2"));

        // With type 1's stock file deleted, the type still shows, its stock list is empty and the
        // error is reported.
        const std::string stockFile = m_fixture->folder.File(m_fixture->data.GetTypeOfBar(1).stockFile);
        fs::remove(stockFile);
        panel->TypesList()->SelectRow(1);
        QCOMPARE(Child<QLabel>(panel, "selectedColor")->text(), QString("WHITE"));
        QCOMPARE(panel->StockList()->model()->rowCount(), 0);
        QCOMPARE(m_fixture->platform.messages.back().text, FileErrorMessage("Stock file could not be opened!", stockFile));
    }

    // Changing one field of a type stores the others exactly as they were, whatever the unit
    // shows of them; a field typed into is read as typed.
    void untouchedTypeFieldsKeepTheirStoredValues_data() { AddDisplayUnitRows(); }
    void untouchedTypeFieldsKeepTheirStoredValues()
    {
        QFETCH(int, unit);
        QFETCH(int, precision);
        // Values that most units cannot show exactly, such as 400.3 and 6000.7; the update has to
        // keep the stored doubles and not read them back from the edit texts.
        TYPE_OF_BAR stored = m_fixture->data.GetTypeOfBar(0);
        stored.price = 18.4;
        stored.priceLength = 1000;
        stored.minReusedLength = 400.3;
        stored.maxWasteLength = 30;
        stored.defaultLength = 6000.7;
        m_fixture->data.UpdateTypeOfBar(0, stored);
        LengthUnit = unit;
        Precision = precision;
        auto* panel = InventoryPanel();
        panel->TypesList()->SelectRow(0);
        SetText(panel, "priceEdit", "20");
        Click(panel, "updateTypeButton");
        TYPE_OF_BAR updated = m_fixture->data.GetTypeOfBar(0);
        KX_COMPARE_EXACT(updated.price, 20.0);
        KX_COMPARE_EXACT(updated.priceLength, stored.priceLength);
        KX_COMPARE_EXACT(updated.minReusedLength, stored.minReusedLength);
        KX_COMPARE_EXACT(updated.maxWasteLength, stored.maxWasteLength);
        KX_COMPARE_EXACT(updated.defaultLength, stored.defaultLength);

        panel->TypesList()->SelectRow(0);
        // A default typed in the current unit is parsed in that unit, so the stored value equals
        // TextToLength of the typed text.
        const std::string typed = LengthToText(5080, unit, precision, false);
        SetText(panel, "defaultLengthEdit", QString::fromStdString(typed));
        Click(panel, "updateTypeButton");
        updated = m_fixture->data.GetTypeOfBar(0);
        KX_COMPARE_EXACT(updated.defaultLength, TextToLength(typed, unit));
        KX_COMPARE_EXACT(updated.price, 20.0);
        KX_COMPARE_EXACT(updated.minReusedLength, stored.minReusedLength);
    }

    void stockBarsAreAddedUpdatedAndRemoved()
    {
        const TYPE_OF_BAR type = m_fixture->data.GetTypeOfBar(2);
        // The stock file holds, per entry, the length with four decimals and then the quantity,
        // each on its own line.
        m_fixture->folder.Write(type.stockFile, "1000.2000\n1\n6000.0000\n3\n");
        auto* panel = InventoryPanel();
        panel->TypesList()->SelectRow(2);
        auto* stock = panel->StockList()->model();
        QCOMPARE(stock->rowCount(), 2);
        // Same length text in millimetres with 0 decimals: merged, no new row.
        AddStock(panel, "1000.4", "1");
        QCOMPARE(stock->rowCount(), 2);
        QCOMPARE(stock->index(0, CStockModel::Quantity).data().toString(), QString("2"));
        QVERIFY(Child<QLineEdit>(panel, "lengthEdit")->text().isEmpty());
        // Taking every bar away deletes the row.
        AddStock(panel, "6000", "-3");
        QCOMPARE(stock->rowCount(), 1);
        // "4 pcs" is read as quantity 4, as the file written below shows.
        AddStock(panel, "2500", "4 pcs");
        QCOMPARE(stock->rowCount(), 2);
        // The merged entry keeps its original length of 1000.2000, and the 6000 entry is gone.
        QCOMPARE(m_fixture->folder.Read(type.stockFile), std::string("1000.2000\n2\n2500.0000\n4\n"));

        // Update with another length than the entry's changes nothing.
        panel->StockList()->SelectRow(1);
        SetText(panel, "lengthEdit", "2400");
        SetText(panel, "quantityEdit", "9");
        Click(panel, "updateBarButton");
        // GetBar(1) is the 2500 entry: its quantity stays 4, and the quantity edit is cleared
        // anyway.
        QCOMPARE(m_fixture->data.GetBar(1).quantity, 4);
        QVERIFY(Child<QLineEdit>(panel, "quantityEdit")->text().isEmpty());
        SetText(panel, "lengthEdit", "2500");
        SetText(panel, "quantityEdit", "9");
        Click(panel, "updateBarButton");
        QCOMPARE(m_fixture->data.GetBar(1).quantity, 9);

        // Removing the 1000.2 entry leaves only the 2500 entry with its updated quantity in the
        // file.
        panel->StockList()->SelectRow(0);
        Click(panel, "removeButton");
        QCOMPARE(stock->rowCount(), 1);
        QCOMPARE(m_fixture->folder.Read(type.stockFile), std::string("2500.0000\n9\n"));

        // With no type selected the bars still go to the stock selected before, and the
        // rows follow that stock.
        panel->TypesList()->SelectRow(-1);
        AddStock(panel, "700", "2");
        // The data keeps type 2 as the selected type after the view's selection is cleared, so the
        // new bars go to that stock.
        QCOMPARE(m_fixture->data.SelectedTypeOfBar(), 2);
        QCOMPARE(m_fixture->data.CountBars(), 2);
        QCOMPARE(stock->rowCount(), 2);
    }

    // Updating a stock entry's quantity keeps its untouched length exactly as stored, whatever
    // the unit shows of it; the entry is found by that length.
    void untouchedBarLengthKeepsItsStoredValue_data() { AddDisplayUnitRows(); }
    void untouchedBarLengthKeepsItsStoredValue()
    {
        QFETCH(int, unit);
        QFETCH(int, precision);
        // 1000.2 shows differently in each unit; changing only the quantity has to find the entry
        // by its stored length and write 1000.2000 back unchanged.
        const TYPE_OF_BAR type = m_fixture->data.GetTypeOfBar(2);
        m_fixture->folder.Write(type.stockFile, "1000.2000\n1\n6000.0000\n3\n");
        LengthUnit = unit;
        Precision = precision;
        auto* panel = InventoryPanel();
        panel->TypesList()->SelectRow(2);
        panel->StockList()->SelectRow(0);
        SetText(panel, "quantityEdit", "5");
        Click(panel, "updateBarButton");
        QVERIFY(m_fixture->platform.messages.empty());
        QCOMPARE(m_fixture->data.GetBar(0).quantity, 5);
        KX_COMPARE_EXACT(m_fixture->data.GetBar(0).length, 1000.2);
        QCOMPARE(m_fixture->folder.Read(type.stockFile), std::string("1000.2000\n5\n6000.0000\n3\n"));
    }

    void updateStoresThePriceAndLengths()
    {
        auto* panel = InventoryPanel();
        // A price length of 0 is refused with the same message as on add.
        SetText(panel, "priceLengthEdit", "0");
        Click(panel, "updateTypeButton");
        QCOMPARE(m_fixture->platform.messages.back().text,
                 std::string("In the price / length field, the length has to be a valid number!"));
        panel->TypesList()->SelectRow(1);
        // Equal lengths of 500 pass, as they do on add.
        FillType(panel, "12.5", "1000", "500", "500", "500");
        Click(panel, "updateTypeButton");
        const TYPE_OF_BAR type = m_fixture->data.GetTypeOfBar(1);
        QCOMPARE(type.price, 12.5);
        QCOMPARE(type.defaultLength, 500.0);
        // The price cell shows the price with two decimals, then the price length.
        QCOMPARE(panel->TypesList()->model()->index(1, CTypesOfBarsModel::Price).data().toString(),
                 QString("12.50 / 1000"));
        CInventoryData reloaded;
        reloaded.LoadTypesOfBars();
        // Loading the types again shows the maximum waste was saved to disk.
        QCOMPARE(reloaded.GetTypeOfBar(1).maxWasteLength, 500.0);
    }

    // Category dialogs.

    void categoryDialogAddsAndRemoves()
    {
        // Language 1 gives the Romanian title and messages checked below.
        Language = 1;
        CCategory dialog(m_fixture->data, CategoryKind::Color, m_window.get());
        dialog.Open();
        QCOMPARE(dialog.windowTitle(), QString("Culori"));
        // Remove starts disabled because no item is selected.
        QVERIFY(!Child<QPushButton>(&dialog, "removeButton")->isEnabled());
        QSignalSpy changed(&dialog, &CCategory::categoryChanged);
        SetText(&dialog, "itemEdit", "new item");
        Click(&dialog, "addButton");
        // The space becomes an underscore and the file is written in byte order with CR LF line
        // ends, so the lowercase new_item comes after every uppercase name.
        QCOMPARE(m_fixture->folder.Read("colors.dat"), std::string("BLACK\r\nNATUR\r\nRAL9016\r\nWHITE\r\nnew_item\r\n"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].toInt(), 320);
        // Adding the same text again is refused with a message, and the signal count stays at 1.
        Click(&dialog, "addButton");
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
        QCOMPARE(m_fixture->platform.messages[0].text, std::string("Elementul adaugat exista deja in lista!"));
        QCOMPARE(m_fixture->platform.messages[0].caption, std::string("Eroare de utilizare"));
        QCOMPARE(changed.count(), 1);

        auto* list = Child<QListWidget>(&dialog, "itemList");
        list->setCurrentItem(list->findItems("NATUR", Qt::MatchExactly).first());
        QVERIFY(Child<QPushButton>(&dialog, "removeButton")->isEnabled());
        // NATUR belongs to a type of bar, so its removal is refused and it stays in both the
        // dialog's items and its list; the caption is Error, as a CException in a dialog gets in
        // the guarded-call test.
        Click(&dialog, "removeButton");
        QCOMPARE(m_fixture->platform.messages.back().text,
                 std::string("Elementul nu poate fi sters pentru ca face parte din tipul unei bare!"));
        QCOMPARE(m_fixture->platform.messages.back().caption, std::string("Error"));
        QVERIFY(dialog.Items().count("NATUR") == 1);
        QCOMPARE(list->findItems("NATUR", Qt::MatchExactly).size(), 1);

        list->setCurrentItem(list->findItems("RAL9016", Qt::MatchExactly).first());
        // An unused color is removed; with the selection gone Remove is disabled again, and the
        // signal fires a second time.
        Click(&dialog, "removeButton");
        QCOMPARE(list->findItems("RAL9016", Qt::MatchExactly).size(), 0);
        QVERIFY(!Child<QPushButton>(&dialog, "removeButton")->isEnabled());
        QCOMPARE(m_fixture->folder.Read("colors.dat"), std::string("BLACK\r\nNATUR\r\nWHITE\r\nnew_item\r\n"));
        QCOMPARE(changed.count(), 2);
        dialog.close();
    }

    void aMissingCategoryFileOpensNoDialog()
    {
        fs::remove(m_fixture->folder.File("colors.dat"));
        const std::string message =
            FileErrorMessage("Category file could not be opened!", m_fixture->folder.File("colors.dat"));
        // The constructor itself raises when the category file is missing, and RaisedMessage
        // returns the message it raised.
        QCOMPARE(RaisedMessage([this] { CCategory dialog(m_fixture->data, CategoryKind::Color, m_window.get()); }),
                 message);
        // The menu action shows the same message and leaves no modal dialog open.
        m_window->Action(kCmdColors)->trigger();
        QCOMPARE(m_fixture->platform.messages.back().text, message);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // Settings dialog.

    void settingsPreviewAndSave()
    {
        SawThickness = 4;
        CSettings dialog(m_window.get());
        dialog.Open();
        auto* unit = Child<QComboBox>(&dialog, "unitCombo");
        auto* precision = Child<QComboBox>(&dialog, "precisionCombo");
        // The unit combo offers 22 length units.
        QCOMPARE(unit->count(), 22);
        QCOMPARE(Child<QLineEdit>(&dialog, "sawThicknessEdit")->text(), QString("4"));
        // Inches with precision 2: 4 mm is shown as 0.15 and stored as 0.15 inch.
        Choose(precision, 2);
        Choose(unit, 3);
        // 4 mm is 4 / 25.4 = 0.1575 inch, shown truncated to 0.15, not rounded to 0.16.
        QCOMPARE(Child<QLineEdit>(&dialog, "sawThicknessEdit")->text(), QString("0.15"));
        QCOMPARE(Child<QLabel>(&dialog, "sawThicknessUnit")->text(), QString("in"));
        QVERIFY(precision->isEnabled());
        SetText(&dialog, "currencyEdit", "RON");
        // The spy is made after the choices, so it counts only the emission from OK.
        QSignalSpy changed(&dialog, &CSettings::settingsChanged);
        Click(&dialog, "okButton");
        QCOMPARE(changed.count(), 1);
        QVERIFY(!dialog.isVisible());
        auto& stored = m_fixture->folder.settings.values;
        QCOMPARE(stored["length_unit"], std::string("3"));
        QCOMPARE(stored["precision"], std::string("2"));
        QCOMPARE(stored["currency"], std::string("RON"));
        // The saw thickness was not typed: it stays 4 mm, stored as inches that read back so.
        KX_COMPARE_EXACT(SawThickness, 4.0);
        // The stored text read as inches gives exactly 4.0, so it has more digits than the 0.15
        // shown.
        KX_COMPARE_EXACT(TextToLength(stored["saw_thickness"], 3), 4.0);
    }

    // Saving another unit keeps an untouched saw thickness to the last bit; a typed one is
    // read in the new unit.
    void settingsKeepAnUntouchedSawThickness_data() { AddDisplayUnitRows(); }
    void settingsKeepAnUntouchedSawThickness()
    {
        QFETCH(int, unit);
        QFETCH(int, precision);
        // Each unit is tried twice: once leaving the saw thickness untouched, once typing a new
        // value.
        for (const bool typeIt : {false, true}) {
            LengthUnit = 16;
            Precision = 0;
            SawThickness = 3.175; // 1/8", as stored by an earlier save in feet and sixteenths
            CSettings dialog(m_window.get());
            dialog.Open();
            Choose(Child<QComboBox>(&dialog, "precisionCombo"), precision);
            Choose(Child<QComboBox>(&dialog, "unitCombo"), unit);
            // 5.08 mm as the chosen unit and precision show it, the text a user would type.
            const std::string typed = LengthToText(5.08, unit, precision, false);
            if (typeIt) {
                SetText(&dialog, "sawThicknessEdit", QString::fromStdString(typed));
            }
            Click(&dialog, "okButton");
            const std::string stored = m_fixture->folder.settings.values["saw_thickness"];
            if (typeIt) {
                // A typed value is stored as its text and parsed in the new unit.
                QCOMPARE(stored, typed);
                KX_COMPARE_EXACT(SawThickness, TextToLength(typed, unit));
            } else {
                KX_COMPARE_EXACT(SawThickness, 3.175);
                // An untouched value stays 3.175 in memory, and its stored text reads back within
                // 1e-12 of it in the new unit.
                QVERIFY2(std::abs(TextToLength(stored, unit) - 3.175) < 1e-12, stored.c_str());
            }
        }
    }

    void settingsPrecisionFollowsTheUnitAndCancelStoresNothing()
    {
        LengthUnit = 8;
        CSettings dialog(m_window.get());
        dialog.Open();
        auto* unit = Child<QComboBox>(&dialog, "unitCombo");
        auto* precision = Child<QComboBox>(&dialog, "precisionCombo");
        QVERIFY(precision->isEnabled());
        Choose(unit, 3);
        QVERIFY(precision->isEnabled());
        Choose(unit, 8);
        // Choosing unit 8 disables the precision combo.
        QVERIFY(!precision->isEnabled());
        // A typed value is replaced by the preview of the saved one.
        SetText(&dialog, "sawThicknessEdit", "5");
        // Choosing the current precision again refreshes the preview, which replaces the typed 5
        // with the saved value in unit 8.
        Choose(precision, precision->currentIndex());
        QCOMPARE(Child<QLineEdit>(&dialog, "sawThicknessEdit")->text(), QString("0\""));
        // Cancel stores no setting and leaves LengthUnit at 8.
        Click(&dialog, "cancelButton");
        QVERIFY(m_fixture->folder.settings.values.empty());
        QCOMPARE(LengthUnit, 8);
    }

    // Inventory report dialog.

    void inventoryReportDialog()
    {
        m_fixture->folder.settings.values["stockDetails_SR"] = "1"s;
        // Any nonzero text reads as checked: the 7 shows a ticked box and is saved back as 1 on
        // close.
        m_fixture->folder.settings.values["barsBought_SR"] = "7"s;
        CStockReportDialog dialog(m_window.get(), m_fixture->data);
        dialog.Open();
        QVERIFY(!Child<QCheckBox>(&dialog, "stockInfoCheck")->isChecked());
        QVERIFY(Child<QCheckBox>(&dialog, "stockDetailsCheck")->isChecked());
        QVERIFY(Child<QCheckBox>(&dialog, "barsBoughtCheck")->isChecked());
        const QString path = Child<QLineEdit>(&dialog, "reportPathEdit")->text();
        // The proposed path lies in the report folder and ends in .html.
        QVERIFY(path.startsWith(QString::fromStdString(m_fixture->folder.File("", "report"))));
        QVERIFY(path.endsWith(".html"));

        Child<QCheckBox>(&dialog, "stockInfoCheck")->setChecked(true);
        // Neither Enter nor Escape ends this dialog, no report is written, and no setting is saved
        // before the close.
        QTest::keyClick(&dialog, Qt::Key_Return);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QVERIFY(!fs::exists(path.toStdString()));
        QCOMPARE(m_fixture->folder.settings.values["stockInfo_SR"], std::string());

        // Creating the report keeps the dialog open, writes the file and hands it to the shell,
        // which the fixture records.
        Click(&dialog, "createReportButton");
        QVERIFY(dialog.isVisible());
        QVERIFY(fs::exists(path.toStdString()));
        QCOMPARE(m_fixture->platform.openedWithShell.back(), path.toStdString());

        // Closing saves the four check states, each as 1 or 0.
        dialog.close();
        QVERIFY(!dialog.isVisible());
        auto& stored = m_fixture->folder.settings.values;
        QCOMPARE(stored["stockInfo_SR"], std::string("1"));
        QCOMPARE(stored["stockDetails_SR"], std::string("1"));
        QCOMPARE(stored["totalCost_SR"], std::string("0"));
        QCOMPARE(stored["barsBought_SR"], std::string("1"));

        CStockReportDialog again(m_window.get(), m_fixture->data);
        again.Open();
        // A second dialog proposes a path other than the first one.
        QVERIFY(Child<QLineEdit>(&again, "reportPathEdit")->text() != path);
        again.close();
    }

    // Save as PDF and Print on the paper chosen, which is kept in the settings.
    void inventoryReportOnPaper()
    {
        auto& stored = m_fixture->folder.settings.values;
        // Paper size 1 shows as A3, with landscape orientation.
        stored["paperSize"] = "1"s;
        stored["paperLandscape"] = "1"s;
        CStockReportDialog dialog(m_window.get(), m_fixture->data);
        dialog.Open();
        auto* size = Child<QComboBox>(&dialog, "paperSizeCombo");
        auto* orientation = Child<QComboBox>(&dialog, "paperOrientationCombo");
        QCOMPARE(size->currentText(), QString("A3"));
        QCOMPARE(orientation->currentText(), QString("Landscape"));

        const auto isPdf = [](const std::string& path) {
            QFile file(QString::fromStdString(path));
            return file.open(QIODevice::ReadOnly) && file.read(4) == "%PDF";
        };
        // The fixture's save dialog returns these paths in turn: the first click gets no path and
        // writes nothing, the second writes stock.pdf.
        m_fixture->platform.savePaths.push_back(std::nullopt);
        Click(&dialog, "savePdfButton");
        QCOMPARE(m_fixture->platform.saveDialogs.back().filter, std::string("PDF files (*.pdf)"));
        const std::string pdf = m_fixture->folder.File("stock.pdf", "report");
        m_fixture->platform.savePaths.push_back(pdf);
        Click(&dialog, "savePdfButton");
        QVERIFY(isPdf(pdf));
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
        QCOMPARE(m_fixture->platform.messages[0].text, "The PDF file was saved here:\n" + pdf);
        m_fixture->platform.messages.clear();
        // A folder that does not exist makes the write fail, and that is reported.
        m_fixture->platform.savePaths.push_back(m_fixture->folder.File("x.pdf", "no-such-folder"));
        Click(&dialog, "savePdfButton");
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
        QCOMPARE(m_fixture->platform.messages[0].text, std::string("The PDF file could not be written!"));

        // The printer dialog starts from the paper chosen; cancelled, nothing is printed.
        m_fixture->printerDialog.answers = {"", m_fixture->folder.File("printed.pdf")};
        Click(&dialog, "printButton");
        QCOMPARE(m_fixture->printerDialog.shown, 1);
        // The printer dialog opens with the A3 landscape paper chosen in the dialog.
        QCOMPARE(m_fixture->printerDialog.startPageSize, QString("A3"));
        QVERIFY(m_fixture->printerDialog.startLandscape);
        QVERIFY(!fs::exists(m_fixture->folder.File("printed.pdf")));
        Click(&dialog, "printButton");
        QVERIFY(isPdf(m_fixture->folder.File("printed.pdf")));

        // Changing the combos saves the paper at once, before the close: index 3 is Letter and 0
        // portrait.
        size->setCurrentIndex(3);
        orientation->setCurrentIndex(0);
        QCOMPARE(stored["paperSize"], std::string("3"));
        QCOMPARE(stored["paperLandscape"], std::string("0"));
        dialog.close();

        Language = 1;
        CStockReportDialog romanian(m_window.get(), m_fixture->data);
        romanian.Open();
        // A new dialog in Romanian opens on the Letter paper saved above.
        QCOMPARE(Child<QComboBox>(&romanian, "paperSizeCombo")->currentText(), QString("Letter"));
        QCOMPARE(Child<QComboBox>(&romanian, "paperOrientationCombo")->itemText(1), QString("Peisaj"));
        QCOMPARE(Child<QPushButton>(&romanian, "printButton")->text(), QString("Tipareste..."));
        romanian.close();
        // Set back to English for the later tests.
        Language = 0;
    }

    // Enter presses the default button of a dialog that has one; Escape cancels a dialog
    // that may be cancelled. The others end only by their close box.
    void enterAndEscapeFollowEachDialogsRules_data()
    {
        // dialog names the kind that NewDialog builds, and the two flags say whether Enter or
        // Escape ends it.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("enterEnds");
        QTest::addColumn<bool>("escapeEnds");
        QTest::newRow("settings: OK and Cancel") << "settings" << true << true;
        QTest::newRow("import preview: OK and Cancel") << "preview" << true << true;
        QTest::newRow("about: OK") << "about" << true << true;
        QTest::newRow("save inventory: no default button") << "save" << false << true;
        QTest::newRow("category: the close box only") << "category" << false << false;
        QTest::newRow("inventory report: the close box only") << "report" << false << false;
    }
    void enterAndEscapeFollowEachDialogsRules()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, enterEnds);
        QFETCH(bool, escapeEnds);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            // A fresh dialog for each key, so the first key's result cannot hide the second's.
            const std::unique_ptr<CDialogBox> box = NewDialog(dialog);
            box->Open();
            QTest::keyClick(box.get(), key);
            // A dialog that is no longer visible has ended.
            QCOMPARE(!box->isVisible(), key == Qt::Key_Return ? enterEnds : escapeEnds);
            box->close();
        }
        // No key may lead to an error message in any dialog.
        QVERIFY(m_fixture->platform.messages.empty());
    }

private:
    // Builds a dialog by name; any name not matched here gives the inventory report dialog.
    std::unique_ptr<CDialogBox> NewDialog(const QString& name)
    {
        QWidget* parent = m_window.get();
        CGlobalData& data = m_fixture->data;
        if (name == "settings") {
            return std::make_unique<CSettings>(parent);
        }
        if (name == "preview") {
            // The preview reads a one-line CSV of orders in the unit it passes; data refers to the
            // fixture, which outlives every dialog made in a test.
            return std::make_unique<COrderImportPreview>(parent, [&data](int unit) {
                return ReadOrdersCsv(data, "Profile code;Material;Color;Length;Quantity\nAL-40x40;AL;NATUR;100;1\n",
                                     unit);
            });
        }
        if (name == "about") {
            return std::make_unique<CAboutDialog>(parent);
        }
        if (name == "save") {
            return std::make_unique<CSaveInventoryDialog>(parent, data);
        }
        if (name == "category") {
            return std::make_unique<CCategory>(data, CategoryKind::Color, parent);
        }
        return std::make_unique<CStockReportDialog>(parent, data);
    }

    CPanelAddTypeOfBar* TypesPanel()
    {
        // The cast relies on ShowPanel returning a CPanelAddTypeOfBar for this kind.
        return static_cast<CPanelAddTypeOfBar*>(m_window->ShowPanel(PanelKind::TypesOfBars));
    }
    CPanelStock* InventoryPanel() { return static_cast<CPanelStock*>(m_window->ShowPanel(PanelKind::Inventory)); }
    // Fills the five fields of a type of bar, leaving the combos as they are.
    static void FillType(QWidget* panel, const QString& price, const QString& priceLength, const QString& minReused,
                         const QString& maxWaste, const QString& defaultLength)
    {
        SetText(panel, "priceEdit", price);
        SetText(panel, "priceLengthEdit", priceLength);
        SetText(panel, "minReusedLengthEdit", minReused);
        SetText(panel, "maxWasteLengthEdit", maxWaste);
        SetText(panel, "defaultLengthEdit", defaultLength);
    }
    // Fills length and quantity, then adds them to the selected stock.
    static void AddStock(QWidget* panel, const QString& length, const QString& quantity)
    {
        SetText(panel, "lengthEdit", length);
        SetText(panel, "quantityEdit", quantity);
        Click(panel, "addButton");
    }

    // Holds the data, folder and recording platform the window and dialogs work on.
    std::unique_ptr<CUiFixture> m_fixture;
    // Built on m_fixture->data and reset before the fixture in cleanup.
    std::unique_ptr<CMainWindow> m_window;
};

QTEST_MAIN(CInventoryDialogsTest)
#include "inventory_dialogs_test.moc"
